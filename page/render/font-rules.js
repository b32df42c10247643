// The font rules of a site and the embedded faces it carries: only the
// fonts the site uses, and italic faces only where italic words need them.

import { asObject } from '../model/values.js';
import { readSettings } from '../model/settings.js';
import { buttonFontRule } from './buttons.js';
import { FONT_CATALOGUE, FONT_LICENCE_URL, fontStack, fontSynthesis, siteFonts } from './font-catalogue.js';
import { menuBarRules } from './menu-styles.js';
import { siteSurvey, withSiteSurvey } from './site-survey.js';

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
  const own = new Set(survey.texts.map((t) => t.own).filter(Boolean));
  for (const font of FONT_CATALOGUE) {
    if (own.has(font.id))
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
  for (const text of survey.texts) use(text.effective, text.italic);
  return used;
}

export function fontFace(face) {
  return (
    `@font-face{font-family:"${face.family}";src:url(data:font/woff2;base64,${face.data}) format("woff2");` +
    `font-weight:${face.weight[0]} ${face.weight[1]};font-style:${face.style};font-display:swap;}\n`
  );
}

// Every embedded face, for the editing canvas.
export function allFontFaces() {
  let out = '';
  for (const font of FONT_CATALOGUE) for (const face of font.faces) out += fontFace(face);
  return out;
}

export function fontStyleSheet(project) {
  return withSiteSurvey(project, () => fontStyleSheetOf(project));
}

function fontStyleSheetOf(project) {
  const used = usedFonts(project);
  const rules = fontRules(project);
  if (used.size === 0 && !rules) return '';
  let out = '';
  if (used.size > 0) {
    const names = FONT_CATALOGUE.filter((f) => used.has(f.id))
      .map((f) => f.name)
      .join(', ');
    out += `/* Fonts: ${names}. SIL Open Font License 1.1, ${FONT_LICENCE_URL} */\n`;
    for (const font of FONT_CATALOGUE) {
      if (!used.has(font.id)) continue;
      for (const face of font.faces) if (face.style === 'normal') out += fontFace(face);
      if (used.get(font.id)) for (const face of font.faces) if (face.style === 'italic') out += fontFace(face);
    }
  }
  return out + rules;
}
