// The rich bar: bold, italic, colour of words, link, unlink and the two
// lists, acting on the active rich box (the words edited on the canvas or in
// the panel's Words box). Pressing a bar button keeps the focus and the
// selection in the box; the pressed states follow the caret.
import { el } from '../../lib/dom.js';
import { findElement } from '../../model/walkers.js';
import { readElement } from '../../model/elements.js';
import { editor } from '../state.js';
import { hasAction, runAction } from '../actions.js';
import { flashNote, showMessage } from '../dialogs/messages.js';
import { keyName } from '../keys.js';
import { activeRichBox, lastRangeIn, runEditingCommand, selectedRange, watchRichBox } from './rich-box.js';
import { closeColourPop, colourAtCaret, openColourPop } from './word-colour.js';
import { rememberLinkWords } from './link-words.js';

const svg = (path) => {
  const icon = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
  icon.setAttribute('viewBox', '0 0 16 16');
  icon.setAttribute('aria-hidden', 'true');
  icon.innerHTML = path;
  return icon;
};

const BULLETS_ICON =
  '<circle cx="2.5" cy="4" r="1.5"/><circle cx="2.5" cy="12" r="1.5"/><rect x="6" y="3" width="9" height="2"/><rect x="6" y="11" width="9" height="2"/>';
// The digits are drawn, not written, so the button's only text is its name.
const NUMBERS_ICON =
  '<path d="M1.2 2.4 2.6 1.2V6.8M1.2 6.8h2.8M0.8 9.8q1.6-1.6 3 0 0.6 1-3 4.4H4" fill="none" stroke="currentColor" stroke-width="1.1"/><rect x="6" y="3" width="9" height="2"/><rect x="6" y="11" width="9" height="2"/>';

// The bar's buttons in order; `label` names a button shown by a sign only,
// `action` the editor action its key runs (named in the tooltip).
const BUTTONS = [
  {
    rich: 'bold',
    title: 'Bold',
    label: 'Bold',
    action: 'boldWords',
    content: () => el('b', { text: 'B', 'aria-hidden': 'true' }),
  },
  {
    rich: 'italic',
    title: 'Italic',
    label: 'Italic',
    action: 'italicWords',
    content: () => el('i', { text: 'I', 'aria-hidden': 'true' }),
  },
  {
    rich: 'color',
    title: 'Color the selected words',
    label: 'Color the selected words',
    content: () => [
      el('span', { className: 'colorA', text: 'A', 'aria-hidden': 'true' }),
      el('span', { className: 'colorBar' }),
    ],
  },
  { rich: 'link', title: 'Add a link', content: () => 'Link' },
  { rich: 'unlink', title: 'Remove the link', content: () => 'Unlink' },
  null,
  { rich: 'bullets', title: 'Bulleted list', label: 'Bulleted list', content: () => svg(BULLETS_ICON) },
  { rich: 'numbers', title: 'Numbered list', label: 'Numbered list', content: () => svg(NUMBERS_ICON) },
];

// The states a button shows as pressed, by the web view's command names.
const STATES = { bold: 'bold', italic: 'italic', bullets: 'insertUnorderedList', numbers: 'insertOrderedList' };

// The variant of the text whose words are in the active box.
function variantOfBox() {
  const id = editor.inlineEdit?.node === activeRichBox() ? editor.inlineEdit.elementId : editor.selection?.id;
  const found = id ? findElement(editor.project, editor.currentPageId, id) : null;
  return found ? readElement(found.element, Boolean(found.card)).props.variant : 'body';
}

function wordsToAct(box) {
  const range = selectedRange(box) ?? lastRangeIn(box);
  return range && !range.collapsed ? range : null;
}

function act(name, bar) {
  const box = activeRichBox();
  if (!box) return;
  const pop = bar.closest('[data-rich-field]')?.querySelector('.colorPop');
  if (name !== 'color') closeColourPop(pop);
  switch (name) {
    case 'bold':
    case 'italic':
    case 'unlink':
      runEditingCommand(name);
      break;
    case 'bullets':
    case 'numbers':
      if (variantOfBox() !== 'body') {
        showMessage(
          'Lists are for body text',
          'A heading holds no list. Set the Style to Body text, then press the list button again.',
        );
      } else runEditingCommand(name === 'bullets' ? 'insertUnorderedList' : 'insertOrderedList');
      break;
    case 'color':
      if (pop && !pop.hidden) closeColourPop(pop);
      else if (!pop || !openColourPop(pop)) {
        showMessage('Select some words first', 'Highlight the words you want to color, then press the A.');
      }
      break;
    case 'link': {
      const range = wordsToAct(box);
      if (!range) {
        showMessage('Select some words first', 'Highlight the words you want to turn into a link, then press Link.');
        break;
      }
      rememberLinkWords(box, range);
      if (hasAction('openLinkDialog')) runAction('openLinkDialog', { mode: 'add' });
      break;
    }
    default:
  }
}

// Brings the pressed states and the colour bar of every rich bar on screen
// up to date with the caret in the active box.
function refreshBars() {
  const box = activeRichBox();
  const selection = document.getSelection();
  const inBox = Boolean(box && selection?.rangeCount && box.contains(selection.getRangeAt(0).commonAncestorContainer));
  for (const bar of document.querySelectorAll('.richBar')) {
    for (const [rich, command] of Object.entries(STATES)) {
      const on = inBox && document.queryCommandState(command);
      const button = bar.querySelector(`[data-rich="${rich}"]`);
      button?.setAttribute('aria-pressed', String(on));
      button?.classList.toggle('on', on);
    }
    bar.querySelector('.colorBar')?.style.setProperty('background', inBox ? colourAtCaret() : '');
  }
}

// "Bold (Ctrl+B)": the tooltip names the key that does the same.
function tooltip(button) {
  const key = button.action ? keyName(button.action) : '';
  return key ? `${button.title} (${key})` : button.title;
}

export function richBar() {
  const children = BUTTONS.map((b) =>
    b
      ? el(
          'button',
          {
            type: 'button',
            'data-rich': b.rich,
            title: tooltip(b),
            'aria-label': b.label,
            'aria-keyshortcuts': b.action ? keyName(b.action).replace('Ctrl', 'Control') || null : null,
            'aria-pressed': b.rich in STATES ? 'false' : null,
            'aria-haspopup': b.rich === 'color' ? 'true' : null,
            'aria-expanded': b.rich === 'color' ? 'false' : null,
          },
          b.content(),
        )
      : el('span', { className: 'richBreak' }),
  );
  const bar = el(
    'div',
    { className: 'richBar', role: 'group', 'aria-label': 'Format the words', 'data-rich-tools': '' },
    children,
  );
  // A press keeps the focus and the selection in the box.
  bar.addEventListener('mousedown', (event) => {
    if (event.target.closest('[data-rich]')) event.preventDefault();
  });
  bar.addEventListener('click', (event) => {
    const button = event.target.closest('[data-rich]');
    if (button) act(button.dataset.rich, bar);
  });
  return bar;
}

// The keys of the words being typed (Ctrl+B, Ctrl+I, Ctrl+U), the editor's
// own rather than the web view's, so they act alike in every web view and
// store their result as the bar's buttons do. Underlined words would read as
// links on a website, so the stored words have no underline: Ctrl+U says so
// instead of drawing an underline that the stored words would drop.
export const UNDERLINE_NOTE = "Websites keep underlines for links, so words can't be underlined. Try Bold or Italic.";

export const richKeyActions = [
  { name: 'boldWords', perform: () => runEditingCommand('bold') },
  { name: 'italicWords', perform: () => runEditingCommand('italic') },
  { name: 'underlineWords', perform: () => flashNote(UNDERLINE_NOTE) },
];

export function wireRichBar() {
  watchRichBox(refreshBars);
}
