// Adding pages, and what a second page changes: the home page's name, the
// section ticks of the menu set aside, the shared footer and the menu's
// limit of eight items.
import { asObject, asString, isObject, makeId } from './values.js';
import { newSection } from './factories.js';
import { pageLabel } from './readers.js';
import { readNav, readSettings } from './settings.js';
import { TEMPLATES } from './templates.js';
import { allSections, ownSections, pagesOf, sharedFooter } from './walkers.js';
import { shareFooterIfManyPages } from './footer.js';

export const MENU_ITEM_LIMIT = 8;
export const NEW_PAGE_NAME = 'New page';

export const TICKS_SET_ASIDE_NOTE =
  'Your menu bar now links to your pages. Your sections are still listed under each page: click Menu bar in the Layout list to tick any of them back in.';
export const MENU_FULL_NOTE =
  'The menu bar is full, so this page is not in it. Click Menu bar in the Layout list to tick it in.';
export const FOOTER_SHARED_NOTE =
  'Your footer now shows at the bottom of every page. Change it on any page and every page changes.';

const inMenu = (owner) => isObject(owner) && owner.inNav === true && asString(owner.navLabel).trim() !== '';

// A name that says nothing of its own, so a site that grows a second page
// may call that page "Home".
export function isGenericPageName(project, name) {
  const trimmed = asString(name).trim();
  if (trimmed === '' || trimmed === 'My Site' || trimmed === 'Home') return true;
  if (trimmed === readSettings(asObject(asObject(project).site).settings).siteName.trim()) return true;
  return TEMPLATES.some((template) => template.bizName === trimmed);
}

// The items of the menu bar with several pages: each page in the menu, each
// of its sections in the menu, then the shared footer when it is in the menu.
export function menuItemCount(project) {
  let count = 0;
  for (const page of pagesOf(project).filter(isObject)) {
    if (inMenu(page)) count += 1;
    count += ownSections(page).filter(inMenu).length;
  }
  if (inMenu(sharedFooter(project))) count += 1;
  return count;
}

// Takes every section out of the menu and keeps their ids in
// `settings.nav.sectionTicks`, so that the menu of a site of several pages
// lists pages. Answers whether any section was in the menu.
export function setSectionTicksAside(project) {
  const site = asObject(asObject(project).site);
  if (!isObject(site.settings)) site.settings = {};
  site.settings.nav = { enabled: false, sticky: true, ...asObject(site.settings.nav) };
  const ticked = allSections(project).filter((section) => isObject(section) && section.inNav === true);
  for (const section of ticked) delete section.inNav;
  if (ticked.length === 0) {
    delete site.settings.nav.sectionTicks;
    return false;
  }
  site.settings.nav.sectionTicks = ticked.map((section) => asString(section.id));
  return true;
}

function putInMenuIfRoom(project, page, label) {
  if (menuItemCount(project) >= MENU_ITEM_LIMIT) return false;
  page.inNav = true;
  page.navLabel = label;
  return true;
}

// Appends a new page with one plain section and answers it with the note
// the page list shows next (empty when there is nothing to say).
export function addPage(project) {
  const site = asObject(asObject(project).site);
  if (!Array.isArray(site.pages)) site.pages = [];
  const pages = site.pages;
  const first = pages.find(isObject);
  if (pages.length === 1 && first && isGenericPageName(project, first.name)) first.name = 'Home';
  const page = { id: makeId('pg'), name: NEW_PAGE_NAME, sections: [newSection('custom')] };
  pages.push(page);
  const ticksSetAside = pages.length === 2 && setSectionTicksAside(project);
  const footerShared = shareFooterIfManyPages(project);
  if (first && typeof first.inNav !== 'boolean') putInMenuIfRoom(project, first, pageLabel(first));
  const inTheMenu = putInMenuIfRoom(project, page, NEW_PAGE_NAME);
  if (!inTheMenu) page.navLabel = NEW_PAGE_NAME;
  const menuOn = readNav(asObject(site.settings).nav).enabled;
  const note = [
    ticksSetAside && menuOn ? TICKS_SET_ASIDE_NOTE : '',
    !inTheMenu && menuOn ? MENU_FULL_NOTE : '',
    footerShared ? FOOTER_SHARED_NOTE : '',
  ].filter(Boolean);
  return { page, note: note.join(' ') };
}
