// What the toolbar shows about the project: the status line, the file label,
// the window title (and the host's copy of the file state) and whether Undo
// and Redo can act.
import { editor } from './state.js';
import { platform } from '../platform/platform.js';
import { fileLabelFor, windowTitleFor } from './files/file-label.js';
import { canUndo, canRedo } from '../model/history.js';

const byId = (id) => document.getElementById(id);
let pageTitle = null;

// Words that stay the same are not written again: each change of the project
// comes here, and rewritten words make the browser lay the toolbar out anew.
function showText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}

// Recomputes the status line, the file label and the window title, then tells
// the platform the file state.
export function refreshFileState() {
  if (pageTitle === null) pageTitle = document.title;
  showText(byId('status'), editor.dirty ? 'Unsaved changes' : 'No unsaved changes');
  const label = fileLabelFor(editor.file, platform.canAskWhereToSave());
  const box = byId('fileLabel');
  showText(byId('fileName'), label.text);
  if (box.title !== label.tooltip) box.title = label.tooltip;
  box.classList.toggle('unnamed', !label.shortName);
  box.classList.toggle('dirty', editor.dirty);
  const title = windowTitleFor(label.shortName, editor.dirty, pageTitle);
  if (document.title !== title) document.title = title;
  platform.tellFileState({ edited: editor.dirty, handle: editor.file.handle });
}

export function setDirty(dirty) {
  editor.dirty = dirty;
  refreshFileState();
}

export function refreshUndoButtons() {
  byId('btnUndo').disabled = !canUndo(editor.history);
  byId('btnRedo').disabled = !canRedo(editor.history);
}

export function refreshStatus() {
  refreshFileState();
  refreshUndoButtons();
}
