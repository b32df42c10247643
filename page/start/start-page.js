// Puts the start-up flow into the editor page: the start screen, the About
// box, the restore question, window.Tavelune and the browser's leave-page
// question. The editor hands in the
// operations it owns (see startPage).
import { createStartup, readStartupPreference, startupOptions, storeStartupPreference } from '../model/startup.js';
import { fontStack } from '../render/font-catalogue.js';
import { platform } from '../platform/platform.js';
import { createStartScreen } from './start-screen.js';
import { createAboutBox } from './about-box.js';
import { createRestoreDialog, RESTARTED_TITLE } from './restore-dialog.js';
import { createBackupWaitDialog } from './backup-wait-dialog.js';

// The desktop program loads the editor again with this in its address when
// the editor stopped (its process ended).
const restarted = () => new URLSearchParams(window.location.search).has('restarted');

function storage() {
  try {
    return window.localStorage;
  } catch {
    return null; // reading and writing then fail quietly
  }
}

function preferenceFor(wording) {
  return {
    options: () => startupOptions(platform, wording),
    current: () => readStartupPreference(storage(), platform),
    store: (value) => storeStartupPreference(storage(), value),
  };
}

let page = null;

export const showStartScreen = () => page?.screen.show();
export const hideStartScreen = () => page?.screen.hide();
export const showAbout = () => page?.about.show();
export const startScreenShown = () => Boolean(page?.screen.isShown());

function addStyleSheet() {
  const href = new URL('./start.css', import.meta.url).href;
  if ([...document.styleSheets].some((sheet) => sheet.href === href)) return;
  const link = document.createElement('link');
  link.rel = 'stylesheet';
  link.href = href;
  document.head.append(link);
}

// `ops`, the editor's side:
//   openHandedFile(file)       opens a handed-over file (held while start-up has not run; an
//                              open closes the start screen); answers whether it was good
//   closeRequested()           the unsaved-changes answer to a close request
//   confirmReplace(sentence, action)
//   isDirty()
//   drawInitial()              installs the font faces, draws canvas and panel, sets the undo buttons
//   getPendingFile(), setPendingFile(file), takePendingFile()
//   markStarted()              from now on handed files are opened, not held
//   openCount()                grows with every open of a handed-over file
//   readBackup(passed), holdBackup(), clearBackup()
//   setBackupAside(), readLaterBackup(), dropEarlierBackup(), dropLaterBackup()
//   restoreBackup(backup)      loads the backup as recovered unsaved work; answers whether it loaded
//   takeUndoStep()
//   useProject(project, template)
//   showMessage(title, body)
//   noteSystem(system)         optional: the system the host reported ("Windows", "Mac" or "Linux")
// Returns the start-up's operations; call bootPage() once to start. When it
// has finished, the root element carries data-startup="done".
export function startPage(ops) {
  addStyleSheet();
  let startup = null;
  const screen = createStartScreen({
    onChoose: (template) => startup.chooseStart(template),
    preference: preferenceFor('start'),
    fontStack,
    recent: {
      offered: () => platform.offersRecent(),
      list: () => platform.recentProjects(),
      forget: (path) => platform.forgetRecent(path),
      // A listed project opens as a file handed over by the host does; one
      // that cannot be read says so and the list is drawn again.
      open: async (entry) => {
        let file = null;
        try {
          file = await platform.openRecent(entry.path);
        } catch {
          file = null;
        }
        if (file) return ops.openHandedFile(file);
        ops.showMessage("That file doesn't open", "Tavelune couldn't read that file. Is it still there?");
        screen.refreshRecent();
        return false;
      },
    },
  });
  const about = createAboutBox({
    appInfo: () => startup.appInfo() ?? platform.appInfo(),
    openGuide: () => platform.openGuide(),
    preference: preferenceFor('about'),
  });
  const restore = createRestoreDialog({ restarted: restarted() });
  const backupWait = createBackupWaitDialog();
  page = { screen, about };

  startup = createStartup({
    platform,
    storage,
    installGlobal: () => {
      window.Tavelune = Object.freeze({
        openFile: (file) => ops.openHandedFile(file),
        showAbout: () => about.show(),
        closeRequested: () => ops.closeRequested(),
        hasUnsavedChanges: () => Boolean(ops.isDirty()),
      });
    },
    drawInitial: ops.drawInitial,
    getPendingFile: ops.getPendingFile,
    setPendingFile: ops.setPendingFile,
    takePendingFile: ops.takePendingFile,
    markStarted: ops.markStarted,
    openCount: ops.openCount,
    openHandedFile: ops.openHandedFile,
    readBackup: ops.readBackup,
    offerGoingOn: () => backupWait.offer(),
    holdBackup: ops.holdBackup,
    setBackupAside: ops.setBackupAside,
    readLaterBackup: ops.readLaterBackup,
    dropEarlierBackup: ops.dropEarlierBackup,
    dropLaterBackup: ops.dropLaterBackup,
    askRestore: (kind) => restore.ask(kind),
    restoreBackup: ops.restoreBackup,
    clearBackup: ops.clearBackup,
    takeUndoStep: ops.takeUndoStep,
    useProject: ops.useProject,
    confirmReplace: ops.confirmReplace,
    showStartScreen: () => screen.show(),
    hideStartScreen: () => screen.hide(),
    showMessage: ops.showMessage,
    noteSystem: ops.noteSystem,
  });

  platform.askBeforeLeaving(() => ops.isDirty());
  return {
    ...startup,
    // Marks the document once start-up has finished, for anything that waits on it.
    bootPage: async () => {
      await startup.bootPage();
      document.documentElement.dataset.startup = 'done';
      // Without a backup to offer, the restart is still told.
      if (restarted() && !restore.element.isConnected && !document.querySelector('dialog[open]'))
        ops.showMessage(
          RESTARTED_TITLE,
          'Something went wrong inside the editor, so it started again. There was no unsaved work to restore.',
        );
    },
  };
}
