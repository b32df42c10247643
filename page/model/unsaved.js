// Unsaved changes: the one question asked before a file, a template or the
// Blank Canvas replaces a project with unsaved work, and before the window
// closes. The dialog itself is drawn by editor/dialogs/unsaved-question.js; this
// module decides what it says and what each answer does.

export const REPLACE_TEXTS = Object.freeze({
  title: 'Save your changes first?',
  lead: "Your changes to this page aren't saved. ",
  main: 'Save First',
});

// The dialog's words for a close request. `name` is the project's name as the
// file label shows it, or empty for a new, template or recovered project.
export function closeTexts(name, system) {
  const who = name ? `\u201c${name}\u201d` : 'this page';
  if (system === 'Mac') {
    return {
      title: `Do you want to save the changes you made to ${who}?`,
      body: "Your changes will be lost if you don't save them.",
      main: 'Save',
      sheet: true,
    };
  }
  return {
    title: 'Save before closing?',
    body: `Your changes to ${who} aren't saved. If you close without saving, they're lost.`,
    main: 'Save',
    sheet: false,
  };
}

export function replaceTexts(sentence, system) {
  return {
    title: REPLACE_TEXTS.title,
    body: REPLACE_TEXTS.lead + sentence,
    main: REPLACE_TEXTS.main,
    sheet: system === 'Mac',
  };
}

// `deps`:
//   isDirty()          the unsaved flag
//   save()             the toolbar's Save; may ask where to save; settles when done
//   clearBackup()      removes the automatic backup
//   projectName()      the name the file label shows, or empty
//   system()           the system the host reported ("Mac" selects the sheet and its wording)
//   dialog             { show(texts), hide() } where texts is {title, body, main, sheet}
// The dialog reports the person's choice through answer('save' | 'discard' | 'cancel');
// closing it with Escape counts as 'cancel'.
export function createUnsaved(deps) {
  let waitingAction = null;
  let closeQuestion = null; // { promise, resolve } while the host waits for an answer
  let dialogOpen = false;

  function show(texts) {
    dialogOpen = true;
    deps.dialog.show(texts);
  }

  function hide() {
    if (!dialogOpen) return;
    dialogOpen = false;
    deps.dialog.hide();
  }

  function settleClose(mayClose) {
    const question = closeQuestion;
    closeQuestion = null;
    if (question) question.resolve(mayClose);
  }

  function runAction(action) {
    if (typeof action === 'function') action();
  }

  // Runs `action` at once when nothing is unsaved, otherwise asks first.
  function confirmReplace(sentence, action) {
    if (!deps.isDirty()) {
      runAction(action);
      return;
    }
    // While the window is waiting to close, that question stays: the person
    // is leaving, and answering it decides the fate of the current work.
    if (closeQuestion) return;
    waitingAction = action;
    show(replaceTexts(sentence, deps.system()));
  }

  // The host's close request: a promise of true (close) or false (stay).
  function closeRequested() {
    if (!deps.isDirty()) return Promise.resolve(true);
    if (closeQuestion) return closeQuestion.promise;
    waitingAction = null;
    hide();
    let resolve;
    const promise = new Promise((r) => {
      resolve = r;
    });
    closeQuestion = { promise, resolve };
    show(closeTexts(deps.projectName(), deps.system()));
    return promise;
  }

  async function saveThenContinue() {
    const action = waitingAction;
    waitingAction = null;
    const closing = closeQuestion !== null;
    try {
      await deps.save();
    } catch {
      // Save reports its own failures; the unsaved flag tells the outcome.
    }
    const saved = !deps.isDirty();
    if (closing) settleClose(saved);
    else if (saved) runAction(action);
  }

  async function discardThenContinue() {
    const action = waitingAction;
    waitingAction = null;
    runAction(action);
    if (!closeQuestion) return;
    // The thrown-away work must not come back as a restore offer next time,
    // so the window may close only once the backup is gone.
    try {
      await deps.clearBackup();
    } catch {
      // Storage failures are ignored here as everywhere else.
    }
    settleClose(true);
  }

  // Settles once the answer has been carried out.
  function answer(choice) {
    hide();
    if (choice === 'save') return saveThenContinue();
    if (choice === 'discard') return discardThenContinue();
    waitingAction = null;
    settleClose(false);
    return Promise.resolve();
  }

  return {
    confirmReplace,
    closeRequested,
    hasUnsavedChanges: () => Boolean(deps.isDirty()),
    answer,
    isAsking: () => dialogOpen,
  };
}
