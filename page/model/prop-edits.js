// Writing the settings of one element or row in their shortest form: a value
// equal to its default removes its key. Each writer answers whether the
// project changed; a target that is gone, or no longer of the expected type
// (an undo in between), is left alone.
import { isObject, storeOrRemove, writeKey } from './values.js';
import { findElement, findRow } from './walkers.js';
import { readColSpan } from './elements.js';
import { text } from './kinds/text.js';

// The element `id` on the page (or the shared footer) with its walk, when it
// is still of `type`; its `props` are an object ready to write.
export function typedElement(project, pageId, id, type) {
  const found = findElement(project, pageId, id);
  if (!found || found.element.type !== type) return null;
  if (!isObject(found.element.props)) found.element.props = {};
  return found;
}

export function writeProp(project, pageId, { id, type }, key, value, defaultValue) {
  const found = typedElement(project, pageId, id, type);
  return found ? writeKey(found.element.props, key, value, defaultValue) : false;
}

// Where a top-level element sits in its row. Moving a block as wide as the
// row to the middle or the right makes it half as wide, so it can move.
export function placeInRow(element, place) {
  const changed = writeKey(element.props, 'blockPlace', place, 'left');
  if (changed && place !== 'left' && readColSpan(element) === 12) element.colSpan = 6;
  return changed;
}

export function setRowAlign(project, pageId, rowId, align) {
  const found = findRow(project, pageId, rowId);
  return found ? writeKey(found.row, 'align', align, 'middle') : false;
}

// The alignment a text starts with: centred in a hero section or for a
// heading, else left.
export function defaultTextAlign(variant, inHero) {
  return inHero || variant === 'heading' ? 'center' : 'left';
}

// A text's style. A text aligned as the old style's default takes the new
// style's default, and so does a justified text that stops being body text.
export function setTextVariant(props, variant, inHero) {
  const before = text.read(props);
  if (!writeKey(props, 'variant', variant, 'body')) return false;
  const keepsDefault = before.align === defaultTextAlign(before.variant, inHero);
  const losesJustify = before.align === 'justify' && variant !== 'body';
  if (keepsDefault || losesJustify) storeOrRemove(props, 'align', defaultTextAlign(variant, inHero), 'left');
  return true;
}
