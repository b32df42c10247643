// Button: one button, or a group of up to three, each with its own text,
// link, style and look.
import { asArray, asObject, asString, isObject, pickAllowed, readSolidColour } from '../values.js';
import { BUTTON_SHAPES, BUTTON_SIZES, OUTLINE_WIDTHS, readFontId } from '../options.js';
import { readLinkOwner } from '../links.js';

const STYLES = ['primary', 'secondary', 'link'];
const ALIGNS = ['left', 'center', 'right'];
const SHAPE_IDS = BUTTON_SHAPES.map((o) => o.id);
const SIZE_IDS = BUTTON_SIZES.map((o) => o.id);
const OUTLINE_IDS = OUTLINE_WIDTHS.map((o) => o.id);
// The buttons a group holds besides the element's own.
const MORE_BUTTONS = 2;

// A button's own look: only the keys holding valid ids or colours.
export function readLook(look) {
  const l = asObject(look);
  const out = {};
  const shape = pickAllowed(l.shape, SHAPE_IDS, '');
  const color = readSolidColour(l.color);
  const font = readFontId(l.font);
  const size = pickAllowed(l.size, SIZE_IDS, '');
  const outline = pickAllowed(l.outline, OUTLINE_IDS, '');
  if (shape) out.shape = shape;
  if (color) out.color = color;
  if (font) out.font = font;
  if (size) out.size = size;
  if (outline) out.outline = outline;
  return out;
}

function readOneButton(b) {
  return {
    text: asString(b.text),
    ...readLinkOwner(b),
    style: pickAllowed(b.style, STYLES, 'primary'),
    icon: b.icon !== false,
    look: readLook(b.look),
  };
}

// The stored object of the button at `index` of a group: the element's own
// props for the first, an entry of `more` for the others; null when absent.
export function storedButton(props, index) {
  if (!isObject(props) || !Number.isInteger(index) || index < 0) return null;
  if (index === 0) return props;
  return storedButtons(props)[index] ?? null;
}

// The stored buttons of a button element: its own, then at most two from `more`.
function storedButtons(props) {
  const p = asObject(props);
  return [p, ...asArray(p.more).filter(isObject).slice(0, MORE_BUTTONS)];
}

export function readButtons(props) {
  return storedButtons(props).map(readOneButton);
}

// The own fonts of the buttons' looks, without reading the rest.
export function buttonLookFonts(props) {
  const fonts = [];
  for (const b of storedButtons(props)) {
    const font = readFontId(asObject(b.look).font);
    if (font) fonts.push(font);
  }
  return fonts;
}

export const button = {
  type: 'button',
  title: 'Button',
  placed: true,
  options: { styles: STYLES, aligns: ALIGNS },

  read: (p) => ({
    buttons: readButtons(p),
    align: pickAllowed(p.align, ALIGNS, 'left'),
    phoneFull: p.phoneFull === true,
  }),

  create: () => ({ text: 'Click Here', link: '', style: 'primary', openInNewTab: false }),

  formatVersion({ props: p }) {
    const newer =
      p.buttons.length > 1 ||
      p.phoneFull ||
      p.buttons.some((b) => b.link.startsWith('page:') || b.style === 'link' || Object.keys(b.look).length > 0);
    return newer ? 6 : 2;
  },
};
