// Undo and redo over whole copies of the project.
// A history is plain data: two lists of steps (newest last) and the redo list
// remembered while a step is pending. A step is { project, pageId }: a deep
// copy of the project and the page that was current when it was taken. The
// page id sits beside the copy so it never reaches a file.
// Copies share the strings of the original (pictures are data: URI strings),
// so a step costs the tree's objects, not the pictures again.
import { deepCopy } from './copies.js';

export const HISTORY_LIMIT = 50;

export function createHistory() {
  return { undo: [], redo: [], pendingRedo: null };
}

function pushLimited(list, step) {
  list.push(step);
  if (list.length > HISTORY_LIMIT) list.splice(0, list.length - HISTORY_LIMIT);
}

// Called just before a change: keeps a copy of the project as it is now.
export function takeUndoStep(history, project, pageId) {
  pushLimited(history.undo, { project: deepCopy(project), pageId: pageId ?? null });
  history.pendingRedo = history.redo;
  history.redo = [];
}

// Takes back the step just taken when the change turned out to do nothing.
// Answers whether there was a pending step to take back.
export function cancelUndoStep(history) {
  if (history.pendingRedo === null) return false;
  history.undo.pop();
  history.redo = history.pendingRedo;
  history.pendingRedo = null;
  return true;
}

// The change after a step went through: the step can no longer be cancelled.
export function commitUndoStep(history) {
  history.pendingRedo = null;
}

export function clearHistory(history) {
  history.undo = [];
  history.redo = [];
  history.pendingRedo = null;
}

export const canUndo = (history) => history.undo.length > 0;
export const canRedo = (history) => history.redo.length > 0;

function travel(history, from, to, project) {
  const list = history[from];
  if (list.length === 0) return null;
  const step = list.pop();
  pushLimited(history[to], { project: deepCopy(project), pageId: step.pageId });
  history.pendingRedo = null;
  return step;
}

// Undo: answers the step to return to ({ project, pageId }) or null when
// there is nothing to undo. The current project goes onto the redo list,
// tagged with the step's page so both directions land on that page.
export function undoStep(history, project) {
  return travel(history, 'undo', 'redo', project);
}

export function redoStep(history, project) {
  return travel(history, 'redo', 'undo', project);
}
