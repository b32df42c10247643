// What the toolbar shows about the project: the status line, the file label,
// the window title (and the host's copy of the file state) and whether Undo
// and Redo can act.
import { editor } from './state.js';
import { platform } from '../platform/platform.js';
import { fileLabelFor, windowTitleFor } from './files/file-label.js';
import { canUndo, canRedo } from '../model/history.js';

const byId = (id) => document.getElementById(id);
let pageTitle = null;

// Recomputes the status line, the file label and the window title, then tells
// the platform the file state.
export function refreshFileState() {
  if (pageTitle === null) pageTitle = document.title;
  byId('status').textContent = editor.dirty ? 'Unsaved changes' : 'No unsaved changes';
  const label = fileLabelFor(editor.file, platform.canAskWhereToSave());
  const box = byId('fileLabel');
  byId('fileName').textContent = label.text;
  box.title = label.tooltip;
  box.classList.toggle('unnamed', !label.shortName);
  box.classList.toggle('dirty', editor.dirty);
  document.title = windowTitleFor(label.shortName, editor.dirty, pageTitle);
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
