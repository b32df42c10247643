// The restore question shown at start when unsaved work from last time was
// found: "Restore" or "Start Fresh". When the editor had to restart (the
// desktop program loaded it again after it stopped), the question says so.
// It asks about the backup of the run before ('earlier'), or about the work
// of a run that went on without reading the backup before it ('later').
import { el } from '../lib/dom.js';

export const RESTARTED_TITLE = 'The editor had to restart';

const QUESTIONS = {
  earlier: "We found changes from last time that weren't saved. Restore them?",
  restarted:
    'Something went wrong inside the editor, so it started again. Your latest work was kept in the automatic backup. Restore it?',
  later: "We found more changes that weren't saved, made while Tavelune went on without the ones before. Restore them?",
};

export function createRestoreDialog({ restarted = false } = {}) {
  const fresh = el('button', { type: 'button', id: 'restoreDiscard', text: 'Start Fresh' });
  const restore = el('button', { type: 'button', id: 'restoreYes', className: 'primary', text: 'Restore' });
  const title = el('h2', { id: 'restoreTitle', text: restarted ? RESTARTED_TITLE : 'Welcome back' });
  const dialog = el('dialog', { id: 'restoreDialog', 'aria-labelledby': 'restoreTitle' }, [
    title,
    el('p', { id: 'restoreText', text: restarted ? QUESTIONS.restarted : QUESTIONS.earlier }),
    el('div', { className: 'actions' }, [fresh, restore]),
  ]);

  // Resolves 'restore' or 'fresh'. Escape does not answer: throwing the work
  // away needs a real click, and keeping it must not happen by accident.
  function ask(kind = 'earlier') {
    const later = kind === 'later';
    title.textContent = restarted && !later ? RESTARTED_TITLE : 'Welcome back';
    dialog.querySelector('#restoreText').textContent = later
      ? QUESTIONS.later
      : restarted
        ? QUESTIONS.restarted
        : QUESTIONS.earlier;
    return new Promise((resolve) => {
      const answer = (choice) => {
        fresh.onclick = null;
        restore.onclick = null;
        dialog.oncancel = null;
        dialog.onclose = null;
        if (dialog.open) dialog.close();
        resolve(choice);
      };
      fresh.onclick = () => answer('fresh');
      restore.onclick = () => answer('restore');
      dialog.oncancel = (event) => event.preventDefault();
      // Should the browser close it anyway, the work is kept: nothing is lost.
      // The close event of an earlier question comes after this one opened:
      // it finds the dialog open and answers nothing.
      dialog.onclose = () => {
        if (!dialog.open) answer('restore');
      };
      if (!dialog.isConnected) document.body.append(dialog);
      dialog.showModal();
      restore.focus();
    });
  }

  return { ask, element: dialog };
}
