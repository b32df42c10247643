// Connects the unsaved-changes question (model/unsaved.js) to the
// page's #unsavedDialog and to the editor's save, backup and file label.
import { editor } from '../state.js';
import { fileLabelFor } from '../files/file-label.js';
import { platform } from '../../platform/platform.js';
import { createUnsaved } from '../../model/unsaved.js';
import { clearBackup } from '../../model/backup.js';

const byId = (id) => document.getElementById(id);

let unsaved = null;

function showDialog(texts) {
  byId('unsavedTitle').textContent = texts.title;
  byId('unsavedBody').textContent = texts.body;
  byId('unsavedSave').textContent = texts.main;
  const dialog = byId('unsavedDialog');
  dialog.classList.toggle('sheet', Boolean(texts.sheet));
  if (!dialog.open) dialog.showModal();
  byId('unsavedCancel').focus();
}

function hideDialog() {
  const dialog = byId('unsavedDialog');
  if (dialog.open) dialog.close();
}

export function wireUnsavedQuestion(save) {
  unsaved = createUnsaved({
    isDirty: () => editor.dirty,
    save,
    clearBackup,
    projectName: () => fileLabelFor(editor.file, platform.canAskWhereToSave()).shortName || '',
    system: () => editor.system,
    dialog: { show: showDialog, hide: hideDialog },
  });
  byId('unsavedCancel').addEventListener('click', () => unsaved.answer('cancel'));
  byId('unsavedDiscard').addEventListener('click', () => unsaved.answer('discard'));
  byId('unsavedSave').addEventListener('click', () => unsaved.answer('save'));
  // Escape counts as Cancel.
  byId('unsavedDialog').addEventListener('cancel', (event) => {
    event.preventDefault();
    unsaved.answer('cancel');
  });
  return unsaved;
}

// Runs `action` at once when nothing is unsaved; otherwise asks first.
export function confirmReplace(sentence, action) {
  if (unsaved) unsaved.confirmReplace(sentence, action);
  else action();
}

export function closeRequested() {
  return unsaved ? unsaved.closeRequested() : Promise.resolve(true);
}
