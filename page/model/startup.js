// What the person sees first when the page starts: a file the program was
// opened with, unsaved work from last time, the last project file, an empty
// page or the start screen. The desktop host's answers come through the
// platform, where a missing or failed one is no answer: in a plain browser
// the page simply starts with the start screen.
import { blankProject } from './factories.js';
import { buildTemplateProject, templateReplaceSentence } from './templates.js';
import { DAMAGED_BACKUP, UNREADABLE_BACKUP } from './backup.js';

export const STARTUP_KEY = 'tavelune-startup';
// Files of this many characters or more show the window before they are open.
export const LARGE_FILE_LENGTH = 4 * 1024 * 1024;
// A backup still being read after this long shows the window meanwhile, with
// the progress line the editor puts up for the read.
export const SLOW_BACKUP_MS = 2000;
// A backup still being read after this long (storage that never answers)
// brings the offer to go on without it; waiting on brings it again as late.
export const GIVE_UP_BACKUP_MS = 10000;
// What reading the earlier backup answers when the person went on without it.
const PASSED_OVER = Object.freeze({ passedOver: true });
export const STARTUP_CHOICES = Object.freeze(['gallery', 'last', 'blank']);
export const REPORTED_SYSTEMS = Object.freeze(['Windows', 'Mac', 'Linux']);

const CHOICE_WORDS = {
  gallery: { start: 'Show this start screen', about: 'Show the start screen' },
  last: { start: 'Open the last file I worked on', about: 'Open the last file I worked on' },
  blank: { start: 'Start with an empty page', about: 'Start with an empty page' },
};

// The choices of the start-up lists, in the wording of the start screen
// ('start') or of the About box ('about'). "The last file" needs the host.
export function startupOptions(platform, wording) {
  return STARTUP_CHOICES.filter((value) => value !== 'last' || platform.offersLastFile()).map((value) => ({
    value,
    label: CHOICE_WORDS[value][wording],
  }));
}

export function readStartupPreference(storage, platform) {
  let stored = null;
  try {
    stored = storage.getItem(STARTUP_KEY);
  } catch {
    // Storage that cannot be read gives the default.
  }
  if (stored === 'blank') return 'blank';
  if (stored === 'last' && platform.offersLastFile()) return 'last';
  return 'gallery';
}

// The default is kept as no key at all; storage failures are ignored.
export function storeStartupPreference(storage, value) {
  try {
    if (value === 'last' || value === 'blank') storage.setItem(STARTUP_KEY, value);
    else storage.removeItem(STARTUP_KEY);
  } catch {
    // The choice then lasts for this run only.
  }
}

export function missingLastFileMessage(name) {
  return {
    title: "Your last file isn't there",
    body:
      `Tavelune couldn't find \u201c${name}\u201d. It may have been moved, renamed or deleted. ` +
      'Pick a starting point, or press Open to look for it.',
  };
}

const isFileObject = (file) => typeof file === 'object' && file !== null && typeof file.text === 'string';

// `deps`:
//   platform                 the page's platform (platform/platform.js)
//   storage()                the page's local storage
//   installGlobal()          puts window.Tavelune in place
//   drawInitial()            fonts, canvas, panel and undo buttons for the default project
//   getPendingFile(), setPendingFile(file), takePendingFile()
//   markStarted()            handed files are opened from now on instead of held
//   openCount()              grows with every open of a handed-over file
//   openHandedFile(file)     opens a handed-over file; answers whether it was good
//   readBackup(passed)       the backup (its text or `{document}`), `{damaged: true}` (with
//                            `unreadable` when the storage refused it), or null; waits for
//                            slow storage, showing that it does until `passed` (a promise)
//                            settles: the person went on without it
//   offerGoingOn()           optional: offers to go on without a backup that takes long to
//                            read; answers {answer, close()}, `answer` resolving 'go on',
//                            'wait' or 'closed' (by close())
//   holdBackup()             holds this run's backup writes; answers the function that
//                            lets them go (once the earlier backup is answered)
//   setBackupAside()         this run's backup goes apart, leaving the unread one as it is
//   readLaterBackup()        the text of a backup kept apart by a run that went on without
//                            the one before it, or null
//   dropEarlierBackup(), dropLaterBackup()  remove a backup the person declined
//   askRestore(kind)         shows the restore question ('earlier' or 'later' work);
//                            resolves 'restore' or 'fresh'
//   restoreBackup(backup)    loads the backup as recovered, unsaved work (what this run made
//                            before stays one Undo away); answers whether it loaded
//   clearBackup()            removes this run's backup
//   takeUndoStep()
//   useProject(project, template)  makes a new project current: first page, no
//                            selection, file state cleared with the template
//                            remembered, drawn, no unsaved changes
//   confirmReplace(sentence, action)
//   showStartScreen(), hideStartScreen()
//   showMessage(title, body)
//   noteSystem(system)       optional: told the system the host reported
export function createStartup(deps) {
  const state = { startupDone: false, readySent: false, system: null, appInfo: null };

  function signalReady() {
    if (state.readySent) return;
    state.readySent = true;
    deps.platform.ready();
  }

  // Opens a file at start; a bad one leaves its message over the start screen.
  // A large file takes a while: the window shows first, with the progress
  // line, rather than staying away until the file is open.
  async function openAtStart(file) {
    if (typeof file?.text === 'string' && file.text.length >= LARGE_FILE_LENGTH) signalReady();
    let good = false;
    try {
      good = await deps.openHandedFile(file);
    } catch {
      good = false;
    }
    if (!good) deps.showStartScreen();
  }

  async function runStartupChoice() {
    state.startupDone = true;
    deps.markStarted();
    const pending = deps.takePendingFile();
    if (pending) {
      await openAtStart(pending);
      signalReady();
      return;
    }
    const choice = readStartupPreference(deps.storage(), deps.platform);
    if (choice === 'blank') {
      startFromTemplate(null);
    } else if (choice === 'last') {
      const opensBefore = deps.openCount();
      const answer = await deps.platform.lastFile();
      // A file handed over meanwhile wins over the late answer.
      if (deps.openCount() === opensBefore) {
        if (isFileObject(answer)) {
          await openAtStart(answer);
        } else {
          deps.showStartScreen();
          if (answer && typeof answer.missing === 'string') {
            const message = missingLastFileMessage(answer.missing);
            deps.showMessage(message.title, message.body);
          }
        }
      }
    } else {
      deps.showStartScreen();
    }
    signalReady();
  }

  // After a restore at start: a file the program was started with is opened
  // over the restored work (asking first, since it is unsaved). The
  // preference is not applied.
  async function continueAfterRestore() {
    state.startupDone = true;
    deps.markStarted();
    const pending = deps.takePendingFile();
    if (pending) await openAtStart(pending);
    signalReady();
  }

  // The backup of an earlier run, however long its storage takes; the
  // window shows once the read is slow. Storage that takes very long brings
  // the offer to go on without it (PASSED_OVER): the backup then stays
  // unread where it is.
  async function readEarlierBackup() {
    const slow = setTimeout(signalReady, SLOW_BACKUP_MS);
    let offerTimer = null;
    let offer = null;
    let goOn;
    const passed = new Promise((resolve) => {
      goOn = resolve;
    });
    try {
      return await new Promise((resolve) => {
        new Promise((read) => read(deps.readBackup(passed))).then(resolve, () => resolve(null));
        const offerLater = () => {
          if (!deps.offerGoingOn) return;
          offerTimer = setTimeout(async () => {
            signalReady();
            offer = deps.offerGoingOn();
            const answer = await offer.answer;
            offer = null;
            if (answer === 'go on') {
              goOn();
              resolve(PASSED_OVER);
            } else if (answer === 'wait') {
              offerLater();
            }
          }, GIVE_UP_BACKUP_MS);
        };
        offerLater();
      });
    } finally {
      clearTimeout(slow);
      clearTimeout(offerTimer);
      offer?.close();
    }
  }

  // Asks about one backup; answers whether it was restored. A declined one
  // is removed by `drop`.
  async function offerBackup(backup, kind, drop) {
    signalReady();
    const answer = await deps.askRestore(kind);
    if (answer === 'restore') return deps.restoreBackup(backup);
    await drop();
    return false;
  }

  async function bootPage() {
    deps.installGlobal();
    const info = deps.platform.appInfo();
    if (info) {
      state.appInfo = info.then((info) => {
        if (info && REPORTED_SYSTEMS.includes(info.system)) {
          state.system = info.system;
          deps.noteSystem?.(info.system);
        }
        return info;
      });
    }
    deps.drawInitial();
    const file = await deps.platform.launchFile();
    if (file && !deps.getPendingFile()) deps.setPendingFile(file);
    // Nothing this run does may replace the earlier backup before it has
    // been read and answered.
    const releaseBackup = deps.holdBackup();
    const backup = await readEarlierBackup();
    let restored = false;
    let message = null;
    if (backup === PASSED_OVER) {
      // The unread backup stays for the next start; this run's own goes apart.
      deps.setBackupAside();
    } else if (backup?.damaged) {
      // Never restored with holes: the start goes on as without it, the
      // backup stays where it is, and the person is told.
      message = backup.unreadable ? UNREADABLE_BACKUP : DAMAGED_BACKUP;
    } else if (backup) {
      // The window shows with the question in it. An unreadable backup shows
      // its message on restore; the start then goes on as without one.
      restored = await offerBackup(backup, 'earlier', deps.dropEarlierBackup);
    }
    // The work of a run that went on without the backup before it.
    const later = deps.readLaterBackup?.() ?? null;
    if (later) restored = (await offerBackup(later, 'later', deps.dropLaterBackup)) || restored;
    releaseBackup();
    if (restored) await continueAfterRestore();
    else await runStartupChoice();
    if (message) deps.showMessage(message.title, message.body);
  }

  // Replaces the project by a template's (or the blank one), as one undo step.
  function startFromTemplate(template) {
    deps.takeUndoStep();
    deps.useProject(template ? buildTemplateProject(template) : blankProject(), template || null);
    deps.hideStartScreen();
    deps.clearBackup();
  }

  // A tile of the start screen was chosen (null: the Blank Canvas).
  function chooseStart(template) {
    deps.confirmReplace(templateReplaceSentence(template), () => startFromTemplate(template));
  }

  return {
    bootPage,
    chooseStart,
    runStartupChoice,
    signalReady,
    startFromTemplate,
    isStartupDone: () => state.startupDone,
    reportedSystem: () => state.system,
    // The host's version record once asked for at boot, or null.
    appInfo: () => state.appInfo,
  };
}

const SYSTEM_WORDS = { Windows: 'Windows', Mac: 'the Mac', Linux: 'Linux' };

// The About box's version line from the host's version record, or empty when
// there is no usable version.
export function versionLine(info) {
  const raw = info && typeof info.version === 'string' ? info.version : '';
  const version = raw.replace(/[^A-Za-z0-9.-]/g, '').slice(0, 20);
  if (!version) return '';
  const system = info && Object.hasOwn(SYSTEM_WORDS, info.system) ? SYSTEM_WORDS[info.system] : '';
  return system ? `Version ${version} for ${system}.` : `Version ${version}.`;
}
