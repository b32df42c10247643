// Buttons: their colour, the site-wide shape, size, outline and font rules,
// and the inline look a single button may have of its own.

import { BUTTON_SHAPES, BUTTON_SIZES, OUTLINE_WIDTHS } from '../model/options.js';
import { asObject, isObject } from '../model/values.js';
import { readLook } from '../model/kinds/button.js';
import { readSettings } from '../model/settings.js';
import { inkFor, normaliseColour } from '../lib/colour.js';
import { fontStack, fontSynthesis, siteFonts } from './font-catalogue.js';

export const BUTTON_RADII = { square: '0', rounded: '6px', pill: '999px' };

// The declarations of each button size; Normal has none of its own on the
// site, and NORMAL_SIZE_RULE is written when one button asks for Normal.
export const BUTTON_SIZE_RULES = {
  small: 'font-size:.95rem;line-height:1.5;padding:.75rem 1.4rem;',
  normal: '',
  xlarge: 'font-size:1.5rem;line-height:1.2;padding:.5625rem 2.21rem;',
};
export const NORMAL_SIZE_RULE = 'font-size:1.2rem;line-height:1.2;padding:.7425rem 1.77rem;';

export const OUTLINE_PIXELS = { thin: '2px', medium: '3px', thick: '4px' };

const LOOK_KEYS = ['shape', 'color', 'font', 'size', 'outline'];
const SHAPE_IDS = BUTTON_SHAPES.map((o) => o.id);
const SIZE_IDS = BUTTON_SIZES.map((o) => o.id);
const OUTLINE_IDS = OUTLINE_WIDTHS.map((o) => o.id);

// The site's own button colour (`#rrggbb`, alpha dropped) or ''.
export function buttonColour(settings) {
  return normaliseColour(asObject(settings).buttonColor).slice(0, 7);
}

// The colour buttons are filled with: their own colour, else the accent.
export function buttonFill(settings) {
  return buttonColour(settings) || readSettings(settings).accent;
}

function settingsOf(project) {
  return readSettings(asObject(asObject(project).site).settings);
}

export function buttonShapeRule(project) {
  const shape = settingsOf(project).buttonShape;
  return shape === 'rounded' ? '' : `.qm-btn{border-radius:${BUTTON_RADII[shape]};}\n`;
}

export function buttonSizeRules(project) {
  const { buttonSize, buttonOutline } = settingsOf(project);
  let out = '';
  if (BUTTON_SIZE_RULES[buttonSize]) out += `.qm-btn{${BUTTON_SIZE_RULES[buttonSize]}}\n`;
  if (buttonOutline !== 'medium') out += `.qm-btn.style-secondary{border-width:${OUTLINE_PIXELS[buttonOutline]};}\n`;
  return out;
}

export function buttonFontRule(settings) {
  const s = readSettings(settings);
  if (!s.buttonFont || s.buttonFont === siteFonts(settings).body) return '';
  return `.qm-btn{font-family:${fontStack(s.buttonFont)};${fontSynthesis(s.buttonFont)}}\n`;
}

// Sets one key of a button's own look (`shape`, `color`, `font`, `size`,
// `outline`); an empty or invalid value removes the key, and an empty look
// is removed, so the button stores only what differs.
export function setButtonLook(button, key, value) {
  if (!isObject(button) || !LOOK_KEYS.includes(key)) return;
  const look = readLook(button.look);
  const next = readLook({ ...look, [key]: value });
  if (next[key] === undefined) delete look[key];
  else look[key] = next[key];
  // Keys in their fixed order.
  const ordered = {};
  for (const k of LOOK_KEYS) if (look[k] !== undefined) ordered[k] = look[k];
  if (Object.keys(ordered).length) button.look = ordered;
  else delete button.look;
}

// The declarations of one button's own look, for its `style` attribute.
export function buttonLookStyle(button, style) {
  const look = readLook(asObject(button).look);
  let out = '';
  if (look.color) out += `--qm-button:${look.color};--qm-btn-ink:${inkFor(look.color)};`;
  if (look.shape && SHAPE_IDS.includes(look.shape) && style !== 'link')
    out += `border-radius:${BUTTON_RADII[look.shape]};`;
  if (look.size && SIZE_IDS.includes(look.size)) out += BUTTON_SIZE_RULES[look.size] || NORMAL_SIZE_RULE;
  if (look.font) out += `font-family:${fontStack(look.font)};${fontSynthesis(look.font)}`;
  if (look.outline && OUTLINE_IDS.includes(look.outline) && style === 'secondary') {
    out += `border-width:${OUTLINE_PIXELS[look.outline]};`;
  }
  return out;
}
