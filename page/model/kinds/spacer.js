// Spacer: empty room of a fixed height across its row.
import { pickAllowed } from '../values.js';

const HEIGHTS = ['small', 'medium', 'large'];

export const spacer = {
  type: 'spacer',
  title: 'Spacer',
  // A spacer spans its columns from the left: it has no block place.
  placed: false,
  options: { heights: HEIGHTS },
  read: (p) => ({ height: pickAllowed(p.height, HEIGHTS, 'medium') }),
  create: () => ({ height: 'medium' }),
  formatVersion: () => 2,
};
