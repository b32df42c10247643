// Edits of the tree's structure.
import { findElement } from './walkers.js';
import { readElement } from './elements.js';

// Removes an element. A top-level element's row, left empty, is removed;
// otherwise, when the row's remaining elements are all placed left and
// together span fewer than 12 columns, the last one widens to fill the row.
// Answers whether something was removed.
export function removeElement(project, pageId, id) {
  const found = findElement(project, pageId, id);
  if (!found) return false;
  found.list.splice(found.index, 1);
  if (found.card) return true;
  const rest = found.row.elements.filter((e) => e && typeof e === 'object');
  if (rest.length === 0) {
    const rows = found.section.rows;
    const at = rows.indexOf(found.row);
    if (at >= 0) rows.splice(at, 1);
    return true;
  }
  const read = rest.map((e) => readElement(e, false));
  const span = read.reduce((sum, e) => sum + e.colSpan, 0);
  if (read.every((e) => e.blockPlace === 'left') && span < 12) {
    const last = rest[rest.length - 1];
    last.colSpan = read[read.length - 1].colSpan + (12 - span);
  }
  return true;
}
