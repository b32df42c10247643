// One walk over every element of the site collecting what the generated
// rules depend on: the fonts in use, buttons, picture corners and shapes,
// and the underline modes of single links. Style generation that needs
// several of these runs inside `withSiteSurvey`, so the site is walked once.

import { asArray, asObject, isObject } from '../model/values.js';
import { forEachSectionElement, ownSections, pagesOf, sharedFooter } from '../model/walkers.js';
import { buttonLookFonts } from '../model/kinds/button.js';
import { readImageShape } from '../model/kinds/image.js';
import { text } from '../model/kinds/text.js';
import { LINK_LINES } from '../model/richtext.js';
import { siteFonts, textFonts } from './font-catalogue.js';
import { cleanedText } from './text-content.js';
import { keptSitePage, siteFact } from './site-cache.js';

const DATA_LINE = /<a\b[^>]*\sdata-line="([a-z]+)"/g;

// What a stored text adds to the survey besides its fonts: whether it has
// italic words and the underline modes of its links. Scanning the cleaned
// text is the costly part of the survey, and a site's texts stay the same
// from one redraw to the next, so each distinct text is scanned once; the
// memo is emptied when it grows large.
const textMemo = new Map();
const MEMO_LIMIT = 5000;

function textFacts(text) {
  let facts = textMemo.get(text);
  if (facts === undefined) {
    const cleaned = cleanedText(text);
    const lines = [];
    for (const m of cleaned.matchAll(DATA_LINE)) if (LINK_LINES.includes(m[1])) lines.push(m[1]);
    facts = { italic: /<em/i.test(cleaned), lines };
    if (textMemo.size >= MEMO_LIMIT) textMemo.clear();
    textMemo.set(text, facts);
  }
  return facts;
}

function emptySurvey() {
  return {
    hasButton: false,
    buttonFonts: new Set(), // own look fonts of the buttons, in order of first use
    textFonts: new Map(), // the font each text is drawn in -> whether any of them has italic words
    ownFonts: new Set(), // the fonts texts choose apart from their role's font
    corners: new Set(),
    shapes: new Set(),
    linkLines: new Set(),
  };
}

// The values the survey of a section is made from, in walk order: each
// element's type, then what its kind contributes (a text's variant, words and
// font; the count and the look fonts of a button group; a picture's corners
// and shape), the children of a card after it. Two sections that give the
// same values give the same survey. The walk either collects the values
// (`collected`) or compares them with values collected before (`compared`,
// up to `at`); plain module state keeps the walk free of closures, which
// makes it several times cheaper on a large site.
let collected = null;
let compared = null;
let at = 0;
let same = true;

function put(value) {
  if (collected) collected.push(value);
  else if (same && compared[at++] !== value) same = false;
}

function walkInputs(section) {
  for (const row of asArray(section.rows)) {
    if (!isObject(row)) continue;
    for (const element of asArray(row.elements)) {
      if (!isObject(element)) continue;
      elementInputs(element);
      if (element.type === 'card') {
        for (const child of asArray(asObject(element.props).children)) if (isObject(child)) elementInputs(child);
      }
    }
  }
}

function elementInputs(element) {
  const type = element.type;
  put(type);
  const stored = asObject(element.props);
  if (type === 'text') {
    put(stored.variant);
    put(stored.text);
    put(stored.font);
  } else if (type === 'button') {
    const fonts = buttonLookFonts(stored);
    put(fonts.length);
    for (const font of fonts) put(font);
  } else if (type === 'image') {
    put(stored.corners);
    put(stored.shape);
  }
}

function inputsOf(section) {
  collected = [];
  walkInputs(section);
  const values = collected;
  collected = null;
  return values;
}

function sameInputs(section, values) {
  compared = values;
  at = 0;
  same = true;
  walkInputs(section);
  compared = null;
  return same && at === values.length;
}

// Adds the elements of `section` to the survey `out`, each kind read only as
// far as the rules need.
function surveySection(out, section, fonts) {
  forEachSectionElement([section], (element) => {
    const stored = asObject(element.props);
    if (element.type === 'button') {
      out.hasButton = true;
      for (const font of buttonLookFonts(stored)) out.buttonFonts.add(font);
    } else if (element.type === 'text') {
      const props = text.read(stored);
      const { italic, lines } = textFacts(props.text);
      const { effective, own } = textFonts(props, fonts);
      out.textFonts.set(effective, out.textFonts.get(effective) === true || italic);
      if (own) out.ownFonts.add(own);
      for (const line of lines) out.linkLines.add(line);
    } else if (element.type === 'image') {
      const { corners, shape } = readImageShape(stored);
      out.corners.add(corners);
      out.shapes.add(shape);
    }
  });
  return out;
}

// Each section's survey is kept with the values it was made from and the
// site fonts; it is used again while the section gives the same values, so
// a site whose sections did not change is only walked, not read again.
const sectionSurveys = new WeakMap(); // section -> {heading, body, inputs, part}

function sectionSurvey(section, fonts) {
  const kept = sectionSurveys.get(section);
  if (kept && kept.heading === fonts.heading && kept.body === fonts.body && sameInputs(section, kept.inputs)) {
    return kept.part;
  }
  const inputs = inputsOf(section);
  const part = surveySection(emptySurvey(), section, fonts);
  sectionSurveys.set(section, { heading: fonts.heading, body: fonts.body, inputs, part });
  return part;
}

function addSurvey(out, part) {
  out.hasButton ||= part.hasButton;
  for (const font of part.buttonFonts) out.buttonFonts.add(font);
  for (const [font, italic] of part.textFonts) out.textFonts.set(font, out.textFonts.get(font) === true || italic);
  for (const font of part.ownFonts) out.ownFonts.add(font);
  for (const corners of part.corners) out.corners.add(corners);
  for (const shape of part.shapes) out.shapes.add(shape);
  for (const line of part.linkLines) out.linkLines.add(line);
}

function surveySections(out, sections, fonts) {
  for (const section of sections) addSurvey(out, sectionSurvey(section, fonts));
  return out;
}

// A page's survey: the sum of its sections', kept while its sections give
// the same surveys (by identity), so a large site sums pages, not sections.
const pageSurveys = new WeakMap(); // page -> {parts, sum}

function pageSurvey(page, fonts) {
  const parts = ownSections(page).map((section) => sectionSurvey(section, fonts));
  const kept = pageSurveys.get(page);
  if (kept && kept.parts.length === parts.length && kept.parts.every((part, i) => part === parts[i])) return kept.sum;
  const sum = emptySurvey();
  for (const part of parts) addSurvey(sum, part);
  pageSurveys.set(page, { parts, sum });
  return sum;
}

// Pages in order, then the shared footer. While the canvas is drawn, what
// the pages other than the one drawn add is kept between drawings.
function survey(project) {
  const fonts = siteFonts(asObject(asObject(asObject(project).site).settings));
  const drawn = keptSitePage(project);
  const out = emptySurvey();
  for (const page of pagesOf(project)) {
    if (!isObject(page)) continue;
    addSurvey(
      out,
      page === drawn ? pageSurvey(page, fonts) : siteFact(project, 'survey', page, () => pageSurvey(page, fonts)),
    );
  }
  const footer = sharedFooter(project);
  if (footer) surveySections(out, [footer], fonts);
  return out;
}

let active = null;

// Runs `fn` with the survey of `project` taken at most once.
export function withSiteSurvey(project, fn) {
  if (active && active.project === project) return fn();
  const previous = active;
  active = { project, survey: null };
  try {
    return fn();
  } finally {
    active = previous;
  }
}

export function siteSurvey(project) {
  if (active && active.project === project) {
    if (!active.survey) active.survey = survey(project);
    return active.survey;
  }
  return survey(project);
}
