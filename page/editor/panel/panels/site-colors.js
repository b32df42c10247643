// The site panel's Colors group: the palettes as tiles, the accent colour
// with its changing label, and the notes.
import { el } from '../../../lib/dom.js';
import { solidColour } from '../../../lib/colour.js';
import { PALETTES, PALETTE_NOTE, applyPalette, matchingPalette } from '../../../model/palettes.js';
import { tileRow } from '../controls/tile-row.js';
import { colourInput } from '../controls/colour-input.js';
import { note, liveNote } from '../controls/note.js';
import { editor } from '../../state.js';
import { settingBinding, siteSettings } from './site-bindings.js';

export const paletteBinding = {
  name: 'palette',
  read: (project) => matchingPalette(project)?.id ?? '',
  write(project, state, id) {
    if (!PALETTES.some((p) => p.id === id) || matchingPalette(project)?.id === id) return false;
    applyPalette(project, id);
    return true;
  },
};

// Only a valid colour reaches the accent; anything else is ignored.
export const accentBinding = settingBinding('accent', 'accent', { store: (value) => solidColour(value) || undefined });

export function colorsSummary() {
  return matchingPalette(editor.project)?.name ?? 'Your own colors';
}

function ownColours() {
  const s = siteSettings(editor.project);
  return { buttons: Boolean(s.buttonColor), links: Boolean(s.linkColor || s.linkColorDark) };
}

export function accentLabel() {
  const { buttons, links } = ownColours();
  if (buttons && links) return 'Accent color';
  if (buttons) return 'Link color';
  if (links) return 'Button color';
  return 'Button and link color';
}

function colorsNote() {
  const { buttons, links } = ownColours();
  return (
    (buttons
      ? 'Your buttons have a color of their own. Click any button to change it.'
      : 'To give your buttons a color of their own, click any button.') +
    (links
      ? ' Links in text have a color of their own. Click a link in your text to change it.'
      : ' To change how links look, click a link in your text.')
  );
}

export function colorsGroupBody() {
  const tiles = PALETTES.map((p) => ({
    value: p.id,
    attributes: { 'data-palette': p.id },
    title: p.name,
    content: [
      el(
        'span',
        { className: 'pal-strip', 'aria-hidden': 'true' },
        [p.main, p.alt, p.card, p.accent].map((colour, i) =>
          el('span', { style: { background: colour, flexGrow: i === 0 ? '2' : '1' } }),
        ),
      ),
      el('span', { className: 'pal-name', text: p.name }),
    ],
  }));
  return [
    tileRow(paletteBinding, { tiles, className: 'palettes', label: 'Color palettes' }),
    note(PALETTE_NOTE),
    colourInput(accentBinding, { label: accentLabel }),
    liveNote(colorsNote),
  ];
}
