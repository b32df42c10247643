// The editor's marks in canvas mode, kept apart from the site markup: the ids
// that clicks route on, selection marks, section and row handles, drop zones
// while something is dragged, the resize handle, and the looks of buttons
// without a link and of the picked button. Clean mode (preview, export)
// never asks for them. Drag and drop and inline editing add their marks here.
import { escapeHtml } from '../lib/html.js';
import { asObject } from '../model/values.js';
import { findElement } from '../model/walkers.js';
import { hasLink } from '../model/links.js';
import { ELEMENT_DRAGS, SECTION_DRAGS } from '../model/drops.js';
import { MAX_ROW_ELEMENTS } from '../model/columns.js';
import { dragKind, isSelected, isSelectedKind, renderContext } from './render-context.js';
const HANDLE_WORDS = { footer: 'footer', hero: 'hero' };

const selectedMark = (selected) => (selected ? ' data-selected="true"' : '');

// --- the page ----------------------------------------------------------------

// Where the menu bar would land while it is dragged from the palette.
export function menuZone() {
  return dragKind() === 'palette-menu' ? '<div class="qm-dz dz-menu" data-zone-menu>Menu bar</div>' : '';
}

export const menuBarMark = () => ` data-menu-bar${selectedMark(isSelectedKind('menu'))}`;

export const bottomSocialMark = () => ` data-bottom-social${selectedMark(isSelectedKind('social'))}`;

// Sections go between the drop zones while a section is dragged.
export const sectionZonesShown = () => SECTION_DRAGS.includes(dragKind());

export const sectionZone = (index) => `<div class="qm-dz dz-secs" data-zone-sec-index="${index}"></div>`;

// --- sections and rows -----------------------------------------------------

// The end of a section's opening tag and its handle: the shared footer's
// handle only labels it.
export function sectionMarks(section, shared) {
  const id = escapeHtml(section.id);
  const handle = shared
    ? '<div class="sec-handle sec-shared" title="This footer shows on every page">footer, every page</div>'
    : `<div class="sec-handle" draggable="true" data-sec-handle="${id}" title="Drag to reorder this section">&#8942;&#8942; ${HANDLE_WORDS[section.sectionType] || 'section'}</div>`;
  return ` data-section-id="${id}"${selectedMark(isSelected('section', section.id))}>${handle}`;
}

// The box that asks for elements in a section without rows; a visitor's page
// shows the empty band alone.
export const emptySectionBox = (sectionId) =>
  `<div class="qm-empty-section" data-empty-target="${escapeHtml(sectionId)}">Drag elements here</div>`;

// Rows go between drop zones while an element is dragged, or a row of this section.
export function rowZonesShown(rows) {
  const drag = dragKind();
  return (
    ELEMENT_DRAGS.includes(drag) ||
    (drag === 'move-row' && rows.some((r) => r.id === renderContext().editor.drag.rowId))
  );
}

export const rowZone = (sectionId, index) =>
  `<div class="qm-dz dz-rows" data-zone-section="${escapeHtml(sectionId)}" data-zone-index="${index}"></div>`;

// A row with room takes an element dropped on either side of one of its elements.
export function rowSideDrops(row) {
  return ELEMENT_DRAGS.includes(dragKind()) && row.elements.length < MAX_ROW_ELEMENTS ? ' dz-sides' : '';
}

// The end of a row's opening tag and its handle.
export function rowMarks(row) {
  const id = escapeHtml(row.id);
  return (
    ` data-row-id="${id}"${selectedMark(isSelected('row', row.id))}>` +
    `<div class="row-handle" draggable="true" data-row-handle="${id}" title="Drag to reorder, click to line up">&#8942;&#8942;</div>`
  );
}

// --- elements ------------------------------------------------------------------

// The marks that end an element's opening tag.
export function elementMarks(el) {
  const drag = renderContext().editor.drag;
  let out = ` data-el-id="${escapeHtml(el.id)}"`;
  if (drag && drag.kind === 'move-element' && drag.elId === el.id && el.id !== '') out += ' data-drag-self';
  out += ' draggable="true"';
  return out + selectedMark(isSelected('element', el.id));
}

export function resizeHandle(el, inCard) {
  if (inCard || el.type === 'spacer' || !isSelected('element', el.id)) return '';
  return `<div class="qm-resize${el.blockPlace === 'right' ? ' at-left' : ''}" data-resize="${escapeHtml(el.id)}"></div>`;
}

// During a column resize: the span an element of the resized row is drawn
// with, or its own when it is not in that row.
export function resizeSpan(el) {
  const spans = renderContext().editor.resize?.spans;
  return spans && el.id !== '' && Object.hasOwn(spans, el.id) ? spans[el.id] : el.colSpan;
}

// The element a column resize pushes onto a new line starts at the row's left edge.
export function resizePushPlacement(el, span) {
  const resize = renderContext().editor.resize;
  return resize && resize.push === el.id && el.id !== '' ? `grid-column:1 / span ${span};` : '';
}

export const unsetLinkMark = (button) => (hasLink(button) ? '' : ' qm-unset-link');

// The index of the button of a group that the panel edits, or -1.
export function pickedButtonIndex(el) {
  const picked = renderContext().editor.pickedButton;
  if (!isSelected('element', el.id) || !picked) return -1;
  return picked.elementId === undefined || picked.elementId === el.id ? picked.index : -1;
}

// The type of the element being dragged, when an element is.
function draggedType() {
  const { editor, project, page } = renderContext();
  const drag = editor.drag;
  if (!drag || !ELEMENT_DRAGS.includes(drag.kind)) return '';
  if (drag.kind === 'palette-element') return String(drag.elType);
  const found = findElement(project, asObject(page).id, drag.elId);
  return found ? String(found.element.type) : '';
}

// A card takes any dragged element but a card.
export function cardZonesShown() {
  const type = draggedType();
  return type !== '' && type !== 'card';
}

export const cardZone = (cardId, index) =>
  `<div class="qm-dz dz-card" data-zone-card="${escapeHtml(cardId)}" data-zone-index="${index}"></div>`;

export const emptyCardZone = (cardId) =>
  `<div class="qm-card-empty qm-dz" data-zone-card="${escapeHtml(cardId)}" data-zone-index="0">Drop it here</div>`;
