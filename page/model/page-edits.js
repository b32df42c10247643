// Adding, renaming, describing, moving, copying and deleting pages, and what
// a second page changes: the home page's name, the section ticks of the menu
// set aside (and brought back with one page left), the shared footer and the
// menu's limit of eight items.
import { asArray, asObject, asString, isObject, makeId } from './values.js';
import { newSection } from './factories.js';
import { pageLabel } from './readers.js';
import { readNav, readSettings } from './settings.js';
import { TEMPLATES } from './templates.js';
import { allSections, ownSections, pageById, pagesOf, sharedFooter } from './walkers.js';
import { shareFooterIfManyPages, unshareFooterIfOnePage } from './footer.js';
import { copyPage } from './copies.js';
import { DESCRIPTION_LIMIT } from './page-data.js';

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
  const menuOn = menuIsOn(project);
  const note = [
    ticksSetAside && menuOn ? TICKS_SET_ASIDE_NOTE : '',
    !inTheMenu && menuOn ? MENU_FULL_NOTE : '',
    footerShared ? FOOTER_SHARED_NOTE : '',
  ].filter(Boolean);
  return { page, note: note.join(' ') };
}

export const PAGE_NAME_LIMIT = 80;
export const TICKS_BACK_NOTE = 'Your menu bar links to your sections again, as it did before you added pages.';

// The first `limit` UTF-16 units, one fewer when the cut would split a
// surrogate pair.
function cutText(text, limit) {
  if (text.length <= limit) return text;
  const code = text.charCodeAt(limit - 1);
  return text.slice(0, code >= 0xd800 && code <= 0xdbff ? limit - 1 : limit);
}

function menuIsOn(project) {
  return readNav(asObject(asObject(asObject(project).site).settings).nav).enabled;
}

// Renames a page (cut to 80 characters); a menu label that was the old name
// follows. Answers whether anything changed.
export function renamePage(project, pageId, name) {
  const page = pageById(project, pageId);
  if (!page) return false;
  const next = cutText(String(name), PAGE_NAME_LIMIT);
  const old = asString(page.name);
  if (next === old) return false;
  if (typeof page.navLabel === 'string' && page.navLabel === old) page.navLabel = next;
  page.name = next;
  return true;
}

// A page's own description as typed, cut to the limit; a blank one is
// removed.
export function setPageDescription(project, pageId, text) {
  const page = pageById(project, pageId);
  if (!page) return false;
  const next = cutText(String(text), DESCRIPTION_LIMIT);
  if (next.trim() === '') {
    if (!Object.hasOwn(page, 'description')) return false;
    delete page.description;
    return true;
  }
  if (page.description === next) return false;
  page.description = next;
  return true;
}

// Moves a page (never the home page) to a 1-based place; nothing goes to
// place 1, a place outside the list is clamped and an unreadable one counts
// as 1. Answers whether it moved.
export function movePage(project, pageId, place) {
  const pages = pagesOf(project);
  const page = pageById(project, pageId);
  const from = pages.indexOf(page);
  if (from <= 0) return false;
  const number = Number(place);
  const wanted = Number.isFinite(number) && String(place).trim() !== '' ? Math.round(number - 1) : 0;
  const to = Math.min(Math.max(1, wanted), pages.length - 1);
  if (to === from) return false;
  pages.splice(from, 1);
  pages.splice(to, 0, page);
  return true;
}

// With one page left: the section ticks set aside come back, unless some
// section is in the menu by now. Answers whether any section came back.
export function bringSectionTicksBack(project) {
  const nav = asObject(asObject(asObject(asObject(project).site).settings).nav);
  if (!Object.hasOwn(nav, 'sectionTicks')) return false;
  const kept = new Set(asArray(nav.sectionTicks));
  delete nav.sectionTicks;
  const sections = allSections(project);
  if (sections.some((section) => section.inNav === true)) return false;
  let back = false;
  for (const section of sections) {
    if (!kept.has(section.id)) continue;
    section.inNav = true;
    back = true;
  }
  return back;
}

// Copies a page right after itself and answers `{copy, note}`, or null when
// the page is gone. A site of one page grows as with "+ Add page": its ticks
// set aside, its home page in the menu and its footer shared, before the copy
// is made.
export function copyPageAfter(project, pageId) {
  const source = pageById(project, pageId);
  if (!source) return null;
  const pages = pagesOf(project);
  let ticksSetAside = false;
  if (pages.length === 1) {
    ticksSetAside = setSectionTicksAside(project);
    if (typeof source.inNav !== 'boolean') putInMenuIfRoom(project, source, pageLabel(source));
  }
  const footerShared = shareFooterIfManyPages(project, 1);
  const copy = copyPage(source);
  pages.splice(pages.indexOf(source) + 1, 0, copy);
  const note = [ticksSetAside && menuIsOn(project) ? TICKS_SET_ASIDE_NOTE : '', footerShared ? FOOTER_SHARED_NOTE : '']
    .filter(Boolean)
    .join(' ');
  return { copy, note };
}

// Deletes a page other than the home page and answers `{index, note}` (the
// deleted page's place, and what changed in the menu), or null. The shared
// footer and the set-aside ticks come back when one page is left.
export function deletePage(project, pageId) {
  const pages = pagesOf(project);
  const index = pages.indexOf(pageById(project, pageId));
  if (index <= 0) return null;
  pages.splice(index, 1);
  unshareFooterIfOnePage(project);
  const ticksBack = pages.length === 1 && bringSectionTicksBack(project);
  return { index, note: ticksBack && menuIsOn(project) ? TICKS_BACK_NOTE : '' };
}
