// The panel of a selected text. For now it holds the Words box; the text's
// other settings join it here.
import { findElement } from '../../../model/walkers.js';
import { readElement } from '../../../model/elements.js';
import { setTextWords } from '../../../model/words.js';
import { wordsBox } from '../controls/words-box.js';

// The selected element when it is a text, with its props as read.
function selectedText(project, state) {
  if (state.selection?.kind !== 'element') return null;
  const found = findElement(project, state.currentPageId, state.selection.id);
  if (!found || found.element.type !== 'text') return null;
  return { id: found.element.id, props: readElement(found.element, Boolean(found.card)).props };
}

// The selected text's words: stored rich text, cleaned on every write.
export const textWords = {
  name: 'text',
  read: (project, state) => selectedText(project, state)?.props.text ?? '',
  write: (project, state, html) => {
    const text = selectedText(project, state);
    return Boolean(text) && setTextWords(project, state.currentPageId, text.id, html);
  },
};

export function textPanel(state) {
  const text = selectedText(state.project, state);
  if (!text) return null;
  return [wordsBox(textWords, { variant: text.props.variant })];
}
