// The colour swatches the element and background panels offer: the word
// colours, with the site's accent added when it is not among them.
import { WORD_COLOURS } from '../../../model/options.js';
import { solidColour } from '../../../lib/colour.js';
import { siteSettings } from './site-bindings.js';

export const ACCENT_SWATCH_NAME = 'Your accent color';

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
