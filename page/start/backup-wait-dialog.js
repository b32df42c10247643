// The offer shown at start when the browser's storage takes very long to
// give back the unsaved work of last time: wait on, or go on without it. The
// work stays where it is either way, so neither answer loses anything.
import { el } from '../lib/dom.js';

export function createBackupWaitDialog() {
  const wait = el('button', { type: 'button', id: 'backupWait', text: 'Keep Waiting' });
  const goOn = el('button', { type: 'button', id: 'backupGoOn', className: 'primary', text: 'Go On Without Them' });
  const dialog = el(
    'dialog',
    { id: 'backupWaitDialog', 'aria-labelledby': 'backupWaitTitle', 'aria-describedby': 'backupWaitText' },
    [
      el('h2', { id: 'backupWaitTitle', text: 'Still looking for last time\u2019s work' }),
      el('div', { id: 'backupWaitText' }, [
        el('p', {
          text: "The browser's storage hasn't yet given back the changes from last time that weren't saved.",
        }),
        el('p', {
          text:
            'You can go on without them: they stay where they are, and Tavelune offers them again the next time ' +
            "it starts. What you do now is backed up on its own, so it doesn't replace them.",
        }),
      ]),
      el('div', { className: 'actions' }, [wait, goOn]),
    ],
  );

  // Shows the offer. `answer` resolves 'go on', 'wait' (also Escape) or
  // 'closed' when close() took it away (the storage answered meanwhile).
  function offer() {
    let settle;
    const answer = new Promise((resolve) => {
      settle = (choice) => {
        wait.onclick = null;
        goOn.onclick = null;
        dialog.oncancel = null;
        dialog.onclose = null;
        if (dialog.open) dialog.close();
        resolve(choice);
      };
    });
    wait.onclick = () => settle('wait');
    goOn.onclick = () => settle('go on');
    dialog.oncancel = (event) => {
      event.preventDefault();
      settle('wait');
    };
    // A close event of an earlier offer finds this one open: not an answer.
    dialog.onclose = () => {
      if (!dialog.open) settle('wait');
    };
    if (!dialog.isConnected) document.body.append(dialog);
    dialog.showModal();
    goOn.focus();
    return { answer, close: () => settle('closed') };
  }

  return { offer, element: dialog };
}
