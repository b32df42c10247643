// Writing the words of texts and buttons. A text's words are stored rich
// text and always pass the cleaner; a button's words are plain. Each write
// answers whether the project changed.
import { findElement } from './walkers.js';
import { asString, isObject, storeOrRemove } from './values.js';
import { cleanRichText } from './richtext.js';
import { storedButton } from './kinds/button.js';

// Empty words are stored as no words at all.
function storeWords(owner, text) {
  const unchanged = text === '' ? !('text' in owner) : owner.text === text;
  if (unchanged) return false;
  storeOrRemove(owner, 'text', text, '');
  return true;
}

function elementOfType(project, pageId, id, type) {
  const element = findElement(project, pageId, id)?.element;
  if (!element || element.type !== type) return null;
  if (!isObject(element.props)) element.props = {};
  return element;
}

// `cleaned: true` says the words have passed the cleaner already.
export function setTextWords(project, pageId, id, html, { cleaned = false } = {}) {
  const element = elementOfType(project, pageId, id, 'text');
  if (!element) return false;
  const text = cleaned ? html : cleanRichText(html);
  return storeWords(element.props, text);
}

export function setButtonWords(project, pageId, id, index, words) {
  const element = elementOfType(project, pageId, id, 'button');
  const button = element && storedButton(element.props, index);
  if (!button) return false;
  return storeWords(button, asString(words));
}

// Puts a text's stored words back exactly as they were (`stored`, undefined
// for none): an edit whose words came back to what it began with leaves the
// stored text as it was, markup the cleaner would rewrite included.
export function restoreTextWords(project, pageId, id, stored) {
  const element = elementOfType(project, pageId, id, 'text');
  if (!element) return false;
  if (stored === undefined) {
    if (!('text' in element.props)) return false;
    delete element.props.text;
    return true;
  }
  if (element.props.text === stored) return false;
  element.props.text = stored;
  return true;
}
