// Selecting: what the canvas, the palette and the panels select goes through
// `select`, which also closes the edit run and draws canvas and panel.
import { editor, setSelection } from '../state.js';
import { closeEditRun, finishInlineEdit } from '../actions.js';
import { drawCanvas } from './draw.js';
import { renderPanel } from '../panel/panel.js';

// An open inline edit is finished first, so its words and its undo step are
// complete before anything else is selected.
export function select(kind, id = null) {
  finishInlineEdit();
  setSelection(editor, kind, id);
  closeEditRun();
  drawCanvas();
  renderPanel();
}

const BOX_ATTRIBUTES = { element: 'data-el-id', row: 'data-row-id', section: 'data-section-id' };

// The canvas box of the selected element, row or section, if it is drawn.
export function selectedBox(state = editor) {
  const attribute = BOX_ATTRIBUTES[state.selection?.kind];
  if (!attribute) return null;
  return document.getElementById('canvas').querySelector(`[${attribute}="${CSS.escape(String(state.selection.id))}"]`);
}

// Scrolls the selected thing into view by its nearest edge.
export function revealSelection(state = editor) {
  selectedBox(state)?.scrollIntoView({ block: 'nearest' });
}

// The window and the canvas frame go back to the top of the page.
export function showTopOfPage() {
  window.scrollTo(0, 0);
  document.getElementById('canvasFrame').scrollTop = 0;
}

export const selectionActions = [
  // Escape with nothing being edited: back to the website's settings.
  { name: 'selectNothing', perform: () => select(null) },
  // The palette's Menu bar item opens the menu bar's panel at the top of the page.
  {
    name: 'editMenuBar',
    perform: () => {
      select('menu');
      showTopOfPage();
    },
  },
];
