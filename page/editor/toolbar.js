// The toolbar's buttons and its height, which the side panels follow.
import { editor } from './state.js';
import { undo, redo } from './changes.js';
import { showMessage } from './dialogs/messages.js';
import { saveProject } from './files/save.js';
import { openProjectCommand } from './files/open.js';
import { isObject } from '../model/values.js';
import { openExportDialog } from '../export/dialog.js';

// Keeps --tbh at the toolbar's real height, at most once per animation frame.
function watchToolbarHeight() {
  const toolbar = document.getElementById('toolbar');
  let queued = false;
  const write = () => {
    queued = false;
    document.documentElement.style.setProperty('--tbh', `${Math.ceil(toolbar.getBoundingClientRect().height)}px`);
  };
  new ResizeObserver(() => {
    if (queued) return;
    queued = true;
    requestAnimationFrame(write);
  }).observe(toolbar);
}

// The export dialog's credit choice is kept in the project without marking a change.
function rememberCredit(credit) {
  const settings = editor.project?.site?.settings;
  if (isObject(settings)) settings.includeCredit = credit;
}

export function wireToolbar() {
  document.getElementById('btnSave').addEventListener('click', () => saveProject(false));
  document.getElementById('btnSaveAs').addEventListener('click', () => saveProject(true));
  document.getElementById('btnOpen').addEventListener('click', () => openProjectCommand());
  document.getElementById('btnUndo').addEventListener('click', () => undo());
  document.getElementById('btnRedo').addEventListener('click', () => redo());
  document
    .getElementById('btnExport')
    .addEventListener('click', () => openExportDialog({ project: editor.project, showMessage, rememberCredit }));
  watchToolbarHeight();
}
