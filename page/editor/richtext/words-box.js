// The "Words" field of a text's panel: the rich bar, the colour pop-up and
// the Words box, an editable box showing the text in its panel form. Typing
// in the box stores the cleaned words and draws the canvas on every input;
// Enter makes a line break, except in a list, where it makes a new item.
import { el } from '../../lib/dom.js';
import { panelDisplayForm } from '../../model/richtext.js';
import { findElement } from '../../model/walkers.js';
import { readElement } from '../../model/elements.js';
import { setTextWords } from '../../model/words.js';
import { runAction } from '../actions.js';
import { setActiveRichBox } from './rich-box.js';
import { richBar } from './rich-bar.js';
import { colourPop } from './word-colour.js';

export const WORDS_NOTE = 'Select some words, then use the buttons. You can also edit straight on the page.';

let lastId = 0;

function onEnter(event) {
  if (event.key !== 'Enter' || event.shiftKey || event.isComposing) return;
  const box = event.currentTarget;
  const at = document.getSelection()?.anchorNode;
  const item = (at?.nodeType === 1 ? at : at?.parentElement)?.closest('li');
  if (item && box.contains(item)) return;
  event.preventDefault();
  document.execCommand('insertLineBreak');
}

// The Words box of the text `elementId` holding `text` in the variant's form.
export function wordsBox(elementId, text, variant, labelId) {
  const box = el('div', {
    className: `richBox rich-${variant}`,
    contenteditable: 'true',
    role: 'textbox',
    'aria-multiline': 'true',
    'aria-labelledby': labelId,
    spellcheck: 'true',
    'data-field': 'text',
  });
  box.innerHTML = panelDisplayForm(text, variant);
  box.addEventListener('focus', () => setActiveRichBox(box));
  box.addEventListener('input', () => runAction('writeTextWords', { elementId, html: box.innerHTML }));
  box.addEventListener('keydown', onEnter);
  return box;
}

// The whole field: label, rich bar, colour pop-up, Words box and note.
export function wordsField(elementId, text, variant) {
  lastId += 1;
  const labelId = `wordsLabel-${lastId}`;
  return el('div', { className: 'field richField', 'data-rich-field': '' }, [
    el('span', { className: 'fieldLabel', id: labelId, text: 'Words' }),
    richBar(),
    colourPop(),
    wordsBox(elementId, text, variant, labelId),
    el('p', { className: 'slotNote', text: WORDS_NOTE }),
  ]);
}

// The panel of a selected text: its Words field (the text's other settings
// join it in the element panels).
export function textWordsPanel(state) {
  const found =
    state.selection?.kind === 'element' && findElement(state.project, state.currentPageId, state.selection.id);
  if (!found || found.element.type !== 'text') return null;
  const { text, variant } = readElement(found.element, Boolean(found.card)).props;
  return wordsField(found.element.id, text, variant);
}

export const wordsActions = [
  {
    name: 'writeTextWords',
    step: 'run',
    perform: (project, state, { elementId, html }) => setTextWords(project, state.currentPageId, elementId, html),
  },
];
