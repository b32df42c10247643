// Save and Save As: to the file the project came from or a place the person
// picks (the desktop host's dialog and scoped writes, or the browser's own
// picker), else as a download.
import { editor } from '../state.js';
import { refreshFileState, setDirty } from '../status.js';
import { showMessage } from '../dialogs/messages.js';
import {
  FILE_EXTENSION,
  FILE_TYPE,
  FILE_TYPE_NAME,
  MESSAGES,
  saveFailureMessage,
  serialiseProject,
  suggestedFileName,
} from '../../model/files.js';
import { clearBackup, scheduleBackup } from '../../model/backup.js';
import { platform } from '../../platform/platform.js';
import { withProgress } from '../progress.js';

function reportSaveFailure(error, fileName) {
  const message = saveFailureMessage(error, fileName);
  showMessage(message.title, message.body);
}

// After a successful write of the text serialised at `changeCount`: a change
// made while the file was being written stays unsaved and backed up. A
// project opened meanwhile (a file handed over while the dialog was open)
// keeps its own state.
function saved(project, changeCount) {
  if (editor.project !== project) return;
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

// The file text of the project as it is now, with the project and the
// change count it shows.
function fileText() {
  return { project: editor.project, changeCount: editor.changeCount, text: serialiseProject(editor.project) };
}

// Writes the project to the file of `handle`, with the progress line showing
// while a large project is made into text and written out. `made` is the
// file text already made (else it is made here); `written()` runs once the
// file is written, when that project is still the open one, before it
// counts as saved. Answers whether the file was written.
function writeProject(handle, fileName, { made = null, written = () => {} } = {}) {
  return withProgress('Saving…', async () => {
    const { project, changeCount, text } = made ?? fileText();
    try {
      await platform.writeFile(handle, text);
    } catch (error) {
      reportSaveFailure(error, fileName);
      return false;
    }
    // A project that replaced it meanwhile keeps its own file and state.
    if (editor.project !== project) return true;
    written();
    saved(project, changeCount);
    return true;
  });
}

async function runSave(saveAs) {
  const canPick = platform.canAskWhereToSave();

  if (canPick && editor.file.handle && !saveAs) {
    return writeProject(editor.file.handle, editor.file.name || editor.file.handle.name);
  }

  // Save As and a download save the project as it was when they were chosen.
  const made = fileText();
  if (canPick) {
    let handle;
    try {
      handle = await platform.pickSaveFile({
        suggestedName: fileNameToOffer(),
        types: [{ description: FILE_TYPE_NAME, accept: { [FILE_TYPE]: [FILE_EXTENSION] } }],
      });
    } catch {
      showMessage(MESSAGES.saveFailed.title, MESSAGES.saveFailed.body);
      return false;
    }
    if (!handle) return false;
    // The chosen file belongs to the project the dialog was opened for.
    return writeProject(handle, handle.name, {
      made,
      written: () => {
        editor.file = {
          handle,
          name: handle.name,
          openedFrom: null,
          downloaded: false,
          recovered: false,
          template: null,
        };
      },
    });
  }

  const name = fileNameToOffer();
  try {
    platform.download(new Blob([made.text], { type: FILE_TYPE }), name);
  } catch {
    showMessage(MESSAGES.saveFailed.title, MESSAGES.saveFailed.body);
    return false;
  }
  editor.file = { handle: null, name, openedFrom: null, downloaded: true, recovered: false, template: null };
  saved(made.project, made.changeCount);
  return true;
}

export const saveActions = [
  { name: 'save', perform: () => saveProject(false) },
  { name: 'saveAs', perform: () => saveProject(true) },
];
