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
import { NEAR_BLACK, solidColour } from '../../lib/colour.js';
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
      command(name);
      break;
    case 'bullets':
    case 'numbers':
      if (variantOfBox() !== 'body') {
        showMessage(
          'Lists are for body text',
          'A heading holds no list. Set the Style to Body text, then press the list button again.',
        );
      } else command(name === 'bullets' ? 'insertUnorderedList' : 'insertOrderedList');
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

// The text nodes with words selected in `range`, in order (at most `most`).
function selectedTexts(range, most = 200) {
  const root = range.commonAncestorContainer;
  if (root.nodeType === Node.TEXT_NODE) return [root];
  const texts = [];
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node && texts.length < most; node = walker.nextNode()) {
    if (!range.intersectsNode(node)) continue;
    if (node === range.startContainer && range.startOffset >= node.length) continue;
    if (node === range.endContainer && range.endOffset === 0) continue;
    texts.push(node);
  }
  return texts;
}

const elementOf = (node) => (node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement);

// The bar's states where the selection is in `box`, read from the elements
// that hold the selected words: bold and italic as drawn (every selected word
// must be), the list the first word stands in, and the colour at the caret.
function statesAt(box, range) {
  const texts = range.collapsed ? [] : selectedTexts(range);
  const elements = texts.length ? texts.map(elementOf) : [elementOf(range.startContainer)];
  const styles = elements.map((element) => getComputedStyle(element));
  const list = elements[0].closest('ul, ol');
  const listName = list && box.contains(list) ? list.localName : '';
  return {
    bold: styles.every((style) => Number(style.fontWeight) >= 600),
    italic: styles.every((style) => style.fontStyle !== 'normal'),
    bullets: listName === 'ul',
    numbers: listName === 'ol',
    colour: solidColour(styles[0].color) || NEAR_BLACK,
  };
}

// The web view's own states, which also know the style set for the words
// about to be typed (after Ctrl+B at a caret, say).
function commandStates() {
  const states = { colour: colourAtCaret() };
  for (const [rich, command] of Object.entries(STATES)) states[rich] = document.queryCommandState(command);
  return states;
}

function showStates(states) {
  for (const bar of document.querySelectorAll('.richBar')) {
    for (const rich of Object.keys(STATES)) {
      const on = Boolean(states?.[rich]);
      const button = bar.querySelector(`[data-rich="${rich}"]`);
      if (button?.getAttribute('aria-pressed') === String(on)) continue;
      button?.setAttribute('aria-pressed', String(on));
      button?.classList.toggle('on', on);
    }
    bar.querySelector('.colorBar')?.style.setProperty('background', states ? states.colour : '');
  }
}

// The selection's range when it lies in the active box, else null.
function rangeInBox(box) {
  const selection = document.getSelection();
  if (!box || !selection?.rangeCount) return null;
  const range = selection.getRangeAt(0);
  return box.contains(range.commonAncestorContainer) ? range : null;
}

// Where the web view's own states were last read: they hold until the
// selection moves from there.
let exactAt = null;

// Brings the pressed states and the colour bar of every rich bar on screen
// up to date with the caret in the active box. `exact` (right after a
// command) asks the web view; otherwise the states are read from the words'
// elements, as the web view's queries take a long time for each keystroke.
function refreshBars(exact = false) {
  const box = activeRichBox();
  const range = rangeInBox(box);
  if (!range) {
    exactAt = null;
    showStates(null);
    return;
  }
  const at = [range.startContainer, range.startOffset, range.endContainer, range.endOffset];
  if (exact) exactAt = at;
  else if (exactAt?.every((item, i) => item === at[i])) return;
  else exactAt = null;
  showStates(exact ? commandStates() : statesAt(box, range));
}

// The bars follow the caret once a frame, and only while a bar is on screen,
// however many changes of the selection and the words a keystroke makes.
let refreshFrame = 0;
function refreshSoon() {
  if (refreshFrame) return;
  refreshFrame = requestAnimationFrame(() => {
    refreshFrame = 0;
    if (document.querySelector('.richBar')) refreshBars();
  });
}

// Runs an editing command on the active box and shows its result at once.
function command(name) {
  const done = runEditingCommand(name);
  refreshBars(true);
  return done;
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
  { name: 'boldWords', perform: () => command('bold') },
  { name: 'italicWords', perform: () => command('italic') },
  { name: 'underlineWords', perform: () => flashNote(UNDERLINE_NOTE) },
];

export function wireRichBar() {
  watchRichBox(refreshSoon);
}
