// Undo and redo over whole copies of the project.
// A history is plain data: two lists of steps (newest last) and the redo list
// remembered while a step is pending. A step is { project, pageId }: a deep
// copy of the project and the page that was current when it was taken. The
// page id sits beside the copy so it never reaches a file.
// Copies share the strings of the original (pictures are data: URI strings),
// so a step costs the tree's objects, not the pictures again. A step also
// shares with the step before it the copy of every page that has not changed
// since (compared value by value), so a step of a large site copies only the
// pages a change reached. Shared copies are never changed: a project leaves
// the history as a copy of its own (undo and redo), never as the step itself.
import { deepCopy } from './copies.js';

export const HISTORY_LIMIT = 50;

export function createHistory() {
  return { undo: [], redo: [], pendingRedo: null };
}

function pushLimited(list, step) {
  list.push(step);
  if (list.length > HISTORY_LIMIT) list.splice(0, list.length - HISTORY_LIMIT);
}

const isPlain = (value) =>
  typeof value === 'object' &&
  value !== null &&
  (Array.isArray(value) || [Object.prototype, null].includes(Object.getPrototypeOf(value)));

// Whether the plain data `a` and `b` are the same value by value, keys in the
// same order (the order a saved file writes them in). Works without
// recursion, as deepCopy does.
function sameData(a, b) {
  const stack = [[a, b]];
  while (stack.length) {
    const [x, y] = stack.pop();
    if (x === y) continue;
    if (!isPlain(x) || !isPlain(y) || Array.isArray(x) !== Array.isArray(y)) return false;
    if (Array.isArray(x)) {
      if (x.length !== y.length) return false;
      for (let i = 0; i < x.length; i++) stack.push([x[i], y[i]]);
      continue;
    }
    const keys = Object.keys(x);
    const others = Object.keys(y);
    if (keys.length !== others.length) return false;
    for (let i = 0; i < keys.length; i++) {
      if (keys[i] !== others[i]) return false;
      stack.push([x[keys[i]], y[keys[i]]]);
    }
  }
  return true;
}

// A copy of `project` for the history: each page equal to the page of the
// same id (or else the same place) in `neighbour`, a project kept by the
// history, takes that page's copy.
function snapshot(project, neighbour) {
  const pages = project?.site?.pages;
  const kept = neighbour?.site?.pages;
  if (!isPlain(project) || !isPlain(project.site) || !Array.isArray(pages) || !Array.isArray(kept)) {
    return deepCopy(project);
  }
  const keptById = new Map();
  for (const page of kept) if (isPlain(page) && typeof page.id === 'string') keptById.set(page.id, page);
  const copy = deepCopy({ ...project, site: { ...project.site, pages: [] } });
  copy.site.pages = pages.map((page, index) => {
    const same = [keptById.get(page?.id), kept[index]].find((other) => other !== undefined && sameData(page, other));
    return same ?? deepCopy(page);
  });
  return copy;
}

// Called just before a change: keeps a copy of the project as it is now.
export function takeUndoStep(history, project, pageId) {
  pushLimited(history.undo, { project: snapshot(project, history.undo.at(-1)?.project), pageId: pageId ?? null });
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
  pushLimited(history[to], { project: snapshot(project, step.project), pageId: step.pageId });
  history.pendingRedo = null;
  return { ...step, project: deepCopy(step.project) };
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
