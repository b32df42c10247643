// Edits of a page's sections: where the page's content ends, copying,
// deleting and moving a section, its type, and sharing a footer.
import { asObject, asString, isObject } from './values.js';
import {
  allSections,
  currentPage,
  elementsOf,
  findSection,
  ownSections,
  pageById,
  pagesOf,
  rowsOf,
  sharedFooter,
} from './walkers.js';
import { copySection } from './copies.js';
import { kindName } from './readers.js';
import { newSection } from './factories.js';

export const isFooter = (section) => isObject(section) && section.sectionType === 'footer';

// The page's own list of sections, made an empty list when it is missing.
export function sectionList(page) {
  if (!Array.isArray(page.sections)) page.sections = [];
  return page.sections;
}

// Where new content ends on a page: after its last section, or above the
// page's own footer when that is last.
export function endPosition(sections) {
  return sections.length > 0 && isFooter(sections[sections.length - 1]) ? sections.length - 1 : sections.length;
}

// A copy of a section of the current page with fresh ids, out of the menu,
// right after it; a footer's copy becomes a plain section right above the
// footer. The shared footer is not copied. Answers the copy, or null.
export function duplicateSection(project, pageId, id) {
  const found = findSection(project, pageId, id);
  if (!found || found.shared) return null;
  const sections = sectionList(currentPage(project, pageId));
  const at = sections.indexOf(found.section);
  const copy = copySection(found.section);
  delete copy.inNav;
  if (isFooter(found.section)) {
    copy.sectionType = 'custom';
    sections.splice(at, 0, copy);
  } else {
    sections.splice(at + 1, 0, copy);
  }
  return copy;
}

// Deletes a section of the current page, or the shared footer from the whole
// site. Answers whether it was there.
export function deleteSection(project, pageId, id) {
  const found = findSection(project, pageId, id);
  if (!found) return false;
  if (found.shared) {
    delete asObject(project.site).footer;
    return true;
  }
  const sections = sectionList(currentPage(project, pageId));
  sections.splice(sections.indexOf(found.section), 1);
  return true;
}

// Moves a section of the current page to `at` in the page's list as it is
// before the move (a place below its own counts as if it were already out).
// Answers whether its place changed.
export function moveSectionTo(project, pageId, id, at) {
  const found = findSection(project, pageId, id);
  if (!found || found.shared) return false;
  const sections = sectionList(currentPage(project, pageId));
  const from = sections.indexOf(found.section);
  const to = Math.min(Math.max(0, from < at ? at - 1 : at), sections.length - 1);
  if (to === from) return false;
  sections.splice(from, 1);
  sections.splice(to, 0, found.section);
  return true;
}

export const SECTION_TYPES = ['hero', 'custom', 'footer'];

// The type a section's panel shows: hero, footer, or "custom" for every
// other kind.
export function shownSectionType(section) {
  const type = asObject(section).sectionType;
  return type === 'hero' || type === 'footer' ? type : 'custom';
}

const holdsElements = (section) => rowsOf(section).some((row) => elementsOf(row).length > 0);

// Makes a section of the current page (or the shared footer) a hero, a plain
// section or the footer. A kind's name is kept as its label; a new footer
// takes the place of the old one, which becomes a plain section; an empty new
// hero gets a headline and a short line. Answers whether anything changed.
export function setSectionType(project, pageId, id, type) {
  const found = findSection(project, pageId, id);
  if (!found || !SECTION_TYPES.includes(type) || shownSectionType(found.section) === type) return false;
  const { section } = found;
  const site = asObject(project.site);
  const page = currentPage(project, pageId);
  const sections = sectionList(page);
  if (section.sectionType !== 'hero' && !asString(section.navLabel).trim() && kindName(section.sectionType)) {
    section.navLabel = kindName(section.sectionType);
  }
  if (type === 'footer') {
    const shared = sharedFooter(project);
    const other = shared ?? allSections(project).find((s) => s !== section && isFooter(s));
    if (other) {
      other.sectionType = 'custom';
      if (other === shared) {
        delete site.footer;
        sections.push(other);
      }
    }
    sections.splice(sections.indexOf(section), 1);
    section.sectionType = 'footer';
    if (pagesOf(project).length >= 2) site.footer = section;
    else sections.push(section);
    return true;
  }
  if (found.shared) {
    delete site.footer;
    sections.push(section);
  }
  section.sectionType = type;
  if (type === 'hero' && !holdsElements(section)) {
    section.rows = newSection('hero').rows;
    section.padding = 'large';
  }
  return true;
}

// The neighbour a section of the current page may swap with (`step` -1 or
// 1): it must exist and neither may be a footer. Answers its index, or -1.
export function sectionStepTarget(project, pageId, id, step) {
  const found = findSection(project, pageId, id);
  if (!found || found.shared || isFooter(found.section)) return -1;
  const sections = ownSections(currentPage(project, pageId));
  const at = found.index + step;
  return at >= 0 && at < sections.length && !isFooter(sections[at]) ? at : -1;
}

export function moveSectionStep(project, pageId, id, step) {
  const to = sectionStepTarget(project, pageId, id, step);
  if (to < 0) return false;
  const sections = sectionList(currentPage(project, pageId));
  const from = sections.findIndex((s) => isObject(s) && s.id === id);
  [sections[from], sections[to]] = [sections[to], sections[from]];
  return true;
}

// Moves a section of the current page to another page: a footer to its end,
// any other section above that page's first footer. Answers the target page,
// or null.
export function moveSectionToPage(project, pageId, id, targetPageId) {
  const found = findSection(project, pageId, id);
  const target = pageById(project, targetPageId);
  const page = currentPage(project, pageId);
  if (!found || found.shared || !target || target === page) return null;
  const sections = sectionList(page);
  sections.splice(sections.indexOf(found.section), 1);
  const list = sectionList(target);
  const firstFooter = list.findIndex(isFooter);
  if (isFooter(found.section) || firstFooter < 0) list.push(found.section);
  else list.splice(firstFooter, 0, found.section);
  return target;
}

// A footer of the current page becomes the footer of every page, when the
// site has two or more pages and no shared footer yet.
export function shareFooter(project, pageId, id) {
  const found = findSection(project, pageId, id);
  if (!found || found.shared || !isFooter(found.section)) return false;
  if (sharedFooter(project) || pagesOf(project).length < 2) return false;
  const sections = sectionList(currentPage(project, pageId));
  sections.splice(sections.indexOf(found.section), 1);
  asObject(project.site).footer = found.section;
  return true;
}
