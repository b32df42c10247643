// Adding a palette item below the selection: a new plain section, or a new
// element in a row of its own (inside the selected element's card when the
// selection sits in a card and the new thing is not a card).
import { isObject } from './values.js';
import { currentPage, findElement, findRow, findSection, sharedFooter } from './walkers.js';
import { kindOf, newElement } from './elements.js';
import { newSection } from './factories.js';
import { newRow } from './element-edits.js';
import { endPosition, isFooter, sectionList } from './section-edits.js';

const isShared = (project, section) => sharedFooter(project) === section;

// What the selection says about where new things go: its section, the row
// to add below (none for a selected section) and the selected element's
// lookup. Null when nothing (or nothing that still exists) is selected.
function reference(project, pageId, selection) {
  if (!isObject(selection)) return null;
  if (selection.kind === 'element') {
    const found = findElement(project, pageId, selection.id);
    return found && { section: found.section, row: found.row, shared: isShared(project, found.section), found };
  }
  if (selection.kind === 'row') {
    const found = findRow(project, pageId, selection.id);
    return found && { section: found.section, row: found.row, shared: isShared(project, found.section) };
  }
  if (selection.kind === 'section') {
    const found = findSection(project, pageId, selection.id);
    return found && { section: found.section, row: null, shared: found.shared };
  }
  return null;
}

// Adds palette item `item` ('section' or an element type) for the selection.
// Answers the new selection `{kind, id}`, or null when nothing was added.
export function addFromPalette(project, pageId, selection, item) {
  const page = currentPage(project, pageId);
  if (!page || (item !== 'section' && !kindOf(item))) return null;
  const sections = sectionList(page);
  const ref = reference(project, pageId, selection);
  const end = endPosition(sections);

  if (item === 'section') {
    const section = newSection('custom');
    let at = end;
    if (ref && !ref.shared) {
      const own = sections.indexOf(ref.section);
      at = isFooter(ref.section) ? own : Math.min(own + 1, end);
    }
    sections.splice(at, 0, section);
    return { kind: 'section', id: section.id };
  }

  if (ref?.found?.card && item !== 'card') {
    const { found } = ref;
    const element = newElement(item, found.section);
    found.list.splice(found.index + 1, 0, element);
    return { kind: 'element', id: element.id };
  }

  let section = ref?.section;
  if (!section) {
    section = sections.slice(0, end).findLast(isObject);
    if (!section) {
      section = newSection('custom');
      sections.splice(end, 0, section);
    }
  }
  if (!Array.isArray(section.rows)) section.rows = [];
  const rows = section.rows;
  const below = ref?.row ? rows.indexOf(ref.row) : -1;
  const element = newElement(item, section);
  rows.splice(below >= 0 ? below + 1 : rows.length, 0, newRow(element));
  return { kind: 'element', id: element.id };
}
