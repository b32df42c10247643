// The element kinds and what every element shares: reading an element with
// its fallbacks and making a new one. Each kind's own facts (options, reader,
// factory, title, the format version it needs) sit in kinds/.
import { asObject, asString, makeId, pickAllowed } from './values.js';
import { BLOCK_PLACES } from './options.js';
import { text } from './kinds/text.js';
import { image } from './kinds/image.js';
import { button } from './kinds/button.js';
import { spacer } from './kinds/spacer.js';
import { social } from './kinds/social.js';
import { card } from './kinds/card.js';

// In the order the palette offers them.
export const ELEMENT_KINDS = [text, image, button, spacer, social, card];
export const ELEMENT_TYPES = ELEMENT_KINDS.map((kind) => kind.type);

// The kind of an element type, or null for a type there is none of.
export function kindOf(type) {
  return ELEMENT_KINDS.find((kind) => kind.type === type) ?? null;
}

export function readColSpan(element) {
  const span = asObject(element).colSpan;
  return Number.isInteger(span) && span >= 3 && span <= 12 ? span : 12;
}

// An element with every key read: `{id, type, colSpan, blockPlace, props}`.
// `type` is '' for a type that renders as nothing. In a card, children always
// span 12 columns and have no block place.
export function readElement(element, inCard = false) {
  const e = asObject(element);
  const kind = kindOf(e.type);
  const p = asObject(e.props);
  const placed = !inCard && kind?.placed !== false;
  return {
    id: asString(e.id),
    type: kind ? kind.type : '',
    colSpan: inCard ? 12 : readColSpan(e),
    blockPlace: placed ? pickAllowed(p.blockPlace, BLOCK_PLACES, 'left') : 'left',
    props: kind ? kind.read(p) : {},
  };
}

// A new element for the palette, or null for a type there is none of.
// `section` is the section it goes into.
export function newElement(type, section) {
  const kind = kindOf(type);
  return kind ? { id: makeId('el'), type, colSpan: 12, props: kind.create(section) } : null;
}
