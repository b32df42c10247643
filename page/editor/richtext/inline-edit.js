// Editing words straight on the canvas. A double click on a text or a button
// makes its words editable in place: every keystroke is stored at once
// without drawing the canvas again, so the node and its caret stay. The edit
// is one undo step, taken by its first change: an edit that changes nothing
// leaves no step behind and keeps the redo list. Words that are as they were
// drawn keep the stored text exactly as it was: the drawn form differs from
// the stored one (a heading shows a kept list as lines, `<b>` is drawn as
// `<strong>`), and only the person's own change may rewrite it.
import { editor } from '../state.js';
import { closeEditRun, runAction } from '../actions.js';
import { drawCanvas } from '../canvas/draw.js';
import { forgetCanvas } from '../../render/canvas.js';
import { findElement } from '../../model/walkers.js';
import { readElement } from '../../model/elements.js';
import { cleanRichText, panelDisplayForm } from '../../model/richtext.js';
import { restoreTextWords, setButtonWords, setTextWords } from '../../model/words.js';
import { storedButton } from '../../model/kinds/button.js';
import { enterMakesLineBreak } from './line-break.js';
import { dropActiveRichBox, focusBox, lastRangeIn, setActiveRichBox } from './rich-box.js';

// The editable node of a text element: its first heading, paragraph or box
// of lines and lists.
const TEXT_NODES = 'h1, h2, p, .qm-text-flow';

// Controls that act on the edited words without ending the edit when they
// take the focus: the rich bar and its colour pop-up.
export const RICH_TOOLS = '[data-rich-tools]';

function editableNode(box, type, buttonIndex) {
  if (type === 'text') return box.querySelector(TEXT_NODES);
  const button = box.querySelectorAll('.qm-btn')[buttonIndex];
  if (!button) return null;
  for (const icon of button.querySelectorAll('.qm-ico')) icon.remove();
  return button;
}

// Full editing for texts; plain text only for buttons, where the web view
// offers it.
function makeEditable(node, rich) {
  node.contentEditable = 'true';
  if (rich) return;
  try {
    node.contentEditable = 'plaintext-only';
  } catch {
    // This web view knows only full editing; the words are read as text.
  }
}

// The caret keeps the colour of the text's own words throughout: inside
// coloured words it would take their colour, which may vanish on the
// section's background (dark words on a dark band).
function keepCaretColour(node) {
  node.style.caretColor = getComputedStyle(node).color;
}

function caretToEnd(node) {
  const range = document.createRange();
  range.selectNodeContents(node);
  range.collapse(false);
  const selection = document.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
}

// A button's words: the node's text less one trailing line break.
function buttonWords(node) {
  return node.textContent.replace(/\n$/, '');
}

// The words of the edited node in the form they are stored in.
function nodeWords(node, rich) {
  return rich ? cleanRichText(node.innerHTML) : buttonWords(node);
}

// The stored words of the edited text or button as they are now.
function storedWords(state, elementId, rich, buttonIndex) {
  const props = findElement(state.project, state.currentPageId, elementId)?.element.props;
  return rich ? props?.text : storedButton(props, buttonIndex)?.text;
}

function pickedButtonIndex(state, elementId) {
  const picked = state.pickedButton;
  if (!picked || (picked.elementId !== undefined && picked.elementId !== elementId)) return 0;
  return picked.index;
}

// --- the panel's words field follows the canvas ------------------------------

function panelWordsField() {
  return document.querySelector('#propBody [data-field="text"]');
}

// After each keystroke: the panel's field, when it shows the edited element
// and does not have the focus, takes the stored words.
function followInPanel(edit, state) {
  if (state.selection?.kind !== 'element' || state.selection.id !== edit.elementId) return;
  const found = findElement(state.project, state.currentPageId, edit.elementId);
  const field = panelWordsField();
  if (!found || !field || field === document.activeElement) return;
  const props = readElement(found.element, Boolean(found.card)).props;
  if (edit.rich) {
    if (field.isContentEditable) field.innerHTML = panelDisplayForm(props.text, props.variant);
    return;
  }
  const words = props.buttons[edit.buttonIndex]?.text ?? '';
  if ('value' in field) field.value = words;
  const chip = document.querySelector(`#propBody .btn-pick[data-i="${edit.buttonIndex}"]`);
  if (chip) chip.textContent = words.trim() || `Button ${edit.buttonIndex + 1}`;
}

// --- starting, storing and finishing -----------------------------------------

function onInput() {
  runAction('writeInlineWords');
}

// Focus that leaves the node is looked at again a moment later: focus that
// came straight back, or went to the rich bar, keeps the edit open, and so
// does a dialog opened meanwhile until it closes. While a mouse button is
// down the look waits for its release, so the click that took the focus
// away lands on the canvas as drawn when it was pressed.
let pointerDown = false;

function onPointerDown() {
  pointerDown = true;
}

function onPointerUp() {
  pointerDown = false;
}

function onFocusOut() {
  const edit = editor.inlineEdit;
  if (edit) setTimeout(() => lookAtFocus(edit), 0);
}

function lookAgainAfter(target, events, edit) {
  const again = () => {
    for (const name of events) target.removeEventListener(name, again, true);
    setTimeout(() => lookAtFocus(edit), 0);
  };
  for (const name of events) target.addEventListener(name, again, true);
}

// Focus back in the node after a dialog: the caret goes back where it was
// (a press in the dialog took the selection away).
function keepCaretIn(node) {
  const selection = document.getSelection();
  if (selection.rangeCount && node.contains(selection.getRangeAt(0).commonAncestorContainer)) return;
  const range = lastRangeIn(node);
  if (range) focusBox(node, range);
  else caretToEnd(node);
}

function lookAtFocus(edit) {
  if (editor.inlineEdit !== edit) return;
  const focused = document.activeElement;
  if (focused && edit.node.contains(focused)) {
    keepCaretIn(edit.node);
    return;
  }
  if (focused?.closest?.(RICH_TOOLS)) return;
  const dialog = document.querySelector('dialog[open]');
  if (dialog) lookAgainAfter(dialog, ['close'], edit);
  else if (pointerDown) lookAgainAfter(document, ['pointerup', 'pointercancel'], edit);
  else runAction('finishInlineEdit');
}

const LISTENERS = [
  ['focusout', onFocusOut],
  ['pointerdown', onPointerDown],
  ['pointerup', onPointerUp],
  ['pointercancel', onPointerUp],
];

function startInlineEdit(state, { elementId, box }) {
  if (state.inlineEdit || state.previewMode || !box?.isConnected) return false;
  const type = findElement(state.project, state.currentPageId, elementId)?.element.type;
  if (type !== 'text' && type !== 'button') return false;
  const buttonIndex = type === 'button' ? pickedButtonIndex(state, elementId) : 0;
  const node = editableNode(box, type, buttonIndex);
  if (!node) return false;

  // The first change of the edit takes its undo step.
  closeEditRun();
  const rich = type === 'text';
  const edit = {
    elementId,
    node,
    kind: type,
    rich,
    buttonIndex,
    drawnWords: nodeWords(node, rich),
    storedWords: storedWords(state, elementId, rich, buttonIndex),
  };
  state.inlineEdit = edit;
  // The edit changes the drawn nodes by hand: the next drawing replaces them all.
  forgetCanvas(document.getElementById('canvas'));
  box.setAttribute('draggable', 'false');
  makeEditable(node, rich);
  keepCaretColour(node);
  node.addEventListener('input', onInput);
  if (rich) node.addEventListener('keydown', enterMakesLineBreak);
  pointerDown = false;
  for (const [name, listener] of LISTENERS) document.addEventListener(name, listener, true);
  node.focus({ preventScroll: true });
  caretToEnd(node);
  if (rich) setActiveRichBox(node, () => runAction('writeInlineWords'));
  return true;
}

// Stores the edited node's words. Answers whether the project changed.
function storeEditWords(project, state) {
  const edit = state.inlineEdit;
  if (!edit) return false;
  const pageId = state.currentPageId;
  const words = nodeWords(edit.node, edit.rich);
  if (words === edit.drawnWords) {
    return edit.rich
      ? restoreTextWords(project, pageId, edit.elementId, edit.storedWords)
      : setButtonWords(project, pageId, edit.elementId, edit.buttonIndex, edit.storedWords ?? '');
  }
  return edit.rich
    ? setTextWords(project, pageId, edit.elementId, words, { cleaned: true })
    : setButtonWords(project, pageId, edit.elementId, edit.buttonIndex, words);
}

// Ends the edit keeping its words: the final words are stored, the node is
// left and the canvas drawn again (also when the element is gone meanwhile).
function finishInlineEdit(state) {
  const edit = state.inlineEdit;
  if (!edit) return false;
  runAction('writeInlineWords');
  state.inlineEdit = null;
  for (const [name, listener] of LISTENERS) document.removeEventListener(name, listener, true);
  edit.node.removeEventListener('input', onInput);
  edit.node.removeEventListener('keydown', enterMakesLineBreak);
  edit.node.removeAttribute('contenteditable');
  edit.node.style.removeProperty('caret-color');
  dropActiveRichBox(edit.node);
  closeEditRun();
  drawCanvas();
  followInPanel(edit, state);
  return true;
}

export const inlineEditActions = [
  { name: 'editText', perform: (project, state, args) => startInlineEdit(state, args) },
  {
    name: 'writeInlineWords',
    step: 'run',
    keepsCanvas: true,
    local: true,
    perform(project, state) {
      const changed = storeEditWords(project, state);
      if (changed) followInPanel(state.inlineEdit, state);
      return changed;
    },
  },
  { name: 'finishInlineEdit', perform: (project, state) => finishInlineEdit(state) },
];
