// Where a finding was made: a page of the site (the page object itself, so a
// damaged project with two pages of one id still names both), or the footer
// every page shares. A tally maps places to counts.
import { pageLabel } from '../model/readers.js';
import { sitePages } from '../model/page-data.js';

// The place of the shared footer: no page can be it.
export const FOOTER = Symbol('shared footer');

export function addTo(tally, place, n = 1) {
  tally.set(place, (tally.get(place) ?? 0) + n);
}

export function tallyTotal(tally) {
  let total = 0;
  for (const n of tally.values()) total += n;
  return total;
}

// "On the Menu page", "On the Menu and Prices pages", "On 5 pages (Home, Menu
// and 3 more)", with " and in the footer every page shares" when the shared
// footer is among `places` (anything with `has`). Pages go in page order.
export function pagePrefix(project, places) {
  const names = sitePages(project)
    .filter((page) => places.has(page))
    .map(pageLabel);
  let text = '';
  if (names.length === 1) text = `On the ${names[0]} page`;
  else if (names.length === 2) text = `On the ${names[0]} and ${names[1]} pages`;
  else if (names.length === 3) text = `On the ${names[0]}, ${names[1]} and ${names[2]} pages`;
  else if (names.length > 3) text = `On ${names.length} pages (${names[0]}, ${names[1]} and ${names.length - 2} more)`;
  if (places.has(FOOTER))
    text = text ? `${text} and in the footer every page shares` : 'In the footer every page shares';
  return text;
}

// A finding as the site of one or several pages reads it: opened by the
// places it was made in when the site has more than one page.
export function placedFinding(project, places, finding) {
  if (sitePages(project).length < 2) return finding;
  const prefix = pagePrefix(project, places);
  return prefix ? `${prefix}, ${finding}` : finding;
}
