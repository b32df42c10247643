// The colour swatches the element and background panels offer: the word
// colours, with the site's accent added when it is not among them.
import { WORD_COLOURS } from '../../../model/options.js';
import { NEAR_BLACK, WHITE, solidColour } from '../../../lib/colour.js';
import { asObject } from '../../../model/values.js';
import { readBackground } from '../../../model/readers.js';
import { allSections, elementsOf, rowsOf } from '../../../model/walkers.js';
import { siteSettings } from './site-bindings.js';

export const ACCENT_SWATCH_NAME = 'Your accent color';
// The custom swatch of the rows of background colours: a section's, a
// card's, a photo's overlay and the menu bar's own fill.
export const OTHER_COLOUR_NAME = 'Any other color';

// The word colours less those in `without`, then the accent unless it is
// one of the word colours.
export function wordSwatches(project, { without = [] } = {}) {
  const accent = solidColour(siteSettings(project).accent);
  const swatches = WORD_COLOURS.filter((c) => !without.includes(c.value)).map((c) => ({ ...c }));
  if (accent && !WORD_COLOURS.some((c) => c.value === accent)) {
    swatches.push({ value: accent, name: ACCENT_SWATCH_NAME });
  }
  return swatches;
}

// Up to six colours of the site's section and card colour backgrounds, in
// site order, leaving out the accent, white and the text's near black.
export function siteColourSwatches(project) {
  const leave = new Set([solidColour(siteSettings(project).accent), WHITE, NEAR_BLACK]);
  const found = [];
  const add = (background, forCard) => {
    const bg = readBackground(background, forCard);
    const colour = solidColour(bg.value);
    if (bg.type === 'color' && colour && !leave.has(colour) && !found.includes(colour)) found.push(colour);
  };
  for (const section of allSections(project)) {
    add(section.background, false);
    for (const row of rowsOf(section)) {
      for (const element of elementsOf(row)) {
        if (element.type === 'card') add(asObject(element.props).background, true);
      }
    }
  }
  return found.slice(0, 6).map((value) => ({ value, name: 'A color from your website' }));
}
