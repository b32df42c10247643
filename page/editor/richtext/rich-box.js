// The active rich box: the editable box the rich bar acts on, either the node
// of an inline edit on the canvas or the panel's Words box. This module keeps
// it, follows the words selected in it, runs the web view's editing commands
// on it and stores what they did.
import { editor } from '../state.js';

// The last selection seen inside the active box, so a command started from
// the keyboard (the focus on a bar button) still acts on those words.
let lastRange = null;
// What stores the active box's words (given with the box).
let storeWords = null;
const watchers = [];

// `watch()` runs whenever the active box, its selection or its words change:
// the rich bar keeps its pressed states with it.
export function watchRichBox(watch) {
  watchers.push(watch);
}

function tell() {
  for (const watch of watchers) watch();
}

export function activeRichBox() {
  const box = editor.activeRichBox;
  return box && box.isConnected ? box : null;
}

// `store()` stores the box's words through the gate and answers whether the
// project changed.
export function setActiveRichBox(box, store) {
  if (editor.activeRichBox !== box) lastRange = null;
  editor.activeRichBox = box;
  storeWords = store;
  tell();
}

// Drops the active box (only `box`, when given).
export function dropActiveRichBox(box = null) {
  if (box && editor.activeRichBox !== box) return;
  editor.activeRichBox = null;
  storeWords = null;
  lastRange = null;
  tell();
}

// The document's selection as a range when it lies in `box`.
function rangeIn(box) {
  const selection = document.getSelection();
  if (!box || !selection || selection.rangeCount === 0) return null;
  const range = selection.getRangeAt(0);
  return box.contains(range.commonAncestorContainer) ? range.cloneRange() : null;
}

// The words selected in `box`: a range that is not empty, or null.
export function selectedRange(box) {
  const range = rangeIn(box);
  return range && !range.collapsed ? range : null;
}

// The selection in the active box as last seen, or null.
export function lastRangeIn(box) {
  return lastRange && box && box.contains(lastRange.commonAncestorContainer) ? lastRange.cloneRange() : null;
}

function onSelectionChange() {
  const range = rangeIn(activeRichBox());
  if (range) lastRange = range;
  tell();
}

// Puts the focus in `box` with `range` selected, as an editing command needs.
// Without a range the selection stays when it lies in the box (the browser
// tells selection changes a moment late, so the last range seen may be one
// keystroke old), else the box's last selection comes back.
export function focusBox(box, range = rangeIn(box) ?? lastRangeIn(box)) {
  if (document.activeElement !== box) box.focus({ preventScroll: true });
  if (!range || !box.contains(range.commonAncestorContainer)) return;
  const selection = document.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
}

// Stores the active box's words the way its owner gave: the words edited on
// the canvas without drawing the canvas again, the panel's Words box with the
// canvas following. The box keeps the web view's own markup meanwhile.
export function syncRichBox() {
  if (!activeRichBox()) return false;
  const changed = storeWords();
  tell();
  return changed;
}

// Runs one of the web view's editing commands on the active box's words and
// stores the result. Answers false when there is no active box.
export function runEditingCommand(command, value = null) {
  const box = activeRichBox();
  if (!box) return false;
  focusBox(box);
  document.execCommand(command, false, value);
  syncRichBox();
  return true;
}

export function wireRichBox() {
  document.addEventListener('selectionchange', onSelectionChange);
}
