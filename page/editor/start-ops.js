// The editor's side of the start-up flow, gathered from the editor's own
// modules into the operations startPage() expects.
import { editor, resetFileState, useProject } from './state.js';
import { drawCanvas } from './canvas/draw.js';
import { renderPanel } from './panel/panel.js';
import { takeStep } from './actions.js';
import { showAbout, showStartScreen } from '../start/start-page.js';
import { refreshFileState, refreshUndoButtons, setDirty } from './status.js';
import { showMessage } from './dialogs/messages.js';
import { openHandedFile, restoreFromBackup } from './files/open.js';
import { closeRequested, confirmReplace } from './dialogs/unsaved-question.js';
import {
  clearBackup,
  dropEarlierBackup,
  dropLaterBackup,
  holdBackup,
  readBackup,
  readLaterBackup,
  setBackupAside,
} from '../model/backup.js';
import { withProgress } from './progress.js';
import { commitUndoStep } from '../model/history.js';

// Makes a new project (a template's or the blank one) current: its first
// page, nothing selected, no file, the template remembered, nothing unsaved.
// The undo history stays, so Undo brings the previous project back.
function startProject(project, template) {
  useProject(project);
  // The replacement is the change the undo step was taken for.
  commitUndoStep(editor.history);
  resetFileState();
  editor.file.template = template;
  drawCanvas();
  renderPanel();
  setDirty(false);
  refreshFileState();
}

export function editorStartOps() {
  let opens = 0;
  return {
    // A file handed over counts from its arrival, so it wins over a last
    // file still being fetched while it is itself being read; one that turns
    // out bad counts no more.
    openHandedFile: async (file) => {
      const counted = editor.started;
      if (counted) opens += 1;
      const good = await openHandedFile(file);
      if (counted && !good) opens -= 1;
      return good;
    },
    closeRequested,
    confirmReplace,
    isDirty: () => editor.dirty,
    drawInitial: () => {
      drawCanvas();
      renderPanel();
      refreshUndoButtons();
      refreshFileState();
    },
    getPendingFile: () => editor.pendingFile,
    setPendingFile: (file) => {
      editor.pendingFile = file;
    },
    takePendingFile: () => {
      const file = editor.pendingFile;
      editor.pendingFile = null;
      return file;
    },
    markStarted: () => {
      editor.started = true;
    },
    openCount: () => opens,
    // A slow store shows the progress line while it is read, until the
    // person goes on without it; the read starts at once, not after the line
    // is painted.
    readBackup: (passed) => {
      const reading = readBackup();
      return withProgress('Looking for unsaved work from last time…', () =>
        Promise.race(passed ? [reading, passed] : [reading]),
      );
    },
    holdBackup,
    setBackupAside,
    readLaterBackup,
    dropEarlierBackup,
    dropLaterBackup,
    clearBackup,
    restoreBackup: restoreFromBackup,
    takeUndoStep: takeStep,
    useProject: startProject,
    showMessage,
    noteSystem: (system) => {
      editor.system = system;
    },
  };
}

export const startActions = [
  { name: 'newProject', perform: () => showStartScreen() },
  { name: 'about', perform: () => showAbout() },
];
