// The menu bar at the top of every page: its items, its fill and its markup.
// On a phone-width screen its links fold behind a Menu button that works
// without script, through the `:target` of two invisible marks.

import { asObject, isObject } from '../model/values.js';
import { ownSections, pagesOf, sharedFooter } from '../model/walkers.js';
import { readBackground, readPage, readSection } from '../model/readers.js';
import { readSettings } from '../model/settings.js';
import { escapeHtml } from '../lib/html.js';
import { effectiveLinkKind, opensInNewTab, resolveLink, safeHref } from '../model/links.js';
import { colourContrast, prefersWhiteText, solidColour } from '../lib/colour.js';
import { buttonFill } from './buttons.js';
import { contactIcon } from './social.js';
import { renderContext } from './render-context.js';
import { menuBarMark } from './canvas-marks.js';
import { siteFact } from './site-cache.js';

const MAX_OWN_LINKS = 4;
const SAME_FILL_CONTRAST = 1.6;

function sectionItems(sections) {
  const items = [];
  for (const raw of sections) {
    const section = readSection(raw);
    const label = section.navLabel.trim();
    if (section.inNav && label) items.push({ href: `#${section.id}`, label, current: false, newTab: false });
  }
  return items;
}

// The pages and sections in the bar for `page` of `project`:
// `{href, label, current, newTab}` with hrefs as stored (`#<section id>` or
// `page:<page id>`); a page's item also names the page's place in the page
// list (`pageIndex`), so that two pages sharing an id still lead to their own
// files. The person's own links are not among them.
export function pageAndSectionItems(project, page) {
  const all = pagesOf(project);
  if (all.filter(isObject).length < 2) return sectionItems(ownSections(page));
  const items = [];
  all.forEach((p, pageIndex) => {
    if (!isObject(p)) return;
    const read = readPage(p);
    const label = read.navLabel.trim();
    if (read.inNav && label)
      items.push({ href: `page:${read.id}`, label, current: p === page, newTab: false, pageIndex });
    items.push(...sectionItems(ownSections(p)));
  });
  const footer = sharedFooter(project);
  if (footer) items.push(...sectionItems([footer]));
  return items;
}

// The bar's items for `page` of `project`: its pages and sections, then the
// person's own links that have words and a usable address.
export function menuItems(project, page) {
  const items = pageAndSectionItems(project, page);
  const extra = readSettings(asObject(asObject(project).site).settings).nav.extraLinks;
  for (const link of extra.slice(0, MAX_OWN_LINKS)) {
    const label = link.text.trim();
    const href = safeHref(link.link);
    if (label && href) items.push({ href, label, current: false, newTab: link.newTab === true });
  }
  return items;
}

// The colour a visitor sees behind the words of a section.
export function visibleSectionColour(section) {
  const raw = asObject(asObject(section).background);
  if (raw.type === 'none') return '#ffffff';
  const bg = readBackground(raw, false);
  const value = solidColour(bg.value) || '#ffffff';
  if (bg.type !== 'image' || !bg.image) return value;
  if (bg.overlay.strength < 25) return value;
  if (bg.overlay.color === 'light') return '#ffffff';
  if (bg.overlay.color === 'dark') return '#1d1d1d';
  return bg.overlay.color;
}

// The bar's fill as `#rrggbb`, from the site settings (stored or read).
export function barColour(settings, page) {
  const s = readSettings(settings);
  const nav = s.nav;
  switch (nav.bg) {
    case 'accent':
      return (solidColour(s.accent) || '#2b6a4f').toLowerCase();
    case 'own':
      return nav.bgColor || '#ffffff';
    case 'top': {
      const first = ownSections(page)[0];
      return first ? visibleSectionColour(first).toLowerCase() : '#ffffff';
    }
    default:
      return '#ffffff';
  }
}

// The colour of the bar's name (`which` = 'name') or links ('link') as a
// visitor sees it: automatic colours follow the fill.
export function barTextColour(settings, page, which) {
  const s = readSettings(settings);
  const value = which === 'link' ? s.nav.linkColor : s.nav.nameColor;
  if (value === 'accent') return s.accent.toLowerCase();
  if (value) return value;
  const fill = barColour(s, page);
  return s.nav.bg !== 'white' && prefersWhiteText(fill) ? '#ffffff' : '#2b2924';
}

// The link of a button or picture as an href for the page being drawn
// ('' when it leads nowhere) and whether it opens in a new tab.
export function linkTarget(owner) {
  const o = asObject(owner);
  const href = resolveLink(o.link, renderContext().links);
  return { href, newTab: opensInNewTab(href, o.openInNewTab, effectiveLinkKind(o)) };
}

// As linkTarget, with `#` for a button that leads nowhere.
export function buttonTarget(owner) {
  const target = linkTarget(owner);
  return { href: target.href || '#', newTab: target.newTab };
}

export const NEW_TAB = ' target="_blank" rel="noopener"';

function homeLink(project, page) {
  const home = pagesOf(project).filter(isObject)[0];
  if (!home || home.id === asObject(page).id) return '#top';
  return resolveLink(`page:${home.id}`, renderContext().links) || '#top';
}

function nameAndLogo(project, page, settings) {
  const nav = settings.nav;
  const name = settings.siteName.trim();
  const href = escapeHtml(homeLink(project, page));
  if (!nav.logo) return name ? `<a class="qm-nav-name" href="${href}">${escapeHtml(name)}</a>` : '';
  const alone = nav.logoMode === 'only' || !name;
  let cls = 'qm-nav-name has-logo';
  if (alone) cls += ' logo-only';
  if (nav.logoSize !== 'medium') cls += ` logo-${nav.logoSize}`;
  const alt = alone ? name || 'Home' : '';
  const img = `<img class="qm-nav-logo" src="${escapeHtml(renderContext().picturePath(nav.logo))}" alt="${escapeHtml(alt)}">`;
  return `<a class="${cls}" href="${href}">${img}${alone ? '' : `<span>${escapeHtml(name)}</span>`}</a>`;
}

// The bar's `header`, or '' when the bar is off (or, in clean mode, empty).
export function renderMenuBar(page, canvasMode) {
  const { project, settings, links } = renderContext();
  const nav = settings.nav;
  if (!nav.enabled) return '';
  const hooks = canvasMode ? menuBarMark() : '';
  const items = siteFact(project, 'menu', page, () => menuItems(project, page));
  const name = settings.siteName.trim();
  if (!name && !items.length && !nav.logo) {
    return canvasMode
      ? `<header class="qm-nav"${hooks}><div class="qm-nav-empty">Menu bar. Give your website a name, or tick some pages or sections.</div></header>`
      : '';
  }
  const fill = barColour(settings, page);
  let fillClasses = '';
  let fillStyle = '';
  if (nav.bg !== 'white') {
    if (prefersWhiteText(fill)) fillClasses += ' tone-light';
    if (nav.bg === 'top') fillClasses += ' bar-top';
    fillStyle = ` style="background-color:${fill}"`;
  }
  const button = nav.button && nav.button.show && nav.button.text.trim() ? nav.button : null;
  let cta = '';
  if (button) {
    const target = buttonTarget(button);
    const same = colourContrast(buttonFill(settings), fill) < SAME_FILL_CONTRAST ? ' on-same' : '';
    cta =
      `<a class="qm-btn style-primary qm-nav-cta${same}" href="${escapeHtml(target.href)}"${target.newTab ? NEW_TAB : ''}>` +
      `${contactIcon(button)}${escapeHtml(button.text.trim())}</a>`;
  }
  const phoneMenu = items.length > 0 && items.length + (button ? 1 : 0) > 2;
  let out =
    `<header class="qm-nav${nav.sticky ? ' sticky' : ''}${fillClasses}${phoneMenu ? ' has-menu-btn' : ''}${button ? ' has-cta' : ''}"` +
    `${fillStyle}${hooks}>`;
  out += nameAndLogo(project, page, settings);
  if (phoneMenu)
    out += '<span id="menu" class="qm-menu-mark open"></span><span id="menu-closed" class="qm-menu-mark"></span>';
  if (items.length) {
    out += '<nav class="qm-nav-links">';
    for (const item of items) {
      const ownFile = Array.isArray(links.filesInOrder) ? links.filesInOrder[item.pageIndex] : '';
      const href = ownFile || resolveLink(item.href, links) || '#';
      const current = item.current ? ' aria-current="page"' : '';
      const newTab = item.newTab && /^https?:/i.test(href) ? NEW_TAB : '';
      out += `<a href="${escapeHtml(href)}"${current}${newTab}>${escapeHtml(item.label)}</a>`;
    }
    out += '</nav>';
  }
  if (phoneMenu)
    out +=
      '<a class="qm-menu-btn qm-menu-open" href="#menu">Menu</a><a class="qm-menu-btn qm-menu-close" href="#menu-closed">Close</a>';
  return `${out}${cta}</header>`;
}
