// The column resize: the handle on the selected element's edge is pressed
// and dragged; every change of a span draws the canvas at once with the
// working spans (the project stays as it is), and the release keeps the
// spans through the `setColumnSpans` action, which leaves no undo step when
// nothing changed.
import { editor } from '../state.js';
import { runAction } from '../actions.js';
import { drawCanvas } from './draw.js';
import { forgetClick } from './clicks.js';
import { elementsOf, findElement, findRow } from '../../model/walkers.js';
import { readColSpan, readElement } from '../../model/elements.js';
import { GRID_COLUMNS, finishResize, resizeTo, startResize } from '../../model/columns.js';

// The width of one column and its gap, in pixels.
function columnPitch(rowBox) {
  const style = getComputedStyle(rowBox);
  const width = rowBox.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  return (width + (parseFloat(style.columnGap) || 0)) / GRID_COLUMNS;
}

const drawnFor = (ids, spans, push) => ({
  spans: Object.fromEntries(ids.map((id, i) => [id, spans[i]])),
  push: push >= 0 ? ids[push] : null,
});

const sameDrawn = (a, b) => a.push === b.push && Object.keys(a.spans).every((id) => a.spans[id] === b.spans[id]);

function onPointerDown(event) {
  const handle = event.target instanceof Element ? event.target.closest('[data-resize]') : null;
  if (!handle || event.button !== 0 || editor.previewMode || editor.resizeState) return;
  const found = findElement(editor.project, editor.currentPageId, handle.dataset.resize);
  const rowBox = handle.closest('[data-row-id]');
  if (!found || found.card || !rowBox) return;
  event.preventDefault();
  const read = elementsOf(found.row).map((e) => readElement(e, false));
  const index = elementsOf(found.row).indexOf(found.element);
  const ids = read.map((e) => e.id);
  const spans = read.map((e) => e.colSpan);
  editor.resizeState = {
    rowId: found.row.id,
    ids,
    startX: event.clientX,
    math: startResize({
      spans,
      index,
      place: read[index].blockPlace,
      free: read.every((e) => e.blockPlace === 'left'),
      pitch: columnPitch(rowBox),
    }),
    drawn: drawnFor(ids, spans, -1),
  };
  document.documentElement.classList.add('resizing');
  window.addEventListener('pointermove', onPointerMove);
  window.addEventListener('pointerup', onPointerUp);
  window.addEventListener('pointercancel', onPointerCancel);
}

function onPointerMove(event) {
  const state = editor.resizeState;
  if (!state) return;
  const { spans, push } = resizeTo(state.math, event.clientX - state.startX);
  const drawn = drawnFor(state.ids, spans, push);
  if (sameDrawn(drawn, state.drawn)) return;
  state.drawn = drawn;
  drawCanvas();
}

function stop() {
  const state = editor.resizeState;
  editor.resizeState = null;
  document.documentElement.classList.remove('resizing');
  window.removeEventListener('pointermove', onPointerMove);
  window.removeEventListener('pointerup', onPointerUp);
  window.removeEventListener('pointercancel', onPointerCancel);
  return state;
}

function onPointerUp() {
  const state = stop();
  if (!state) return;
  // The click that ends the press selects nothing and starts no double click.
  editor.swallowNextClick = true;
  setTimeout(() => {
    editor.swallowNextClick = false;
  }, 0);
  forgetClick();
  const { spans } = drawnFor(state.ids, finishResize(state.math), -1);
  if (!runAction('setColumnSpans', { rowId: state.rowId, spans })) drawCanvas();
}

function onPointerCancel() {
  if (stop()) drawCanvas();
}

export const resizeActions = [
  {
    name: 'setColumnSpans',
    step: 'step',
    // `spans`: element id to span, for the elements of row `rowId`.
    perform(project, state, { rowId, spans }) {
      const found = findRow(project, state.currentPageId, rowId);
      if (!found) return false;
      let changed = false;
      for (const element of elementsOf(found.row)) {
        const span = Object.hasOwn(spans, element.id) ? spans[element.id] : undefined;
        if (span !== undefined && span !== readColSpan(element)) {
          element.colSpan = span;
          changed = true;
        }
      }
      return changed;
    },
  },
];

export function wireResize() {
  document.getElementById('canvas').addEventListener('pointerdown', onPointerDown);
}
