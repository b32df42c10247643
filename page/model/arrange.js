// Moving a section, row or element one place with the keyboard, for people
// who cannot drag. Each move answers how the thing moved ('moved', or for an
// element 'own-row', 'out-of-card' or 'other-section'), or '' when it cannot
// move that way.
import { isObject } from './values.js';
import { currentPage, elementsOf, findElement, findRow, findSection, sectionsOfPage } from './walkers.js';
import { newRow, takeOutElement } from './element-edits.js';
import { isFooter, sectionList } from './section-edits.js';
import { GRID_COLUMNS } from './columns.js';

const STEPS = { up: -1, down: 1, left: -1, right: 1 };

function swap(list, from, to) {
  if (to < 0 || to >= list.length || !isObject(list[to])) return false;
  [list[from], list[to]] = [list[to], list[from]];
  return true;
}

// A section of the page's own moves past its neighbour; footers stay last.
export function moveSection(project, pageId, id, direction) {
  const found = findSection(project, pageId, id);
  if (!found || found.shared || isFooter(found.section) || !['up', 'down'].includes(direction)) return '';
  const sections = sectionList(currentPage(project, pageId));
  const from = sections.indexOf(found.section);
  const to = from + STEPS[direction];
  if (isFooter(sections[to])) return '';
  return swap(sections, from, to) ? 'moved' : '';
}

// A row moves past its neighbour within its section.
export function moveRow(project, pageId, id, direction) {
  const found = findRow(project, pageId, id);
  if (!found || !['up', 'down'].includes(direction)) return '';
  return swap(found.section.rows, found.index, found.index + STEPS[direction]) ? 'moved' : '';
}

// Puts an element taken out of its place into a new row of its own.
function intoNewRow(section, at, element) {
  element.colSpan = GRID_COLUMNS;
  if (!Array.isArray(section.rows)) section.rows = [];
  section.rows.splice(at, 0, newRow(element));
}

// An element moves left or right within its row; up or down past its
// neighbour in a card, out of the card at the card's edge, out of a shared
// row onto a row of its own, past the row above or below, and at the
// section's edge, with its row, into the section above or below.
export function moveElement(project, pageId, id, direction) {
  const found = findElement(project, pageId, id);
  if (!found || !Object.hasOwn(STEPS, direction)) return '';
  const step = STEPS[direction];
  if (direction === 'left' || direction === 'right') {
    return !found.card && swap(found.list, found.index, found.index + step) ? 'moved' : '';
  }
  const { section, element } = found;
  if (found.card) {
    if (swap(found.list, found.index, found.index + step)) return 'moved';
    takeOutElement(project, pageId, id);
    intoNewRow(section, section.rows.indexOf(found.row) + (step > 0 ? 1 : 0), element);
    return 'out-of-card';
  }
  if (elementsOf(found.row).length > 1) {
    takeOutElement(project, pageId, id);
    intoNewRow(section, found.rowIndex + (step > 0 ? 1 : 0), element);
    return 'own-row';
  }
  if (swap(section.rows, found.rowIndex, found.rowIndex + step)) return 'moved';
  const sections = sectionsOfPage(project, currentPage(project, pageId));
  const next = sections[sections.indexOf(section) + step];
  if (!next) return '';
  // Alone in its row, it takes its row along.
  const [row] = section.rows.splice(found.rowIndex, 1);
  if (!Array.isArray(next.rows)) next.rows = [];
  next.rows.splice(step > 0 ? 0 : next.rows.length, 0, row);
  return 'other-section';
}
