// Switching the menu bar on. When the current page's menu would then hold
// no page or section (links to other websites don't count), it is filled: with several pages the first eight pages, with one
// page its about, services, gallery and contact sections, each labelled by
// its page or kind when it has no label yet.
import { asObject, asString, isObject } from '../model/values.js';
import { readNav } from '../model/settings.js';
import { pageLabel, sectionName } from '../model/readers.js';
import { currentPage, ownSections, pagesOf } from '../model/walkers.js';
import { pageAndSectionItems } from '../render/menubar.js';

const MAX_AUTO_PAGES = 8;
const MENU_SECTION_KINDS = ['about', 'services', 'gallery', 'contact'];

function putInMenu(owner, label) {
  owner.inNav = true;
  if (!asString(owner.navLabel).trim()) owner.navLabel = label;
}

// Answers whether the bar was off and is now on.
export function switchMenuBarOn(project, pageId) {
  const site = asObject(project.site);
  if (!isObject(site.settings)) site.settings = {};
  const settings = site.settings;
  settings.nav = { enabled: false, sticky: true, ...asObject(settings.nav) };
  if (readNav(settings.nav).enabled) return false;
  settings.nav.enabled = true;
  const page = currentPage(project, pageId);
  if (pageAndSectionItems(project, page).length > 0) return true;
  const pages = pagesOf(project).filter(isObject);
  if (pages.length >= 2) {
    for (const p of pages.slice(0, MAX_AUTO_PAGES)) putInMenu(p, pageLabel(p));
  } else {
    for (const s of ownSections(page)) if (MENU_SECTION_KINDS.includes(s.sectionType)) putInMenu(s, sectionName(s));
  }
  return true;
}
