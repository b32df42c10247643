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

export const selectionActions = [
  // The palette's Menu bar item opens the menu bar's panel.
  { name: 'editMenuBar', perform: () => select('menu') },
];
