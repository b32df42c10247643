// Edits of a page's sections: where the page's content ends, copying,
// deleting and moving a section.
import { asObject, isObject } from './values.js';
import { currentPage, findSection } from './walkers.js';
import { copySection } from './copies.js';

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
