// Edits of rows and elements: spreading a row, taking an element out of its
// place, deleting, duplicating, and deleting a row.
import { elementsOf, findElement, findRow } from './walkers.js';
import { readElement } from './elements.js';
import { copyElement } from './copies.js';
import { makeId } from './values.js';
import { GRID_COLUMNS, MAX_ROW_ELEMENTS, evenSpan } from './columns.js';

// Every element of the row gets the same span: 12, 6, 4 or 3 for one to four.
export function spreadRow(row) {
  const elements = elementsOf(row);
  const span = evenSpan(elements.length);
  for (const element of elements) element.colSpan = span;
}

// A new row holding one element.
export function newRow(element) {
  return { id: makeId('row'), elements: [element] };
}

// Removes the found row from its section; answers where it was, or -1.
function dropRow(found) {
  const rows = found.section.rows;
  const at = Array.isArray(rows) ? rows.indexOf(found.row) : -1;
  if (at >= 0) rows.splice(at, 1);
  return at;
}

// Takes an element out of its place to move it elsewhere: out of its card,
// or out of its row, which goes when left empty and is spread evenly
// otherwise. Answers the lookup of where it was (with `rowRemoved`), or null.
export function takeOutElement(project, pageId, id) {
  const found = findElement(project, pageId, id);
  if (!found) return null;
  found.list.splice(found.index, 1);
  let rowRemoved = false;
  if (!found.card) {
    if (elementsOf(found.row).length === 0) rowRemoved = dropRow(found) >= 0;
    else spreadRow(found.row);
  }
  return { ...found, rowRemoved };
}

// Deletes an element (a card with its children). A top-level element's row,
// left empty, is removed; otherwise, when the row's remaining elements are
// all placed left and together span fewer than 12 columns, the last one
// widens to fill the row. Answers whether something was removed.
export function removeElement(project, pageId, id) {
  const found = findElement(project, pageId, id);
  if (!found) return false;
  found.list.splice(found.index, 1);
  if (found.card) return true;
  const rest = elementsOf(found.row);
  if (rest.length === 0) {
    dropRow(found);
    return true;
  }
  const read = rest.map((e) => readElement(e, false));
  const span = read.reduce((total, e) => total + e.colSpan, 0);
  if (read.every((e) => e.blockPlace === 'left') && span < GRID_COLUMNS) {
    rest[rest.length - 1].colSpan = read[read.length - 1].colSpan + (GRID_COLUMNS - span);
  }
  return true;
}

// A copy with fresh ids right after the element: inside its card, or in its
// row spread evenly; from a full row the copy goes alone, 12 columns wide,
// into a new row right below that lines up as the first row does. Answers
// the copy, or null when the element is not there.
export function duplicateElement(project, pageId, id) {
  const found = findElement(project, pageId, id);
  if (!found) return null;
  const copy = copyElement(found.element);
  if (found.card || elementsOf(found.row).length < MAX_ROW_ELEMENTS) {
    found.list.splice(found.index + 1, 0, copy);
    if (!found.card) spreadRow(found.row);
    return copy;
  }
  copy.colSpan = GRID_COLUMNS;
  const row = newRow(copy);
  if (Object.hasOwn(found.row, 'align')) row.align = found.row.align;
  found.section.rows.splice(found.section.rows.indexOf(found.row) + 1, 0, row);
  return copy;
}

// Deletes a row with everything in it. Answers whether it was there.
export function removeRow(project, pageId, id) {
  const found = findRow(project, pageId, id);
  return found !== null && dropRow(found) >= 0;
}
