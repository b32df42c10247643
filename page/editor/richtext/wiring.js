// Rich text in the editor: the actions of inline editing, and the page-wide
// listeners (the selection, pasting, the rich bar).
import { inlineEditActions } from './inline-edit.js';
import { wireRichBox } from './rich-box.js';
import { richKeyActions, wireRichBar } from './rich-bar.js';
import { wirePaste } from './paste.js';

export const richTextActions = [...inlineEditActions, ...richKeyActions];

export function wireRichText() {
  wireRichBox();
  wireRichBar();
  wirePaste();
}
