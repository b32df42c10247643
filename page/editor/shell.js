// The toolbar's status line, file label and window title, the undo buttons,
// the message dialog and the flash note.
import { editor } from './state.js';
import { fileLabelFor, windowTitleFor } from './file-label.js';
import { canUndo, canRedo } from '../model/history.js';

export const FLASH_NOTE_MS = 4000;

const byId = (id) => document.getElementById(id);
let pageTitle = null;
let flashTimer = null;

export function canAskWhereToSave() {
  return typeof window.showSaveFilePicker === 'function';
}

function hostMember(name) {
  const host = window.TaveluneHost;
  return host && typeof host[name] === 'function' ? host[name].bind(host) : null;
}

// Recomputes the status line, the file label and the window title, then tells
// the host the file state (failures ignored).
export function refreshFileState() {
  if (pageTitle === null) pageTitle = document.title;
  byId('status').textContent = editor.dirty ? 'Unsaved changes' : 'No unsaved changes';
  const label = fileLabelFor(editor.file, canAskWhereToSave());
  const box = byId('fileLabel');
  byId('fileName').textContent = label.text;
  box.title = label.tooltip;
  box.classList.toggle('unnamed', !label.shortName);
  box.classList.toggle('dirty', editor.dirty);
  document.title = windowTitleFor(label.shortName, editor.dirty, pageTitle);
  const fileState = hostMember('fileState');
  if (fileState) {
    try {
      Promise.resolve(fileState({ edited: editor.dirty, handle: editor.file.handle })).catch(() => {});
    } catch {
      /* the host's file state is a courtesy */
    }
  }
}

export function setDirty(dirty) {
  editor.dirty = dirty;
  refreshFileState();
}

export function refreshUndoButtons() {
  byId('btnUndo').disabled = !canUndo(editor.history);
  byId('btnRedo').disabled = !canRedo(editor.history);
}

export function anyDialogOpen() {
  return document.querySelector('dialog[open]') !== null;
}

export function showMessage(title, body) {
  const dialog = byId('msgDialog');
  byId('msgTitle').textContent = title;
  byId('msgBody').textContent = body;
  if (dialog.open) dialog.close();
  dialog.showModal();
  byId('msgOk').focus();
}

// Shows the message unless another dialog is open; answers whether it did.
export function showMessageIfFree(title, body) {
  if (anyDialogOpen()) return false;
  showMessage(title, body);
  return true;
}

export function flashNote(text) {
  const note = byId('flashNote');
  note.textContent = text;
  note.hidden = false;
  if (flashTimer !== null) clearTimeout(flashTimer);
  flashTimer = setTimeout(() => {
    flashTimer = null;
    note.hidden = true;
    note.textContent = '';
  }, FLASH_NOTE_MS);
}

export function wireShell() {
  byId('msgOk').addEventListener('click', () => byId('msgDialog').close());
  refreshFileState();
  refreshUndoButtons();
}
