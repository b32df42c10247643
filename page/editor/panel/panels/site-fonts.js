// The site panel's Fonts group: the font pairs as tiles drawn in their own
// fonts, the heading and body font lists (each font's name drawn in that
// font), and the notes.
import { el } from '../../../lib/dom.js';
import { FONTS, FONT_PAIRS } from '../../../model/options.js';
import { readSiteFonts, writeSiteFonts } from '../../../model/settings-edits.js';
import { FONTS_NOTE, fontStack, noItalicNote } from '../../../render/font-catalogue.js';
import { tileRow } from '../controls/tile-row.js';
import { listBox } from '../controls/list-box.js';
import { note, liveNote } from '../controls/note.js';
import { editor } from '../../state.js';

export function matchingPair(project) {
  const { heading, body } = readSiteFonts(project);
  return FONT_PAIRS.find((pair) => pair.heading === heading && pair.body === body) || null;
}

export const fontPairBinding = {
  name: 'fontpair',
  read: (project) => matchingPair(project)?.id ?? '',
  write(project, state, id) {
    const pair = FONT_PAIRS.find((p) => p.id === id);
    return pair ? writeSiteFonts(project, pair.heading, pair.body) : false;
  },
};

export const headingFontBinding = {
  name: 'headfont',
  read: (project) => readSiteFonts(project).heading,
  write: (project, state, id) => writeSiteFonts(project, id, readSiteFonts(project).body),
};

export const bodyFontBinding = {
  name: 'bodyfont',
  read: (project) => readSiteFonts(project).body,
  write: (project, state, id) => writeSiteFonts(project, readSiteFonts(project).heading, id),
};

export function fontsSummary() {
  return matchingPair(editor.project)?.name ?? 'Your own mix';
}

function fontsNote() {
  const pair = matchingPair(editor.project);
  const start = pair ? `${pair.name} suits ${pair.suits.toLowerCase()}.` : 'Your own mix.';
  const { heading } = readSiteFonts(editor.project);
  return `${start} These cover the whole website, and a text block can still pick its own.${noItalicNote(heading)}`;
}

const fontOption = (font, mark = '') => ({
  value: font.id,
  label: font.name + mark,
  style: { fontFamily: fontStack(font.id) },
});

export function fontsGroupBody() {
  const tiles = FONT_PAIRS.map((pair) => ({
    value: pair.id,
    attributes: { 'data-fontpair': pair.id },
    title: `${pair.name}: ${pair.suits}`,
    content: [
      el('span', {
        className: 'fp-sample',
        'aria-hidden': 'true',
        text: 'Aa',
        style: { fontFamily: fontStack(pair.heading) },
      }),
      el('span', { className: 'fp-name', text: pair.name, style: { fontFamily: fontStack(pair.body) } }),
    ],
  }));
  return [
    tileRow(fontPairBinding, { tiles, className: 'fontpairs', label: 'Font pairs' }),
    listBox(headingFontBinding, {
      label: 'Headings',
      options: FONTS.map((f) => fontOption(f, f.kind === 'headings' ? ' (headings only)' : '')),
      fallback: 'georgia',
    }),
    listBox(bodyFontBinding, {
      label: 'Body text',
      options: FONTS.filter((f) => f.kind !== 'headings').map((f) => fontOption(f)),
      fallback: 'georgia',
    }),
    liveNote(fontsNote),
    note(FONTS_NOTE),
  ];
}
