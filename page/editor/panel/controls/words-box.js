// The "Words" box of a text: the rich bar, the colour pop-up and an editable
// box showing the words in the panel form of the text's variant. Typing
// follows the undo rules of a typing control: the run opens on focus and its
// step is taken by the first change; the canvas follows every input. The
// rich bar's commands store the box's words through the same binding.
// Enter makes a line break, except in a list, where it makes a new item.
import { el } from '../../../lib/dom.js';
import { panelDisplayForm } from '../../../model/richtext.js';
import { setActiveRichBox } from '../../richtext/rich-box.js';
import { richBar } from '../../richtext/rich-bar.js';
import { colourPop } from '../../richtext/word-colour.js';
import { enterMakesLineBreak } from '../../richtext/line-break.js';
import { note } from './note.js';
import { controlId, currentValue, typeValue, wireTyping } from './edit-rules.js';

export const WORDS_NOTE = 'Select some words, then use the buttons. You can also edit straight on the page.';

// `binding` reads and writes the stored rich text; `variant` ('heading',
// 'subheading' or 'body') sets the box's form and weight.
export function wordsBox(binding, { label = 'Words', variant = 'body', notes = [note(WORDS_NOTE)] } = {}) {
  const labelId = controlId();
  const box = el('div', {
    className: `richBox rich-${variant}`,
    contenteditable: 'true',
    role: 'textbox',
    'aria-multiline': 'true',
    'aria-labelledby': labelId,
    spellcheck: 'true',
    'data-field': binding.name,
  });
  box.innerHTML = panelDisplayForm(currentValue(binding), variant);
  wireTyping(box, binding, (node) => node.innerHTML);
  box.addEventListener('focus', () => setActiveRichBox(box, () => typeValue(binding, box.innerHTML)));
  box.addEventListener('keydown', enterMakesLineBreak);
  return el('div', { className: 'field richField', 'data-rich-field': '' }, [
    el('span', { className: 'fieldLabel', id: labelId, text: label }),
    richBar(),
    colourPop(),
    box,
    ...[].concat(notes),
  ]);
}
