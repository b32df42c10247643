// A sub-heading: a bold line with a rule above it (`linkHead`).
import { el } from '../../../lib/dom.js';

export function subHeading(text) {
  return el('h3', { className: 'linkHead', text });
}
