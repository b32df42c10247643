// The two ways the editor tells the person something: the message dialog
// (#msgDialog) for errors and hints, and the flash note for passing
// confirmations.
export const FLASH_NOTE_MS = 4000;

const byId = (id) => document.getElementById(id);
let flashTimer = null;

export function anyDialogOpen() {
  return document.querySelector('dialog[open]') !== null;
}

// `action` (optional), `{label, run}`, adds a button beside OK that runs
// `run` and closes the message.
let messageAction = null;

export function showMessage(title, body, action = null) {
  const dialog = byId('msgDialog');
  byId('msgTitle').textContent = title;
  byId('msgBody').textContent = body;
  messageAction = action;
  byId('msgAction').hidden = !action;
  byId('msgAction').textContent = action?.label ?? '';
  if (dialog.open) dialog.close();
  dialog.showModal();
  byId('msgOk').focus();
}

// Shows the message unless another dialog is open; answers whether it did.
export function showMessageIfFree(title, body) {
  if (anyDialogOpen()) return false;
  showMessage(title, body);
  return true;
}

export function flashNote(text) {
  const note = byId('flashNote');
  note.textContent = text;
  note.hidden = false;
  if (flashTimer !== null) clearTimeout(flashTimer);
  flashTimer = setTimeout(() => {
    flashTimer = null;
    note.hidden = true;
    note.textContent = '';
  }, FLASH_NOTE_MS);
}

export function wireMessages() {
  byId('msgOk').addEventListener('click', () => byId('msgDialog').close());
  byId('msgAction').addEventListener('click', () => {
    const run = messageAction?.run;
    byId('msgDialog').close();
    run?.();
  });
}
