// Card: a box with its own background that holds further elements (never a
// card).
import { asArray, isObject, pickAllowed } from '../values.js';
import { readSpot } from '../options.js';
import { hasColouredOverlay, readBackground, readTextTone } from '../readers.js';

const PADDINGS = ['none', 'xsmall', 'small', 'medium', 'large'];
const RADII = ['none', 'soft', 'round'];

export const card = {
  type: 'card',
  title: 'Card',
  placed: true,
  options: { paddings: PADDINGS, radii: RADII },

  read: (p) => ({
    // A card never holds a card: such a child is not drawn.
    children: asArray(p.children).filter((c) => isObject(c) && c.type !== 'card'),
    padding: pickAllowed(p.padding, PADDINGS, 'medium'),
    radius: pickAllowed(p.radius, RADII, 'soft'),
    background: readBackground(p.background, true),
    textTone: readTextTone(p.textTone),
    toneManual: p.toneManual === true,
    place: readSpot(p.place, 'left top'),
  }),

  create: () => ({ children: [], padding: 'medium' }),

  formatVersion({ props: p }) {
    if (p.padding === 'none' || p.padding === 'xsmall') return 6;
    return hasColouredOverlay(p.background) ? 4 : 3;
  },
};
