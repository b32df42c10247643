// The restore question shown at start when unsaved work from last time was
// found: "Restore" or "Start Fresh". When the editor had to restart (the
// desktop program loaded it again after it stopped), the question says so.
import { el } from '../lib/dom.js';

export const RESTARTED_TITLE = 'The editor had to restart';

export function createRestoreDialog({ restarted = false } = {}) {
  const fresh = el('button', { type: 'button', id: 'restoreDiscard', text: 'Start Fresh' });
  const restore = el('button', { type: 'button', id: 'restoreYes', className: 'primary', text: 'Restore' });
  const dialog = el('dialog', { id: 'restoreDialog', 'aria-labelledby': 'restoreTitle' }, [
    el('h2', { id: 'restoreTitle', text: restarted ? RESTARTED_TITLE : 'Welcome back' }),
    el('p', {
      text: restarted
        ? 'Something went wrong inside the editor, so it started again. Your latest work was kept in the automatic backup. Restore it?'
        : "We found changes from last time that weren't saved. Restore them?",
    }),
    el('div', { className: 'actions' }, [fresh, restore]),
  ]);

  // Resolves 'restore' or 'fresh'. Escape does not answer: throwing the work
  // away needs a real click, and keeping it must not happen by accident.
  function ask() {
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
      dialog.onclose = () => answer('restore');
      if (!dialog.isConnected) document.body.append(dialog);
      dialog.showModal();
      restore.focus();
    });
  }

  return { ask, element: dialog };
}
