// The shared footer: with two or more pages the home page's footer section
// becomes the footer of every page; with one page it goes back.
import { asObject, isObject } from './values.js';
import { pagesOf, sharedFooter } from './walkers.js';

function isFooter(section) {
  return isObject(section) && section.sectionType === 'footer';
}

// When the site has two or more pages and no shared footer yet, the home
// page's last section moves to `site.footer` if it is a footer. `coming`
// counts pages about to be added. Tells whether it moved.
export function shareFooterIfManyPages(project, coming = 0) {
  const site = asObject(asObject(project).site);
  const pages = pagesOf(project);
  if (pages.length + coming < 2 || sharedFooter(project) || !isObject(pages[0])) return false;
  const sections = pages[0].sections;
  if (!Array.isArray(sections) || !isFooter(sections[sections.length - 1])) return false;
  site.footer = sections.pop();
  return true;
}

// With fewer than two pages, or when it is not an object, `site.footer` is
// removed; a section it held goes back to the end of the home page.
export function unshareFooterIfOnePage(project) {
  const site = asObject(asObject(project).site);
  if (!Object.hasOwn(site, 'footer')) return false;
  const pages = pagesOf(project);
  const footer = site.footer;
  if (pages.length >= 2 && isObject(footer)) return false;
  delete site.footer;
  const home = pages[0];
  if (isObject(footer) && isObject(home)) {
    if (!Array.isArray(home.sections)) home.sections = [];
    home.sections.push(footer);
  }
  return true;
}
