// The change cycle every editor operation follows: take an undo step, change
// the project in place, then markChanged. Also selection, page switching and
// undo/redo, which replace or re-point the editor state.
import { editor, hooks } from './state.js';
import { drawCanvas } from './canvas/draw.js';
import { renderPanel } from './panel/panel.js';
import { refreshUndoButtons, setDirty } from './status.js';
import { pagesOf } from '../model/walkers.js';
import { isObject } from '../model/values.js';
import { takeUndoStep, cancelUndoStep, commitUndoStep, undoStep, redoStep } from '../model/history.js';
import { scheduleBackup } from '../model/backup.js';

// A discrete change (add, delete, move, a choice in a list): one step of its own.
export function takeStep() {
  takeUndoStep(editor.history, editor.project, editor.currentPageId);
  editor.editRunOpen = false;
  refreshUndoButtons();
}

// A change that may repeat (typing, a slider): a step only at the start of the run.
export function takeRunStep() {
  if (editor.editRunOpen) return;
  takeUndoStep(editor.history, editor.project, editor.currentPageId);
  editor.editRunOpen = true;
  refreshUndoButtons();
}

export function closeEditRun() {
  editor.editRunOpen = false;
}

// The change after a step turned out to do nothing.
export function cancelStep() {
  if (cancelUndoStep(editor.history)) refreshUndoButtons();
}

export function markChanged() {
  commitUndoStep(editor.history);
  editor.changeCount += 1;
  setDirty(true);
  drawCanvas();
  scheduleBackup();
}

export function select(kind, id = null) {
  editor.linkSelection = null;
  editor.selection = kind ? { kind, id: id ?? null } : null;
  editor.editRunOpen = false;
  drawCanvas();
  renderPanel();
}

function pageExists(project, pageId) {
  return pagesOf(project).some((page) => isObject(page) && page.id === pageId);
}

// Shows another page, after finishing an open inline edit with its text kept.
export function switchPage(pageId) {
  if (editor.inlineEdit && hooks.finishInlineEdit) hooks.finishInlineEdit();
  if (!pageExists(editor.project, pageId) || pageId === editor.currentPageId) return;
  editor.currentPageId = pageId;
  editor.selection = null;
  editor.linkSelection = null;
  editor.editRunOpen = false;
  drawCanvas();
  renderPanel();
  document.querySelector('#pageTabs [aria-selected="true"]')?.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
}

function travel(step) {
  if (!step) return false;
  editor.project = step.project;
  if (pageExists(editor.project, step.pageId)) editor.currentPageId = step.pageId;
  if (editor.selection?.kind !== 'menu') editor.selection = null;
  editor.linkSelection = null;
  editor.pickedButton = null;
  editor.editRunOpen = false;
  markChanged();
  refreshUndoButtons();
  renderPanel();
  return true;
}

export function undo() {
  return travel(undoStep(editor.history, editor.project));
}

export function redo() {
  return travel(redoStep(editor.history, editor.project));
}
