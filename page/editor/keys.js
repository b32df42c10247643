// The keyboard shortcuts: one table of key to action (with the action's
// `args`), one handler on the whole page. `mod` is Ctrl, or the Command key
// on a Mac; `mod`, `shift` and `alt` must be as given (left out: either).
// Rows marked `anywhere` also work while the focus is in a text field or a
// dialog is open; the others leave such keys to the field or the dialog.
// `when(state)` narrows a row further.
// The first matching row wins: its key is taken from the browser, and its
// action runs once it exists (inline editing brings its own). A key that
// something on the page has already handled (the start screen's Escape,
// say) is left alone. Tooltips name the keys through `keyName`.
import { editor } from './state.js';
import { hasAction, runAction } from './actions.js';
import { anyDialogOpen } from './dialogs/messages.js';
import { activeRichBox } from './richtext/rich-box.js';

const selected =
  (...kinds) =>
  (state) =>
    kinds.includes(state.selection?.kind) && !state.previewMode;
const element = selected('element');
const movable = (state) => selected('element', 'row', 'section')(state) && state.inlineEdit === null;
const move = (key, direction) => ({
  key,
  mod: false,
  shift: false,
  alt: true,
  when: movable,
  action: 'moveSelection',
  args: { direction },
});
// An open dialog keeps its own Escape and Enter.
const editing = (state) => state.inlineEdit !== null && !anyDialogOpen();
const editingButton = (state) => editing(state) && state.inlineEdit.kind === 'button';
// Typing in rich words: the inline edit on the canvas or the panel's Words box.
const typingRich = () => {
  const box = activeRichBox();
  return Boolean(box) && box.contains(document.activeElement) && !anyDialogOpen();
};
const noDialog = () => !anyDialogOpen();
// Escape with no edit open goes back to the website's settings.
const somethingSelected = (state) =>
  state.selection !== null && state.inlineEdit === null && !state.previewMode && !anyDialogOpen();

export const KEYS = [
  { key: 's', mod: true, shift: false, alt: false, anywhere: true, action: 'save' },
  { key: 's', mod: true, shift: true, alt: false, anywhere: true, action: 'saveAs' },
  { key: 'o', mod: true, shift: false, alt: false, anywhere: true, when: noDialog, action: 'open' },
  { key: 'n', mod: true, shift: false, alt: false, anywhere: true, when: noDialog, action: 'newProject' },
  { key: 'b', mod: true, shift: false, alt: false, anywhere: true, when: typingRich, action: 'boldWords' },
  { key: 'i', mod: true, shift: false, alt: false, anywhere: true, when: typingRich, action: 'italicWords' },
  { key: 'u', mod: true, shift: false, alt: false, anywhere: true, when: typingRich, action: 'underlineWords' },
  { key: 'Escape', anywhere: true, when: editing, action: 'finishInlineEdit' },
  { key: 'Escape', mod: false, shift: false, alt: false, when: somethingSelected, action: 'selectNothing' },
  { key: 'Enter', anywhere: true, when: editingButton, action: 'finishInlineEdit' },
  { key: 'z', mod: true, shift: false, alt: false, action: 'undo' },
  { key: 'z', mod: true, shift: true, alt: false, action: 'redo' },
  { key: 'y', mod: true, shift: false, alt: false, action: 'redo' },
  { key: 'd', mod: true, shift: false, alt: false, when: element, action: 'duplicateElement' },
  { key: 'd', mod: true, shift: false, alt: false, when: selected('section'), action: 'duplicateSection' },
  { key: 'Delete', mod: false, alt: false, when: element, action: 'deleteElement' },
  { key: 'Backspace', mod: false, alt: false, when: element, action: 'deleteElement' },
  move('ArrowUp', 'up'),
  move('ArrowDown', 'down'),
  move('ArrowLeft', 'left'),
  move('ArrowRight', 'right'),
];

// Text inputs, text areas, list boxes and editable text keep their own keys.
export function focusKeepsKeys(node) {
  if (!(node instanceof Element)) return false;
  if (node.isContentEditable) return true;
  if (node.tagName === 'TEXTAREA' || node.tagName === 'SELECT') return true;
  if (node.tagName !== 'INPUT') return false;
  const type = (node.getAttribute('type') || 'text').toLowerCase();
  return !['button', 'checkbox', 'radio', 'range', 'color', 'file', 'submit', 'reset', 'image', 'hidden'].includes(
    type,
  );
}

const either = (wanted, actual) => wanted === undefined || wanted === actual;

const KEY_WORDS = { Delete: 'Delete', Backspace: 'Backspace', Escape: 'Esc' };

// The key of the first row that runs `action`, as a tooltip names it
// ("Ctrl+Shift+S"), or '' when no key runs it.
export function keyName(action) {
  const row = KEYS.find((r) => r.action === action);
  if (!row) return '';
  const key = KEY_WORDS[row.key] ?? (row.key.length === 1 ? row.key.toUpperCase() : row.key);
  return [row.mod && 'Ctrl', row.shift && 'Shift', row.alt && 'Alt', key].filter(Boolean).join('+');
}

function matches(row, key, event) {
  return (
    row.key === key &&
    either(row.mod, event.ctrlKey || event.metaKey) &&
    either(row.shift, event.shiftKey) &&
    either(row.alt, event.altKey)
  );
}

function onKeyDown(event) {
  // Some autofill sends key events without a key.
  if (typeof event.key !== 'string' || event.defaultPrevented) return;
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  for (const row of KEYS) {
    if (!matches(row, key, event)) continue;
    if (!row.anywhere && (focusKeepsKeys(document.activeElement) || focusKeepsKeys(event.target) || anyDialogOpen())) {
      return;
    }
    if (row.when && !row.when(editor)) continue;
    event.preventDefault();
    if (hasAction(row.action)) runAction(row.action, row.args);
    return;
  }
}

export function wireKeys() {
  document.addEventListener('keydown', onKeyDown);
}
