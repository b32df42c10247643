// Pasting into any editable box (the canvas's inline edit, the panel's Words
// box) inserts the clipboard's plain words only, at the caret: formatting
// from outside never arrives. The web view's own commands insert them, so
// its undo inside the box covers the paste; lines become line breaks in one
// command, because the web view makes a paragraph of each line one by one.
// A very large paste goes into the box in one piece instead, which keeps
// the editor responsive; a paste longer than a website text can sensibly be
// is cut at the end of a word, and a note says so (the web view lays out
// and the cleaner reads every stored character after each keystroke).
import { plainToRichText } from '../../model/values.js';
import { flashNote } from '../dialogs/messages.js';

export const LONGEST_PASTE = 100_000;
export const CUT_PASTE_NOTE =
  'That was a very long paste: only its first 100,000 characters went in, so the editor stays quick. Paste the rest into another text.';

// The words of a paste up to `limit` characters, cut after the last space
// or line break near the limit (never inside a character).
export function cutPaste(words, limit = LONGEST_PASTE) {
  if (words.length <= limit) return words;
  let end = limit;
  if (/[\uD800-\uDBFF]/.test(words[end - 1])) end -= 1;
  const lastSpace = Math.max(words.lastIndexOf(' ', end - 1), words.lastIndexOf('\n', end - 1));
  if (lastSpace > end - 1000) end = lastSpace;
  return words.slice(0, end);
}

// Larger pastes are inserted in one piece, outside the web view's commands.
export const LARGE_PASTE = 64 * 1024;

function insertInOnePiece(box, words) {
  const selection = document.getSelection();
  if (!selection?.rangeCount) return;
  const range = selection.getRangeAt(0);
  range.deleteContents();
  const piece = document.createDocumentFragment();
  words.split(/\r?\n/).forEach((line, i) => {
    if (i > 0) piece.append(document.createElement('br'));
    if (line) piece.append(line);
  });
  const last = piece.lastChild;
  range.insertNode(piece);
  if (last) {
    range.setStartAfter(last);
    range.collapse(true);
    selection.removeAllRanges();
    selection.addRange(range);
  }
  box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }));
}

function onPaste(event) {
  const target = event.target instanceof Element ? event.target : event.target?.parentElement;
  if (!target?.isContentEditable) return;
  event.preventDefault();
  const pasted = event.clipboardData?.getData('text/plain') ?? '';
  if (!pasted) return;
  const words = cutPaste(pasted);
  const plainOnly = target.contentEditable === 'plaintext-only';
  if (plainOnly || (!/[\r\n]/.test(words) && words.length <= LARGE_PASTE)) {
    document.execCommand('insertText', false, words);
  } else if (words.length <= LARGE_PASTE) {
    document.execCommand('insertHTML', false, plainToRichText(words));
  } else {
    insertInOnePiece(target.closest('[contenteditable]'), words);
  }
  if (words !== pasted) flashNote(CUT_PASTE_NOTE);
}

export function wirePaste() {
  document.addEventListener('paste', onPaste);
}
