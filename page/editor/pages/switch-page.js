// Switching the page on the canvas.
import { editor } from '../state.js';
import { closeEditRun, finishInlineEdit } from '../actions.js';
import { drawCanvas } from '../canvas/draw.js';
import { renderPanel } from '../panel/panel.js';
import { pageById } from '../../model/walkers.js';

// Shows another page, after finishing an open inline edit with its text kept.
export function switchPage(pageId) {
  finishInlineEdit();
  if (!pageById(editor.project, pageId) || pageId === editor.currentPageId) return;
  editor.currentPageId = pageId;
  editor.selection = null;
  editor.linkSelection = null;
  closeEditRun();
  drawCanvas();
  renderPanel();
}
