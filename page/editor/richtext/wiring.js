// Rich text in the editor: the actions of inline editing and of the Words
// box, and the page-wide listeners (the selection, pasting, the rich bar).
import { inlineEditActions } from './inline-edit.js';
import { wordsActions } from './words-box.js';
import { wireRichBox } from './rich-box.js';
import { wireRichBar } from './rich-bar.js';
import { wirePaste } from './paste.js';

export const richTextActions = [...inlineEditActions, ...wordsActions];

export function wireRichText() {
  wireRichBox();
  wireRichBar();
  wirePaste();
}
