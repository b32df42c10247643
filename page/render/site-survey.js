// One walk over every element of the site collecting what the generated
// rules depend on: the fonts in use, buttons, picture corners and shapes,
// and the underline modes of single links. Style generation that needs
// several of these runs inside `withSiteSurvey`, so the site is walked once.

import { asObject, isObject } from '../model/values.js';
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
    buttonFonts: [], // own look fonts of every button, in site order
    texts: [], // {effective, own, italic} of every text, in site order
    corners: new Set(),
    shapes: new Set(),
    linkLines: new Set(),
  };
}

// Adds the elements of `sections` to the survey `out`, each kind read only as
// far as the rules need.
function surveySections(out, sections, fonts) {
  forEachSectionElement(sections, (element) => {
    const stored = asObject(element.props);
    if (element.type === 'button') {
      out.hasButton = true;
      out.buttonFonts.push(...buttonLookFonts(stored));
    } else if (element.type === 'text') {
      const props = text.read(stored);
      const { italic, lines } = textFacts(props.text);
      out.texts.push({ ...textFonts(props, fonts), italic });
      for (const line of lines) out.linkLines.add(line);
    } else if (element.type === 'image') {
      const { corners, shape } = readImageShape(stored);
      out.corners.add(corners);
      out.shapes.add(shape);
    }
  });
  return out;
}

function addSurvey(out, part) {
  out.hasButton ||= part.hasButton;
  out.buttonFonts.push(...part.buttonFonts);
  out.texts.push(...part.texts);
  for (const name of ['corners', 'shapes', 'linkLines']) for (const value of part[name]) out[name].add(value);
}

// Pages in order, then the shared footer. While the canvas is drawn, what
// the pages other than the one drawn add is kept between drawings.
function survey(project) {
  const fonts = siteFonts(asObject(asObject(asObject(project).site).settings));
  const drawn = keptSitePage(project);
  const out = emptySurvey();
  for (const page of pagesOf(project)) {
    if (!isObject(page)) continue;
    if (page === drawn) surveySections(out, ownSections(page), fonts);
    else
      addSurvey(
        out,
        siteFact(project, 'survey', page, () => surveySections(emptySurvey(), ownSections(page), fonts)),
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
