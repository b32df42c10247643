// Social icons: the site's social addresses as a row of icons.
import { pickAllowed, readColour } from '../values.js';

const ALIGNS = ['left', 'center', 'right'];
const SIZES = ['small', 'medium', 'large', 'xlarge'];

export const social = {
  type: 'social',
  title: 'Social icons',
  placed: true,
  options: { aligns: ALIGNS, sizes: SIZES },
  read: (p) => ({
    align: pickAllowed(p.align, ALIGNS, 'center'),
    size: pickAllowed(p.size, SIZES, 'medium'),
    color: readColour(p.color),
  }),
  create: () => ({ align: 'center', size: 'medium' }),
  formatVersion: () => 6,
};
