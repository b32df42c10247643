// The fonts a website can use: their CSS families and fallbacks, the embedded
// faces, the site's heading and body fonts and a text element's own font.

import { FONTS, fontById } from '../model/options.js';
import { asObject } from '../model/values.js';
import { readFonts } from '../model/settings.js';
import { FONT_FACES } from '../fonts/faces.js';
import { FALLBACK_METRICS } from '../fonts/fallback-metrics.js';

export const SERIF_FALLBACK = 'Georgia, "Times New Roman", serif';
export const SANS_FALLBACK = 'Arial, "Helvetica Neue", sans-serif';

// The web address of the SIL Open Font License, written into the exported
// style sheet beside the names of the fonts it carries.
export const FONT_LICENCE_URL = 'https://openfontlicense.org';

// Fonts whose menu-bar name is drawn larger than the usual 1.3rem.
const NAV_NAME_SIZES = { cormorant: 1.6 };

// Embedded fonts that draw in a sans fallback although they offer headings only.
const SANS_HEADINGS = new Set(['oswald']);

// The catalogue in its fixed order, each font with its embedded family (''
// for Georgia), its fallback, its faces (normal first), the metric
// overrides of its fallback faces (upright 400 and 700) and its menu-bar name
// size in rem (0 when it has none).
export const FONT_CATALOGUE = FONTS.map((font) => {
  const faces = FONT_FACES.filter((face) => face.font === font.id);
  const sans = font.kind === 'sans' || SANS_HEADINGS.has(font.id);
  return {
    ...font,
    family: faces.length ? faces[0].family : '',
    fallback: sans ? SANS_FALLBACK : SERIF_FALLBACK,
    faces,
    fallbackMetrics: FALLBACK_METRICS.filter((metrics) => metrics.font === font.id),
    navNameSize: NAV_NAME_SIZES[font.id] || 0,
  };
});

// The family of a font's fallback faces: a local font resized to take the
// room of the embedded face, so that nothing moves when the face arrives.
export function fallbackFamily(font) {
  return `${font.family} Fallback`;
}

const BY_ID = new Map(FONT_CATALOGUE.map((font) => [font.id, font]));

export function catalogueFont(id) {
  return BY_ID.get(id) || null;
}

// `{heading, body}` font ids of the site.
export function siteFonts(settings) {
  return readFonts(asObject(settings).fonts);
}

// The CSS font-family value for a font id; Georgia and unknown ids give the
// serif fallback alone.
export function fontStack(id) {
  const font = BY_ID.get(id);
  if (!font || !font.family) return SERIF_FALLBACK;
  return `"${font.family}", "${fallbackFamily(font)}", ${font.fallback}`;
}

// Georgia and every font with an italic face; an unknown id counts as Georgia.
export function hasItalic(id) {
  const font = BY_ID.get(id);
  if (!font || !font.family) return true;
  return font.faces.some((face) => face.style === 'italic');
}

// What a rule that sets a font adds so a font without italics is never
// slanted by the browser.
export function fontSynthesis(id) {
  return hasItalic(id) ? '' : 'font-synthesis:weight;';
}

export function fontName(id) {
  const font = fontById(id);
  return font ? font.name : '';
}

// The font a read text element is drawn in, and its own font when that
// differs from the site's font for its role ('' otherwise): the second is
// the one that earns the element a `font-<id>` class.
export function textFonts(props, fonts) {
  const roleFont = props.variant === 'body' ? fonts.body : fonts.heading;
  const own = props.font || '';
  return { effective: own || roleFont, own: own && own !== roleFont ? own : '' };
}

// Stores the site fonts in `settings`: Georgia for both removes the key.
export function storeSiteFonts(settings, heading, body) {
  if (!settings || typeof settings !== 'object') return;
  const fonts = siteFonts({ fonts: { heading, body } });
  if (fonts.heading === 'georgia' && fonts.body === 'georgia') delete settings.fonts;
  else settings.fonts = fonts;
}

export const FONTS_NOTE = 'Fonts: SIL Open Font License 1.1. Georgia is on every computer already.';

// The sentence the fonts panel adds for a font without italics, or ''.
export function noItalicNote(id) {
  return hasItalic(id) ? '' : ` ${fontName(id)} has no italic, so slanted words in headings stay upright.`;
}
