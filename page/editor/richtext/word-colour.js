// The colour of selected words: the pop-up under the rich bar's "A" and
// applying a colour to the words. "No color" is applied as a marker colour
// that is then taken out of the markup again, so exactly those words go back
// to the text's own colour.
import { el, unwrap } from '../../lib/dom.js';
import { NEAR_BLACK, normaliseColour, solidColour } from '../../lib/colour.js';
import { WORD_COLOURS } from '../../model/options.js';
import { readSettings } from '../../model/settings.js';
import { editor } from '../state.js';
import { activeRichBox, focusBox, lastRangeIn, selectedRange, syncRichBox } from './rich-box.js';

export const CLEARING_MARKER = '#fe01fe';
// A colour a person chose that equals the marker is stored one step off,
// so it is never taken for the marker.
const MARKER_STAND_IN = '#fe01fd';

// The colour applied for a swatch's value: the marker for "none", else the
// normalised colour ('' when unreadable).
export function appliedColour(value) {
  if (value === 'none') return CLEARING_MARKER;
  const colour = normaliseColour(value);
  return colour === CLEARING_MARKER ? MARKER_STAND_IN : colour;
}

// The normalised colour at the caret, or near black.
export function colourAtCaret() {
  return solidColour(document.queryCommandValue('foreColor')) || NEAR_BLACK;
}

// Takes every marker colour out of the box: `font` colours and inline style
// colours, then empty styles, then `font` and `span` tags left bare.
function clearMarker(box) {
  for (const font of box.querySelectorAll('font[color]')) {
    if (normaliseColour(font.getAttribute('color')) === CLEARING_MARKER) font.removeAttribute('color');
  }
  for (const node of box.querySelectorAll('[style]')) {
    if (normaliseColour(node.style.color) === CLEARING_MARKER) node.style.removeProperty('color');
    if (!node.getAttribute('style').trim()) node.removeAttribute('style');
  }
  for (const node of box.querySelectorAll('font, span')) if (node.attributes.length === 0) unwrap(node);
}

// --- the pop-up --------------------------------------------------------------

// The words selected when the pop-up opened, for a chooser that takes them.
let remembered = null;

function popOf(node) {
  return node.closest('[data-rich-field]')?.querySelector('.colorPop') ?? null;
}

export function closeColourPop(pop) {
  if (!pop || pop.hidden) return;
  pop.hidden = true;
  pop.closest('[data-rich-field]')?.querySelector('[data-rich="color"]')?.setAttribute('aria-expanded', 'false');
}

// Applies `value` (a swatch's colour, "none", or the chooser's colour) to the
// selected words, or to those remembered when the pop-up opened.
export function applyWordColour(value, pop) {
  const box = activeRichBox();
  const range = selectedRange(box) ?? remembered;
  const colour = appliedColour(value);
  closeColourPop(pop);
  remembered = null;
  if (!box || !range || !colour || !box.contains(range.commonAncestorContainer)) return false;
  focusBox(box, range);
  document.execCommand('styleWithCSS', false, 'false');
  document.execCommand('foreColor', false, colour);
  if (colour === CLEARING_MARKER) clearMarker(box);
  syncRichBox();
  return true;
}

function swatch(value, title, colour) {
  const button = el('button', {
    type: 'button',
    className: 'sw',
    'data-word-color': value,
    title,
    'aria-label': title,
  });
  if (colour) button.style.setProperty('--sw', colour);
  return button;
}

// The swatches: none, the nine word colours, the site's accent when it is
// not among them, and any other colour.
function swatches() {
  const accent = solidColour(readSettings(editor.project?.site?.settings).accent);
  const list = [swatch('none', "No color: back to the text's own color")];
  list[0].classList.add('sw-none');
  for (const { value, name } of WORD_COLOURS) list.push(swatch(value, name, value));
  if (accent && !WORD_COLOURS.some((c) => c.value === accent)) list.push(swatch(accent, 'Your accent color', accent));
  const custom = swatch('custom', 'Any other color');
  custom.classList.add('sw-custom');
  list.push(custom);
  return list;
}

// Opens the pop-up for the words selected in the active box. Answers false
// when no words are selected.
export function openColourPop(pop) {
  const box = activeRichBox();
  const range = selectedRange(box) ?? lastRangeIn(box);
  if (!box || !range || range.collapsed) return false;
  remembered = range;
  pop.querySelector('.swatches').replaceChildren(...swatches());
  pop.hidden = false;
  pop.closest('[data-rich-field]')?.querySelector('[data-rich="color"]')?.setAttribute('aria-expanded', 'true');
  return true;
}

function onSwatchClick(event) {
  const button = event.target.closest('[data-word-color]');
  if (!button) return;
  const pop = popOf(button);
  const value = button.dataset.wordColor;
  if (value !== 'custom') {
    applyWordColour(value, pop);
    return;
  }
  const chooser = pop.querySelector('input[type="color"]');
  const box = activeRichBox();
  if (box) focusBox(box, remembered);
  chooser.value = box ? colourAtCaret() : NEAR_BLACK;
  chooser.click();
}

function onKeyDown(event) {
  if (event.key !== 'Escape') return;
  event.stopPropagation();
  const pop = event.currentTarget;
  closeColourPop(pop);
  remembered = null;
  pop.closest('[data-rich-field]')?.querySelector('[data-rich="color"]')?.focus();
}

export function colourPop() {
  const chooser = el('input', { type: 'color', className: 'colorChooser', tabindex: '-1', 'aria-hidden': 'true' });
  chooser.addEventListener('change', () => applyWordColour(chooser.value, popOf(chooser)));
  return el(
    'div',
    {
      className: 'colorPop',
      title: 'Color for the selected words',
      role: 'group',
      'aria-label': 'Color for the selected words',
      'data-rich-tools': '',
      hidden: true,
      onmousedown: (event) => event.preventDefault(),
      onclick: onSwatchClick,
      onkeydown: onKeyDown,
    },
    [el('div', { className: 'swatches' }), chooser],
  );
}
