// What a drop on the canvas does to the project. A drag is plain data:
//   {kind: 'palette-element', elType} | {kind: 'palette-section'} |
//   {kind: 'palette-menu'} | {kind: 'move-element', elId} |
//   {kind: 'move-row', rowId, sectionId} | {kind: 'move-section', secId}
// and so is the target it is dropped on (indices count the items drawn):
//   {zone: 'card', cardId, index} | {zone: 'rows', sectionId, index} |
//   {zone: 'sections', index} | {zone: 'empty', sectionId} |
//   {zone: 'side', elId, side: 'left' | 'right'}
// `applyDrop` answers whether the project changed; a drop whose drag or
// target is gone, or that would put a card into a card, a row into another
// section or a fifth element beside four, changes nothing.
import { isObject } from './values.js';
import { currentPage, elementsOf, findElement, findRow, findSection } from './walkers.js';
import { newElement, readColSpan } from './elements.js';
import { newSection } from './factories.js';
import { newRow, spreadRow, takeOutElement } from './element-edits.js';
import { moveSectionTo, sectionList } from './section-edits.js';
import { GRID_COLUMNS, MAX_ROW_ELEMENTS } from './columns.js';

export const ELEMENT_DRAGS = ['palette-element', 'move-element'];
export const SECTION_DRAGS = ['palette-section', 'move-section'];

// The place in `list` of its `index`-th drawn item (items that `drawn`
// accepts), or the end of the list.
function listPosition(list, index, drawn = isObject) {
  let seen = 0;
  for (let i = 0; i < list.length; i++) {
    if (!drawn(list[i])) continue;
    if (seen === index) return i;
    seen += 1;
  }
  return list.length;
}

const listOf = (owner, key) => {
  if (!Array.isArray(owner[key])) owner[key] = [];
  return owner[key];
};

// The element a drag brings, for a drop into `section`: a new one from the
// palette (`from` null) or the moved one, still in its place (`from` its
// lookup). Null when there is none.
function brought(project, pageId, drag, section) {
  if (drag.kind === 'palette-element') {
    const element = newElement(drag.elType, section);
    return element ? { element, from: null } : null;
  }
  if (drag.kind !== 'move-element') return null;
  const from = findElement(project, pageId, drag.elId);
  return from ? { element: from.element, from } : null;
}

const isCardChild = (child) => isObject(child) && child.type !== 'card';

function dropIntoCard(project, pageId, drag, { cardId, index }) {
  const target = findElement(project, pageId, cardId);
  if (!target || target.card || target.element.type !== 'card') return false;
  const thing = brought(project, pageId, drag, target.section);
  if (!thing || thing.element.type === 'card') return false;
  if (!isObject(target.element.props)) target.element.props = {};
  const children = listOf(target.element.props, 'children');
  let at = listPosition(children, index, isCardChild);
  const { from, element } = thing;
  if (from) {
    if (from.card === target.element) {
      if (from.index < at) at -= 1;
      if (at === from.index) return false;
    }
    takeOutElement(project, pageId, drag.elId);
  }
  element.colSpan = GRID_COLUMNS;
  if (isObject(element.props)) delete element.props.blockPlace;
  children.splice(Math.min(at, children.length), 0, element);
  return true;
}

function dropIntoRows(project, pageId, drag, { sectionId, index }) {
  const place = findSection(project, pageId, sectionId);
  if (!place) return false;
  const rows = listOf(place.section, 'rows');
  let at = listPosition(rows, index);
  if (drag.kind === 'move-row') {
    const found = findRow(project, pageId, drag.rowId);
    if (!found || found.section !== place.section) return false;
    if (found.index < at) at -= 1;
    if (at === found.index) return false;
    rows.splice(found.index, 1);
    rows.splice(at, 0, found.row);
    return true;
  }
  const thing = brought(project, pageId, drag, place.section);
  if (!thing) return false;
  const { from, element } = thing;
  if (from) {
    // Alone in its row and dropped right above or below it: it stays in
    // that row and only takes the full width.
    const alone = !from.card && from.section === place.section && elementsOf(from.row).length === 1;
    if (alone && (at === from.rowIndex || at === from.rowIndex + 1)) {
      if (readColSpan(element) === GRID_COLUMNS) return false;
      element.colSpan = GRID_COLUMNS;
      return true;
    }
    const out = takeOutElement(project, pageId, drag.elId);
    // Its own row went: places below it move up by one.
    if (out.rowRemoved && out.section === place.section && out.rowIndex < at) at -= 1;
    element.colSpan = GRID_COLUMNS;
  }
  rows.splice(Math.min(at, rows.length), 0, newRow(element));
  return true;
}

function dropIntoSections(project, pageId, drag, { index }) {
  const page = currentPage(project, pageId);
  if (!page) return false;
  const sections = sectionList(page);
  const at = listPosition(sections, index);
  if (drag.kind === 'palette-section') {
    sections.splice(at, 0, newSection('custom'));
    return true;
  }
  return drag.kind === 'move-section' && moveSectionTo(project, pageId, drag.secId, at);
}

function dropIntoEmptySection(project, pageId, drag, { sectionId }) {
  const place = findSection(project, pageId, sectionId);
  if (!place) return false;
  const thing = brought(project, pageId, drag, place.section);
  if (!thing) return false;
  if (thing.from) {
    takeOutElement(project, pageId, drag.elId);
    thing.element.colSpan = GRID_COLUMNS;
  }
  listOf(place.section, 'rows').push(newRow(thing.element));
  return true;
}

const rowSignature = (row) => elementsOf(row).map((e) => `${e.id} ${e.colSpan}`);

function dropBeside(project, pageId, drag, { elId, side }) {
  const target = findElement(project, pageId, elId);
  if (!target || target.card || elementsOf(target.row).length >= MAX_ROW_ELEMENTS) return false;
  const thing = brought(project, pageId, drag, target.section);
  if (!thing || thing.element === target.element) return false;
  const before = rowSignature(target.row).join('\n');
  if (thing.from) takeOutElement(project, pageId, drag.elId);
  const at = target.list.indexOf(target.element);
  if (at < 0 || !target.section.rows?.includes(target.row)) {
    // The target went meanwhile: the element gets a row of its own.
    thing.element.colSpan = GRID_COLUMNS;
    listOf(target.section, 'rows').push(newRow(thing.element));
    return true;
  }
  target.list.splice(side === 'left' ? at : at + 1, 0, thing.element);
  spreadRow(target.row);
  // Put back beside the same neighbour in its own row, with the row already even.
  return thing.from?.row !== target.row || rowSignature(target.row).join('\n') !== before;
}

const DROPS = {
  card: dropIntoCard,
  rows: dropIntoRows,
  sections: dropIntoSections,
  empty: dropIntoEmptySection,
  side: dropBeside,
};

export function applyDrop(project, pageId, drag, target) {
  if (!isObject(drag) || !isObject(target) || !Object.hasOwn(DROPS, target.zone)) return false;
  if (target.zone === 'sections' ? !SECTION_DRAGS.includes(drag.kind) : drag.kind === 'palette-section') return false;
  if (target.zone !== 'rows' && drag.kind === 'move-row') return false;
  return DROPS[target.zone](project, pageId, drag, target);
}
