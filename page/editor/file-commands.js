// Save, Save As and Open: through the desktop host's dialogs and scoped
// writes (the bridge supplies the save picker and file handles), or in a
// plain browser through its pickers, a download and a file input.
import { editor, resetFileState, useProject } from './state.js';
import { drawCanvas } from './canvas.js';
import { renderPanel } from './panel.js';
import { refreshFileState, refreshUndoButtons, setDirty, showMessage } from './shell.js';
import { confirmReplace } from './unsaved-question.js';
import {
  FILE_EXTENSION,
  FILE_TYPE,
  FILE_TYPE_NAME,
  MESSAGES,
  OLD_FILE_EXTENSION,
  currentFileName,
  isProjectFileName,
  parseProjectFile,
  replaceSentence,
  saveFailureMessage,
  serialiseProject,
  suggestedFileName,
} from '../model/files.js';
import { clearHistory } from '../model/history.js';
import { clearBackup, scheduleBackup } from '../model/backup.js';
import { isObject } from '../model/document.js';
import { hideStartScreen } from '../start/start-page.js';

export const DOWNLOAD_RELEASE_MS = 2000;

// --- saving -----------------------------------------------------------------------

function reportSaveFailure(error, fileName) {
  const message = saveFailureMessage(error, fileName);
  showMessage(message.title, message.body);
}

async function writeThrough(handle, text) {
  const writable = await handle.createWritable();
  try {
    await writable.write(text);
    await writable.close();
  } catch (error) {
    try {
      await writable.abort?.();
    } catch {
      /* the write already failed */
    }
    throw error;
  }
}

function offerDownload(text, name) {
  const url = URL.createObjectURL(new Blob([text], { type: FILE_TYPE }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_RELEASE_MS);
}

// After a successful write of the text serialised at `changeCount`: a change
// made while the file was being written stays unsaved and backed up.
function saved(changeCount) {
  if (editor.changeCount === changeCount) {
    setDirty(false);
    clearBackup();
  } else {
    refreshFileState();
    scheduleBackup();
  }
}

function fileNameToOffer() {
  return editor.file.name || suggestedFileName(editor.project, editor.file.template);
}

let saveUnderWay = null;

// Save (saveAs false) or Save As (true). Answers whether the project was saved.
export function saveProject(saveAs = false) {
  // A second Save while one is still writing waits for that one.
  if (saveUnderWay) return saveUnderWay;
  saveUnderWay = runSave(saveAs).finally(() => {
    saveUnderWay = null;
  });
  return saveUnderWay;
}

async function runSave(saveAs) {
  const changeCount = editor.changeCount;
  const text = serialiseProject(editor.project);
  const canPick = typeof window.showSaveFilePicker === 'function';

  if (canPick && editor.file.handle && !saveAs) {
    try {
      await writeThrough(editor.file.handle, text);
    } catch (error) {
      reportSaveFailure(error, editor.file.name || editor.file.handle.name);
      return false;
    }
    saved(changeCount);
    return true;
  }

  if (canPick) {
    let handle;
    try {
      handle = await window.showSaveFilePicker({
        suggestedName: fileNameToOffer(),
        types: [{ description: FILE_TYPE_NAME, accept: { [FILE_TYPE]: [FILE_EXTENSION] } }],
      });
    } catch (error) {
      if (error?.name !== 'AbortError') showMessage(MESSAGES.saveFailed.title, MESSAGES.saveFailed.body);
      return false;
    }
    if (!handle) return false;
    try {
      await writeThrough(handle, text);
    } catch (error) {
      reportSaveFailure(error, handle.name);
      return false;
    }
    editor.file = { handle, name: handle.name, openedFrom: null, downloaded: false, recovered: false, template: null };
    saved(changeCount);
    return true;
  }

  const name = fileNameToOffer();
  try {
    offerDownload(text, name);
  } catch {
    showMessage(MESSAGES.saveFailed.title, MESSAGES.saveFailed.body);
    return false;
  }
  editor.file = { handle: null, name, openedFrom: null, downloaded: true, recovered: false, template: null };
  saved(changeCount);
  return true;
}

// --- opening -------------------------------------------------------------------

// Makes a checked document the current project.
export function loadProject(project, fileName) {
  useProject(project);
  const keepName = editor.file.name;
  resetFileState();
  if (typeof fileName === 'string' && fileName !== '') {
    editor.file.name = currentFileName(fileName);
    editor.file.openedFrom = fileName;
  } else {
    editor.file.name = keepName;
  }
  clearHistory(editor.history);
  refreshUndoButtons();
  drawCanvas();
  renderPanel();
  editor.dirty = false;
  refreshFileState();
}

// Opening a file: load it in place of the start screen, then drop the backup
// of the project it replaced.
function openDocument(project, fileName) {
  loadProject(project, fileName);
  hideStartScreen();
  clearBackup();
}

// Checks file text; a bad file shows its message and gives null.
export function checkedProject(text) {
  const result = parseProjectFile(text);
  if (result.message) {
    showMessage(result.message.title, result.message.body);
    return null;
  }
  return result.project;
}

// The backup of an earlier run, loaded as recovered work. Answers whether it loaded.
export function restoreFromBackup(text) {
  const project = checkedProject(text);
  if (!project) return false;
  loadProject(project, null);
  editor.file.recovered = true;
  setDirty(true);
  return true;
}

const canCreateWritable = (handle) => Boolean(handle) && typeof handle.createWritable === 'function';

// Opens a file object { name, text, handle } handed over by the host.
// Answers whether the object was acceptable.
export function openHandedFile(file) {
  if (!isObject(file) || typeof file.text !== 'string') return false;
  if (!editor.started) {
    editor.pendingFile = file;
    return true;
  }
  const project = checkedProject(file.text);
  if (!project) return false;
  const name = typeof file.name === 'string' ? file.name : '';
  confirmReplace(replaceSentence(name), () => {
    openDocument(project, name);
    if (canCreateWritable(file.handle) && isProjectFileName(name)) editor.file.handle = file.handle;
    refreshFileState();
  });
  return true;
}

function fileInput() {
  return document.getElementById('fileInput');
}

async function openChosenFile(readText, name, handle) {
  let text;
  try {
    text = await readText();
  } catch {
    showMessage(MESSAGES.unreadable.title, MESSAGES.unreadable.body);
    return;
  }
  const project = checkedProject(text);
  if (!project) return;
  confirmReplace(replaceSentence(name), () => {
    openDocument(project, name);
    if (handle && isProjectFileName(name)) editor.file.handle = handle;
    refreshFileState();
  });
}

export async function openProjectCommand() {
  const host = window.TaveluneHost;
  if (host && typeof host.pickProjectFile === 'function') {
    let file;
    try {
      file = await host.pickProjectFile();
    } catch {
      showMessage(MESSAGES.unreadable.title, MESSAGES.unreadable.body);
      return;
    }
    if (file) openHandedFile(file);
    return;
  }
  if (typeof window.showOpenFilePicker !== 'function') {
    fileInput().click();
    return;
  }
  let handles;
  try {
    handles = await window.showOpenFilePicker({
      types: [{ description: FILE_TYPE_NAME, accept: { [FILE_TYPE]: [FILE_EXTENSION, OLD_FILE_EXTENSION] } }],
    });
  } catch (error) {
    if (error?.name !== 'AbortError') fileInput().click();
    return;
  }
  const handle = handles?.[0];
  if (!handle) return;
  await openChosenFile(async () => (await handle.getFile()).text(), handle.name, handle);
}

function onFileInputChange() {
  const input = fileInput();
  const chosen = input.files?.[0];
  if (!chosen) return;
  openChosenFile(() => chosen.text(), chosen.name, null).finally(() => {
    input.value = '';
  });
}

export function wireFileCommands() {
  document.getElementById('btnSave').addEventListener('click', () => saveProject(false));
  document.getElementById('btnSaveAs').addEventListener('click', () => saveProject(true));
  document.getElementById('btnOpen').addEventListener('click', () => openProjectCommand());
  fileInput().addEventListener('change', onFileInputChange);
}
