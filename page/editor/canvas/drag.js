// Drag and drop: palette items dragged onto the canvas, and elements, rows
// and sections moved by dragging their box or handle. While a drag is under
// way the canvas is drawn with drop zones; the target under the pointer
// lights up, and a drop goes through the `drop` action (or `dropMenuBar`).
// A drag that ends anywhere else, or is cancelled, changes nothing.
import { editor, setSelection } from '../state.js';
import { runAction } from '../actions.js';
import { drawCanvas } from './draw.js';
import { select, showTopOfPage } from './selection.js';
import { paletteDrag } from './palette.js';
import { clearHighlight, dropTargetAt, highlight } from './drop-target.js';
import { redrawAnchored, restoreAnchor, takeAnchor } from './view-anchor.js';
import { switchMenuBarOn } from '../menu-bar.js';
import { applyDrop } from '../../model/drops.js';
import {
  currentPage,
  findElement,
  findRow,
  findSection,
  forEachSectionElement,
  sectionsOfPage,
} from '../../model/walkers.js';

const canvas = () => document.getElementById('canvas');

// The pointer's height at the last drag-over on the canvas.
let lastY = null;

// Sets the drag state and the drag's data; on the next tick (changing the
// page inside dragstart would cancel the drag) the canvas shows the zones,
// keeping the view in place around height `y`.
function beginDrag(event, drag, payload, effect, y) {
  editor.dragState = drag;
  lastY = y;
  event.dataTransfer.setData('text/plain', payload);
  event.dataTransfer.effectAllowed = effect;
  setTimeout(() => {
    if (editor.dragState === drag) redrawAnchored(y, drawCanvas);
  }, 0);
}

// A drag that ended without a drop: no highlight, no drag, no zones.
function endDrag() {
  if (!editor.dragState) return;
  editor.dragState = null;
  clearHighlight();
  redrawAnchored(lastY, drawCanvas);
}

function onPaletteDragStart(event) {
  const item = event.target instanceof Element ? event.target.closest('.pal-item[data-palette]') : null;
  if (!item) return;
  if (editor.previewMode) {
    event.preventDefault();
    return;
  }
  beginDrag(event, paletteDrag(item.dataset.palette), item.dataset.palette, 'copy', window.innerHeight / 2);
}

// The drag a press on the canvas starts: a row handle, a section handle
// (not the shared footer's), or the innermost element box; null for none.
function canvasDragFrom(node) {
  const { project, currentPageId: pageId } = editor;
  const rowHandle = node.closest('[data-row-handle]');
  if (rowHandle) {
    const found = findRow(project, pageId, rowHandle.dataset.rowHandle);
    return found && { kind: 'move-row', rowId: found.row.id, sectionId: found.section.id };
  }
  const sectionHandle = node.closest('[data-sec-handle]');
  if (sectionHandle) {
    const found = findSection(project, pageId, sectionHandle.dataset.secHandle);
    return found && !found.shared ? { kind: 'move-section', secId: found.section.id } : null;
  }
  const box = node.closest('[data-el-id]');
  return box && findElement(project, pageId, box.dataset.elId)
    ? { kind: 'move-element', elId: box.dataset.elId }
    : null;
}

function onCanvasDragStart(event) {
  const node = event.target instanceof Element ? event.target : event.target?.parentElement;
  if (!node) return;
  // Words dragged inside an open inline edit are the edit's own.
  if (editor.inlineEdit?.node?.contains(node)) return;
  const drag = editor.previewMode || editor.resizeState || node.closest('[data-resize]') ? null : canvasDragFrom(node);
  if (!drag) {
    event.preventDefault();
    return;
  }
  beginDrag(event, drag, 'move', 'move', event.clientY);
  // The dragged box vanishes from the page when the zones are drawn, so its
  // end is heard on the box itself.
  event.target.addEventListener('dragend', endDrag, { once: true });
}

function onDragOver(event) {
  const drag = editor.dragState;
  if (!drag) return;
  event.preventDefault();
  event.dataTransfer.dropEffect = drag.kind.startsWith('palette-') ? 'copy' : 'move';
  lastY = event.clientY;
  highlight(dropTargetAt(canvas(), drag, event.target, event.clientX));
}

function onDragLeave(event) {
  if (editor.dragState && !canvas().contains(event.relatedTarget)) clearHighlight();
}

function onDrop(event) {
  const drag = editor.dragState;
  if (!drag) return;
  event.preventDefault();
  const found = dropTargetAt(canvas(), drag, event.target, event.clientX);
  clearHighlight();
  const anchor = takeAnchor(event.clientY);
  editor.dragState = null;
  if (drag.kind === 'palette-menu') {
    runAction('dropMenuBar');
    select('menu');
    showTopOfPage();
    return;
  }
  if (!found || !runAction('drop', { drag, target: found.target })) drawCanvas();
  restoreAnchor(anchor);
}

// The ids of the current page's elements and sections.
function pageIds(project, pageId) {
  const sections = sectionsOfPage(project, currentPage(project, pageId));
  const ids = new Set(sections.map((section) => section?.id));
  forEachSectionElement(sections, (element) => ids.add(element.id));
  return ids;
}

// What a drop selects: the moved element, row or section, or the new one a
// palette item brought (the one id the page did not hold before).
function droppedThing(project, pageId, drag, before) {
  if (drag.kind === 'move-element') return { kind: 'element', id: drag.elId };
  if (drag.kind === 'move-row') return { kind: 'row', id: drag.rowId };
  if (drag.kind === 'move-section') return { kind: 'section', id: drag.secId };
  const added = [...pageIds(project, pageId)].find((id) => !before.has(id));
  if (added === undefined) return null;
  return { kind: drag.kind === 'palette-section' ? 'section' : 'element', id: added };
}

export const dropActions = [
  {
    name: 'drop',
    step: 'step',
    // The dropped thing becomes the selection, as a palette item added by a click does.
    perform(project, state, { drag, target }) {
      const pageId = state.currentPageId;
      const before = drag.kind.startsWith('palette-') ? pageIds(project, pageId) : null;
      if (!applyDrop(project, pageId, drag, target)) return false;
      const dropped = droppedThing(project, pageId, drag, before);
      if (dropped) setSelection(state, dropped.kind, dropped.id);
      return true;
    },
  },
  {
    name: 'dropMenuBar',
    step: 'step',
    perform: (project, state) => switchMenuBarOn(project, state.currentPageId),
  },
];

export function wireDragAndDrop() {
  const area = canvas();
  document.getElementById('palette').addEventListener('dragstart', onPaletteDragStart);
  area.addEventListener('dragstart', onCanvasDragStart);
  area.addEventListener('dragover', onDragOver);
  area.addEventListener('dragleave', onDragLeave);
  area.addEventListener('drop', onDrop);
  // Palette drags end on their item, which stays on the page.
  document.addEventListener('dragend', endDrag);
}
