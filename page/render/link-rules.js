// Links inside text: the site-wide colours and underline mode, and the looks
// that single links carry of their own (data-color, data-line, data-weight).

import { asObject } from '../model/values.js';
import { readSettings } from '../model/settings.js';
import { LINK_LINES } from '../model/richtext.js';
import { normaliseColour } from '../lib/colour.js';
import { siteSurvey } from './site-survey.js';

export function linkRules(project, prefix = '') {
  const s = readSettings(asObject(asObject(project).site).settings);
  const L = `${prefix}.qm-el-text a`;
  let out = '';
  if (s.linkColor) out += `${L}{color:${s.linkColor};}\n`;
  if (s.linkColor || s.linkColorDark) {
    out +=
      `${prefix}.qm-section.tone-light .qm-el-text a:not(.tone-dark *),${prefix}.qm-el-card.tone-light .qm-el-text a` +
      `{color:${s.linkColorDark || '#ffffff'};text-decoration-color:currentColor;}\n`;
  }
  if (s.linkUnderline === 'never' || s.linkUnderline === 'hover') out += `${L}{text-decoration-line:none;}\n`;
  if (s.linkUnderline === 'hover') out += `${L}:hover,${L}:focus-visible{text-decoration-line:underline;}\n`;
  if (s.linkUnderline === 'hoveroff') out += `${L}:hover{text-decoration-line:none;}\n`;
  return out;
}

// A link's own look from its attribute values: `{color, line, weight}`, each
// '' when unset or not valid.
export function readLinkLook(attributes) {
  const a = asObject(attributes);
  return {
    color: normaliseColour(a.color).slice(0, 7),
    line: LINK_LINES.includes(a.line) ? a.line : '',
    weight: a.weight === 'bold' ? 'bold' : '',
  };
}

// The attributes written after a link's href for its own look, with the
// style that mirrors them.
export function linkLookAttributes(look) {
  const { color, line, weight } = readLinkLook(look);
  let out = '';
  if (color) out += ` data-color="${color}"`;
  if (line) out += ` data-line="${line}"`;
  if (weight) out += ' data-weight="bold"';
  const style = [color && `color:${color}`, weight && 'font-weight:bold'].filter(Boolean).join(';');
  if (style) out += ` style="${style}"`;
  return out;
}

export function linkLookRules(project, prefix = '') {
  const used = siteSurvey(project).linkLines;
  const S = (mode) => `${prefix}.qm-el-text a[data-line="${mode}"]`;
  let out = '';
  if (used.has('always')) out += `${S('always')}{text-decoration-line:underline!important;}\n`;
  if (used.has('never')) out += `${S('never')}{text-decoration-line:none!important;}\n`;
  if (used.has('hover')) {
    out += `${S('hover')}{text-decoration-line:none!important;}\n`;
    out += `${S('hover')}:hover,${S('hover')}:focus-visible{text-decoration-line:underline!important;}\n`;
  }
  if (used.has('hoveroff')) {
    out += `${S('hoveroff')}{text-decoration-line:underline!important;}\n`;
    out += `${S('hoveroff')}:hover{text-decoration-line:none!important;}\n`;
  }
  return out;
}

// Colours offered for links on dark backgrounds.
export const DARK_LINK_COLOURS = [
  { value: '#ffe08a', name: 'Soft gold' },
  { value: '#ffc9a3', name: 'Peach' },
  { value: '#b5ead7', name: 'Mint' },
  { value: '#a9d1ff', name: 'Sky blue' },
  { value: '#f7c6d9', name: 'Rose' },
];
