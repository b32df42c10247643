// Image: a picture with its alternative text, shape, corners and link.
import { asString, pickAllowed, readPicture } from '../values.js';
import { readSpot } from '../options.js';
import { readLinkOwner } from '../links.js';

const CORNERS = ['square', 'rounded', 'circle'];
const SHAPES = [
  { id: 'auto', name: 'Automatic' },
  { id: 'original', name: 'Original' },
  { id: 'square', name: 'Square' },
  { id: 'landscape', name: 'Landscape' },
  { id: 'wide', name: 'Wide' },
  { id: 'portrait', name: 'Portrait' },
];
const SHAPE_IDS = SHAPES.map((o) => o.id);
const FITS = ['cover', 'contain'];

// The corners and shape of stored image props, without reading the rest.
export function readImageShape(p) {
  const corners = pickAllowed(p.corners, CORNERS, 'rounded');
  return { corners, shape: corners === 'circle' ? 'auto' : pickAllowed(p.shape, SHAPE_IDS, 'auto') };
}

export const image = {
  type: 'image',
  title: 'Image',
  placed: true,
  options: { corners: CORNERS, shapes: SHAPES, fits: FITS },

  // A circle is always cropped to fill and has no shape of its own.
  read(p) {
    const { corners, shape } = readImageShape(p);
    return {
      src: readPicture(p.src),
      alt: asString(p.alt),
      fit: corners === 'circle' ? 'cover' : pickAllowed(p.fit, FITS, 'cover'),
      shape,
      corners,
      focal: readSpot(p.focal),
      ...readLinkOwner(p),
    };
  },

  create: () => ({ src: '', alt: '', fit: 'cover' }),

  formatVersion({ props: p }) {
    if (p.shape !== 'auto' || p.link.trim() !== '') return 6;
    return p.corners !== 'rounded' ? 5 : 2;
  },
};
