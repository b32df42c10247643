// One walk over every element of the site collecting what the generated
// rules depend on: the fonts in use, buttons, picture corners and shapes,
// and the underline modes of single links. Style generation that needs
// several of these runs inside `withSiteSurvey`, so the site is walked once.

import { asObject } from '../model/values.js';
import { forEachElement } from '../model/walkers.js';
import { readButtons } from '../model/kinds/button.js';
import { readElement } from '../model/elements.js';
import { LINK_LINES } from '../model/richtext.js';
import { siteFonts, textFonts } from './font-catalogue.js';
import { cleanedText } from './text-content.js';

const DATA_LINE = /<a\b[^>]*\sdata-line="([a-z]+)"/g;

function survey(project) {
  const fonts = siteFonts(asObject(asObject(asObject(project).site).settings));
  const out = {
    hasButton: false,
    buttonFonts: [], // own look fonts of every button, in site order
    texts: [], // {effective, own, italic} of every text, in site order
    corners: new Set(),
    shapes: new Set(),
    linkLines: new Set(),
  };
  forEachElement(project, (element, row, section, card) => {
    if (element.type === 'button') {
      out.hasButton = true;
      for (const button of readButtons(element.props)) if (button.look.font) out.buttonFonts.push(button.look.font);
    } else if (element.type === 'text') {
      const { props } = readElement(element, card !== null);
      const cleaned = cleanedText(props.text);
      out.texts.push({ ...textFonts(props, fonts), italic: /<em/i.test(cleaned) });
      for (const m of cleaned.matchAll(DATA_LINE)) if (LINK_LINES.includes(m[1])) out.linkLines.add(m[1]);
    } else if (element.type === 'image') {
      const { props } = readElement(element, card !== null);
      out.corners.add(props.corners);
      out.shapes.add(props.shape);
    }
  });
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
