// The font rules of a site and the embedded faces it carries: only the
// fonts the site uses, and italic faces only where italic words need them.

import { asObject } from '../model/values.js';
import { readSettings } from '../model/settings.js';
import { buttonFontRule } from './buttons.js';
import {
  FONT_CATALOGUE,
  FONT_LICENCE_URL,
  fallbackFamily,
  fontStack,
  fontSynthesis,
  siteFonts,
} from './font-catalogue.js';
import { menuBarRules } from './menu-styles.js';
import { siteSurvey, withSiteSurvey } from './site-survey.js';
import { drawnFaces } from './drawn-faces.js';

function rawSettings(project) {
  return asObject(asObject(asObject(project).site).settings);
}

export function fontRules(project) {
  const raw = rawSettings(project);
  const fonts = siteFonts(raw);
  let out = '';
  if (fonts.body !== 'georgia') out += `.qm-site{font-family:${fontStack(fonts.body)};}\n`;
  if (fonts.heading !== fonts.body) {
    out += `.qm-el-text.variant-heading,.qm-el-text.variant-subheading,.qm-nav-name{font-family:${fontStack(fonts.heading)};${fontSynthesis(fonts.heading)}}\n`;
  }
  const survey = siteSurvey(project);
  for (const font of FONT_CATALOGUE) {
    if (survey.ownFonts.has(font.id))
      out += `.qm-el-text.font-${font.id}{font-family:${fontStack(font.id)};${fontSynthesis(font.id)}}\n`;
  }
  out += menuBarRules(project);
  if (survey.hasButton) out += buttonFontRule(raw);
  return out;
}

// Map from each font the site draws with (never Georgia) to whether its
// italic faces are needed.
export function usedFonts(project) {
  const raw = rawSettings(project);
  const settings = readSettings(raw);
  const fonts = settings.fonts;
  const used = new Map();
  const use = (id, italic = false) => {
    if (!id || id === 'georgia') return;
    used.set(id, used.get(id) === true || italic);
  };
  use(fonts.body);
  const nav = settings.nav;
  if (nav.enabled && settings.siteName.trim()) use(nav.nameFont || fonts.heading);
  if (nav.enabled && nav.linkFont) use(nav.linkFont);
  const survey = siteSurvey(project);
  if (survey.hasButton && buttonFontRule(raw)) use(settings.buttonFont);
  for (const font of survey.buttonFonts) use(font);
  for (const [font, italic] of survey.textFonts) use(font, italic);
  return used;
}

// The folder of an export's font files. A face's file name says its font,
// style and weights in lower case without blanks, the same in every export.
export const FONTS_FOLDER = 'fonts/';

export function fontFilePath(face) {
  return `${FONTS_FOLDER}${face.file}`;
}

// A face's address inside the style sheet itself, for documents shown with
// no files beside them (the canvas, the preview, the readability check).
export function embeddedFontAddress(face) {
  return `data:font/woff2;base64,${face.data}`;
}

export function fontFace(face, address = embeddedFontAddress(face)) {
  return (
    `@font-face{font-family:"${face.family}";src:url(${address}) format("woff2");` +
    `font-weight:${face.weight[0]} ${face.weight[1]};font-style:${face.style};font-display:swap;}\n`
  );
}

// The local fonts a fallback face is made from, by kind and weight: Arial
// and Times New Roman under the names Windows, macOS and Linux know them by,
// with the Linux fonts of the same widths.
const FALLBACK_LOCAL = {
  sans: {
    400: ['Arial', 'ArialMT', 'Liberation Sans', 'Arimo', 'Nimbus Sans', 'NimbusSans-Regular'],
    700: ['Arial Bold', 'Arial-BoldMT', 'Liberation Sans Bold', 'Arimo Bold', 'Nimbus Sans Bold', 'NimbusSans-Bold'],
  },
  serif: {
    400: ['Times New Roman', 'TimesNewRomanPSMT', 'Liberation Serif', 'Tinos', 'Nimbus Roman', 'NimbusRoman-Regular'],
    700: [
      'Times New Roman Bold',
      'TimesNewRomanPS-BoldMT',
      'Liberation Serif Bold',
      'Tinos Bold',
      'Nimbus Roman Bold',
      'NimbusRoman-Bold',
    ],
  },
};

// The weights each fallback face stands in for.
const FALLBACK_WEIGHTS = { 400: '100 500', 700: '600 900' };

// The characters the embedded faces carry: other characters (Greek, Cyrillic)
// go on to the plain fallback fonts as they would without the fallback faces.
const FACE_CHARACTERS =
  'U+20-7E,U+A0-17F,U+218-21B,U+2013-2014,U+2018-201A,U+201C-201E,U+2022,U+2026,U+2039-203A,U+20AC,U+2122';

// The fallback faces of a font: the local font, resized and given the
// embedded face's ascent, descent and line gap, so that text drawn in it
// while the face loads takes the room the face will take.
export function fallbackFaces(font) {
  let out = '';
  for (const m of font.fallbackMetrics) {
    const local = FALLBACK_LOCAL[m.fallback][m.weight].map((name) => `local("${name}")`).join(',');
    out +=
      `@font-face{font-family:"${fallbackFamily(font)}";src:${local};font-weight:${FALLBACK_WEIGHTS[m.weight]};` +
      `size-adjust:${m.sizeAdjust}%;ascent-override:${m.ascent}%;descent-override:${m.descent}%;` +
      `line-gap-override:${m.lineGap}%;unicode-range:${FACE_CHARACTERS};}\n`;
  }
  return out;
}

// Every embedded face and fallback face, for the editing canvas.
export function allFontFaces() {
  let out = '';
  for (const font of FONT_CATALOGUE) for (const face of font.faces) out += fontFace(face);
  for (const font of FONT_CATALOGUE) out += fallbackFaces(font);
  return out;
}

// The embedded faces a site carries, in catalogue order: every normal face
// of each used font, and its italic faces where italic words need them.
export function usedFontFaces(project) {
  return withSiteSurvey(project, () => facesOf(usedFonts(project)));
}

function facesOf(used) {
  const faces = [];
  for (const font of FONT_CATALOGUE) {
    if (!used.has(font.id)) continue;
    for (const face of font.faces) if (face.style === 'normal') faces.push(face);
    if (used.get(font.id)) for (const face of font.faces) if (face.style === 'italic') faces.push(face);
  }
  return faces;
}

// The site's font rules with the faces it uses, each face's source given by
// `fontAddress(face)`: inside the sheet by default, a file path for an export.
export function fontStyleSheet(project, fontAddress = embeddedFontAddress) {
  return withSiteSurvey(project, () => fontStyleSheetOf(project, fontAddress));
}

function fontStyleSheetOf(project, fontAddress) {
  const used = usedFonts(project);
  const rules = fontRules(project);
  if (used.size === 0 && !rules) return '';
  let out = '';
  if (used.size > 0) {
    const names = FONT_CATALOGUE.filter((f) => used.has(f.id))
      .map((f) => f.name)
      .join(', ');
    out += `/* Fonts: ${names}. SIL Open Font License 1.1, ${FONT_LICENCE_URL} */\n`;
    for (const face of facesOf(used)) out += fontFace(face, fontAddress(face));
    for (const font of FONT_CATALOGUE) if (used.has(font.id)) out += fallbackFaces(font);
  }
  return out + rules;
}

// The faces a page asks for first, before its style sheet has arrived: the
// first two faces its words are drawn in, from the top of the page, so the
// words of the first screen are drawn in their own faces soonest.
export const PRELOADED_FACES = 2;

export function preloadFaces(project, page) {
  return withSiteSurvey(project, () => drawnFaces(project, page).slice(0, PRELOADED_FACES));
}
