// Colour values: reading typed or stored colours into one canonical form,
// WCAG 2 contrast, and the choice between white and the site's near-black ink.
// Stateless; every function accepts any value and never throws.

export const NEAR_BLACK = '#2b2924';
export const WHITE = '#ffffff';

const HEX_FORM = /^#([0-9a-f]{3}|[0-9a-f]{4}|[0-9a-f]{6}|[0-9a-f]{8})$/;
const LOOSE_HEX = /^#[0-9a-f]{3,8}$/i;
const NUM = '(\\d{1,3})';
const SEP = '(?:\\s*,\\s*|\\s+)';
const RGB_FORM = new RegExp(`^rgba?\\(\\s*${NUM}${SEP}${NUM}${SEP}${NUM}\\s*(?:[,/]\\s*(\\d*\\.?\\d+)(%)?\\s*)?\\)$`);

function hex2(n) {
  return n.toString(16).padStart(2, '0');
}

// The eight-bit alpha pair for an opacity from 0 to 1: '' when opaque,
// null when it rounds to fully transparent.
function alphaPair(alpha) {
  const byte = Math.round(255 * alpha);
  if (byte <= 0) return null;
  return byte >= 255 ? '' : hex2(byte);
}

// Lower-case `#rrggbb`, `#rrggbbaa` when partly transparent, or '' when the
// text is not a readable colour or is fully transparent.
export function normaliseColour(text) {
  if (typeof text !== 'string') return '';
  const t = text.trim().toLowerCase();
  const hex = HEX_FORM.exec(t);
  if (hex) {
    let digits = hex[1];
    if (digits.length <= 4) digits = [...digits].map((d) => d + d).join('');
    if (digits.length === 6) return `#${digits}`;
    const pair = alphaPair(parseInt(digits.slice(6), 16) / 255);
    return pair === null ? '' : `#${digits.slice(0, 6)}${pair}`;
  }
  const rgb = RGB_FORM.exec(t);
  if (!rgb) return '';
  const channels = [rgb[1], rgb[2], rgb[3]].map(Number);
  if (channels.some((c) => c > 255)) return '';
  let alpha = rgb[4] === undefined ? 1 : Number(rgb[4]);
  if (rgb[5]) alpha /= 100;
  if (!(alpha > 0)) return '';
  const pair = alphaPair(Math.min(alpha, 1));
  if (pair === null) return '';
  return `#${channels.map(hex2).join('')}${pair}`;
}

// A colour used as one solid fill: the normalised colour without its alpha.
export function solidColour(text) {
  return normaliseColour(text).slice(0, 7);
}

// True for `#` and 3 to 8 hex digits: the check for colour fields that are
// validated but stored as typed (the accent, background values).
export function isHexColour(text) {
  return typeof text === 'string' && LOOSE_HEX.test(text);
}

// [r, g, b] from the first six hex digits of a colour (short forms expanded);
// anything unreadable counts as white.
export function colourChannels(colour) {
  let digits = '';
  if (isHexColour(colour)) {
    digits = colour.slice(1).toLowerCase();
    if (digits.length <= 4) digits = [...digits].map((d) => d + d).join('');
  } else {
    digits = normaliseColour(colour).slice(1);
  }
  if (digits.length < 6) return [255, 255, 255];
  return [0, 2, 4].map((i) => parseInt(digits.slice(i, i + 2), 16));
}

function linear(channel) {
  const c = channel / 255;
  return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

export function relativeLuminance(r, g, b) {
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

export function contrastRatio(l1, l2) {
  const lighter = Math.max(l1, l2);
  const darker = Math.min(l1, l2);
  return (lighter + 0.05) / (darker + 0.05);
}

export function luminanceOf(colour) {
  return relativeLuminance(...colourChannels(colour));
}

// WCAG 2 contrast ratio of two colours, from 1 to 21.
export function colourContrast(a, b) {
  return contrastRatio(luminanceOf(a), luminanceOf(b));
}

// Perceived brightness (299 R + 587 G + 114 B) / 1000, from 0 to 255.
export function brightnessOf(colour) {
  const [r, g, b] = colourChannels(colour);
  return (299 * r + 587 * g + 114 * b) / 1000;
}

export function prefersWhiteText(colour) {
  return colourContrast(WHITE, colour) > colourContrast(NEAR_BLACK, colour);
}

export function inkFor(fill) {
  return prefersWhiteText(fill) ? WHITE : NEAR_BLACK;
}
