// Opening projects: the Open command, files the desktop host hands over, and
// the backup of an earlier run.
import { editor, resetFileState, useProject } from '../state.js';
import { drawCanvas } from '../canvas/draw.js';
import { renderPanel } from '../panel/panel.js';
import { refreshFileState, refreshUndoButtons, setDirty } from '../status.js';
import { flashNote, showMessage } from '../dialogs/messages.js';
import { takeStep } from '../actions.js';
import { withProgress } from '../progress.js';
import { confirmReplace } from '../dialogs/unsaved-question.js';
import {
  FILE_EXTENSION,
  FILE_TYPE,
  FILE_TYPE_NAME,
  MESSAGES,
  OLD_FILE_EXTENSION,
  checkProjectDocument,
  currentFileName,
  isProjectFileName,
  parseProjectFile,
  replaceSentence,
  shortFileName,
} from '../../model/files.js';
import { clearHistory, commitUndoStep } from '../../model/history.js';
import { clearBackup } from '../../model/backup.js';
import { isObject } from '../../model/values.js';
import { platform } from '../../platform/platform.js';
import { hideStartScreen } from '../../start/start-page.js';

export const KEPT_BEFORE_RESTORE = 'Restored. What you had before is one Undo away.';

// Makes a checked document the current project. The undo history is emptied,
// unless `keepHistory` (the caller has taken a step for the replacement).
export function loadProject(project, fileName, { keepHistory = false } = {}) {
  useProject(project);
  const keepName = editor.file.name;
  resetFileState();
  if (typeof fileName === 'string' && fileName !== '') {
    editor.file.name = currentFileName(fileName);
    editor.file.openedFrom = fileName;
  } else {
    editor.file.name = keepName;
  }
  if (keepHistory) commitUndoStep(editor.history);
  else clearHistory(editor.history);
  refreshUndoButtons();
  drawCanvas();
  renderPanel();
  editor.dirty = false;
  refreshFileState();
}

// The project of a check, or null after showing why the file is bad.
function projectOrMessage(result) {
  if (result.message) {
    showMessage(result.message.title, result.message.body);
    return null;
  }
  return result.project;
}

// Checks file text; a bad file shows its message and gives null.
export function checkedProject(text) {
  return projectOrMessage(parseProjectFile(text));
}

// The backup of an earlier run (its text, or `{document}` already parsed),
// loaded as recovered work. Work this run made before (while the backup was
// slow to read, or a backup restored just before) is not thrown away: it
// stays one Undo away, and a note says so. Answers whether it loaded.
export function restoreFromBackup(backup) {
  const project =
    typeof backup === 'string' ? checkedProject(backup) : projectOrMessage(checkProjectDocument(backup?.document));
  if (!project) return false;
  const ownWork = editor.dirty || editor.history.undo.length > 0;
  if (ownWork) takeStep();
  loadProject(project, null, { keepHistory: ownWork });
  editor.file.recovered = true;
  setDirty(true);
  if (ownWork) flashNote(KEPT_BEFORE_RESTORE);
  return true;
}

const canCreateWritable = (handle) => Boolean(handle) && typeof handle.createWritable === 'function';

// Opens a checked project named `name` after the replace question: in place
// of the start screen, with the handle as the file Save writes to when it is
// a project file, and the backup of the project it replaced dropped.
function openChecked(project, name, handle) {
  confirmReplace(replaceSentence(name), () => {
    loadProject(project, name);
    hideStartScreen();
    clearBackup();
    if (canCreateWritable(handle) && isProjectFileName(name)) editor.file.handle = handle;
    refreshFileState();
  });
}

// Checks file text and opens it, with the progress line showing while a
// large file is read and drawn. Answers whether the file was good.
function openText(text, name, handle) {
  return withProgress(`Opening ${shortFileName(name) || 'the project'}…`, async (advance) => {
    const project = checkedProject(text);
    if (!project) return false;
    await advance(0.7);
    openChecked(project, name, handle);
    return true;
  });
}

// Opens a file object { name, text, handle } handed over by the host; before
// start-up has run it is held for it. Answers whether the object was acceptable.
export async function openHandedFile(file) {
  if (!isObject(file) || typeof file.text !== 'string') return false;
  if (!editor.started) {
    editor.pendingFile = file;
    return true;
  }
  return openText(file.text, typeof file.name === 'string' ? file.name : '', file.handle);
}

// The Open command: a file the person picks, read, checked and opened.
export async function openProjectCommand() {
  let picked;
  let text;
  try {
    picked = await platform.pickProjectFile([
      { description: FILE_TYPE_NAME, accept: { [FILE_TYPE]: [FILE_EXTENSION, OLD_FILE_EXTENSION] } },
    ]);
    if (!picked) return;
    text = await picked.read();
  } catch {
    showMessage(MESSAGES.unreadable.title, MESSAGES.unreadable.body);
    return;
  }
  await openText(text, picked.name, picked.handle);
}

export const openActions = [{ name: 'open', perform: () => openProjectCommand() }];
