// The embedded faces the words of one page are drawn in, in the order the
// page first draws them: the menu bar, then the sections from the top, then
// the shared footer. Each word is drawn in its font at the weight and in the
// style the site sheet gives it: headings and subheadings are `h1` and `h2`,
// so bold (700); body text is regular (400); bold words are one step bolder,
// words set back to normal weight regular, italic words italic.

import { asObject, isObject } from '../model/values.js';
import { readSettings } from '../model/settings.js';
import { forEachSectionElement, sectionsOfPage } from '../model/walkers.js';
import { readButtons } from '../model/kinds/button.js';
import { image } from '../model/kinds/image.js';
import { text } from '../model/kinds/text.js';
import { buttonFontRule } from './buttons.js';
import { catalogueFont, textFonts } from './font-catalogue.js';
import { cleanedText } from './text-content.js';
import { menuItems } from './menubar.js';
import { siteSurvey } from './site-survey.js';

const REGULAR = 400;
const BOLD = 700;

// The weight `bolder` gives inside text of `weight`.
function bolder(weight) {
  if (weight < 350) return REGULAR;
  if (weight < 550) return BOLD;
  return 900;
}

const VOID_TAGS = new Set(['br', 'hr', 'img', 'wbr']);
const TOKENS = /<(\/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>|([^<]+)/g;

// The `{weight, italic}` runs of visible words in cleaned rich text drawn
// at `weight`, each kind once.
export function wordRuns(cleaned, weight) {
  const runs = new Map();
  const stack = [{ weight, italic: false }];
  for (const [, closing, name, attributes, words] of cleaned.matchAll(TOKENS)) {
    const now = stack[stack.length - 1];
    if (words !== undefined) {
      if (/\S/.test(words.replace(/&nbsp;|&#160;/g, ' '))) runs.set(`${now.weight}/${now.italic}`, now);
      continue;
    }
    const tag = name.toLowerCase();
    if (VOID_TAGS.has(tag)) continue;
    if (closing) {
      if (stack.length > 1) stack.pop();
      continue;
    }
    let next = now;
    if (tag === 'strong' || tag === 'b') next = { ...now, weight: bolder(now.weight) };
    else if (tag === 'em' || tag === 'i') next = { ...now, italic: true };
    else if (/font-weight:\s*bold/i.test(attributes)) next = { ...now, weight: BOLD };
    else if (/font-weight:\s*normal/i.test(attributes)) next = { ...now, weight: REGULAR };
    stack.push(next);
  }
  return [...runs.values()];
}

// The face of `fontId` that draws words of `weight`, italic or not, as a
// browser picks it: the face whose weights hold it, else the nearest one
// (heavier first above 500, lighter first below). A font without italic
// faces draws italic words with its upright ones. Null for a font without
// embedded faces (Georgia).
export function faceFor(fontId, weight, italic) {
  const font = catalogueFont(fontId);
  if (!font) return null;
  let faces = font.faces.filter((face) => face.style === (italic ? 'italic' : 'normal'));
  if (!faces.length) faces = font.faces.filter((face) => face.style === 'normal');
  const holding = faces.find((face) => face.weight[0] <= weight && weight <= face.weight[1]);
  if (holding) return holding;
  const heavier = faces.filter((face) => face.weight[0] > weight).sort((a, b) => a.weight[0] - b.weight[0]);
  const lighter = faces.filter((face) => face.weight[1] < weight).sort((a, b) => b.weight[1] - a.weight[1]);
  return (weight > 500 ? [...heavier, ...lighter] : [...lighter, ...heavier])[0] || null;
}

// The `{font, weight, italic}` of every word the menu bar shows: the name,
// the links (the current page's in bold where the bar marks it so) with the
// phone menu's button, and the call-to-action button.
function menuBarWords(project, page, settings, buttonFont) {
  const { nav, fonts } = settings;
  if (!nav.enabled) return [];
  const out = [];
  const name = settings.siteName.trim();
  if (name && !(nav.logo && nav.logoMode === 'only')) {
    out.push({ font: nav.nameFont || fonts.heading, weight: nav.nameBold ? BOLD : REGULAR, italic: false });
  }
  const items = menuItems(project, page);
  const linkFont = nav.linkFont || fonts.body;
  if (items.length) out.push({ font: linkFont, weight: REGULAR, italic: false });
  if (nav.linkUnderline !== 'hover' && items.some((item) => item.current)) {
    out.push({ font: linkFont, weight: BOLD, italic: false });
  }
  const button = nav.button;
  if (button && button.show && String(button.text).trim())
    out.push({ font: buttonFont, weight: REGULAR, italic: false });
  return out;
}

// The `{font, weight, italic}` of the words of each element of `sections`.
function sectionWords(sections, settings, buttonFont) {
  const out = [];
  forEachSectionElement(sections, (element) => {
    const stored = asObject(element.props);
    if (element.type === 'text') {
      const props = text.read(stored);
      const font = textFonts(props, settings.fonts).effective;
      const weight = props.variant === 'body' ? REGULAR : BOLD;
      for (const run of wordRuns(cleanedText(props.text), weight)) out.push({ font, ...run });
    } else if (element.type === 'button') {
      for (const b of readButtons(stored)) {
        if (String(b.text).trim()) out.push({ font: b.look?.font || buttonFont, weight: REGULAR, italic: false });
      }
    } else if (element.type === 'image' && !image.read(stored).src) {
      // An image without a picture shows words in its place.
      out.push({ font: settings.fonts.body, weight: REGULAR, italic: false });
    }
  });
  return out;
}

// The faces the words of `page` are drawn in, each once, in the order the
// page first draws them; italic faces, which draw a few words here and
// there, after the upright ones.
export function drawnFaces(project, page) {
  const raw = asObject(asObject(asObject(project).site).settings);
  const settings = readSettings(raw);
  // The site's button font is set on the buttons only where the site has
  // button elements; without them the bar's button draws in the body font.
  const buttonFont = siteSurvey(project).hasButton && buttonFontRule(raw) ? settings.buttonFont : settings.fonts.body;
  const sections = isObject(page) ? sectionsOfPage(project, page) : [];
  const words = [...menuBarWords(project, page, settings, buttonFont), ...sectionWords(sections, settings, buttonFont)];
  const faces = [];
  for (const { font, weight, italic } of words) {
    const face = faceFor(font, weight, italic);
    if (face && !faces.includes(face)) faces.push(face);
  }
  return [...faces.filter((face) => face.style === 'normal'), ...faces.filter((face) => face.style !== 'normal')];
}
