// Colour palettes: one click colours the sections, cards, buttons and links
// of the whole site; `matchingPalette` tells which palette the site wears.

import { asObject, isObject, storeOrRemove } from './values.js';
import { automaticTextTone, readBackground } from './readers.js';
import { ownSections, pagesOf, sharedFooter } from './walkers.js';
import { readSettings } from './settings.js';
import { prefersWhiteText } from '../lib/colour.js';

// The eight palettes in the order they are offered: `main` is the hero and
// footer colour, `alt` the tinted sections, `card` the card background,
// `cardOnMain` a card on a dark `main` section ('' when the palette has
// none), `accent` the site accent.
// prettier-ignore
export const PALETTES = [
  { id: 'espresso', name: 'Espresso', main: '#3b2418', alt: '#fbf3e8', card: '#f7ecdd', cardOnMain: '#4d3222', accent: '#b83d0b' },
  { id: 'cobalt',   name: 'Cobalt',   main: '#1d4ed8', alt: '#eef3ff', card: '#e3eaff', cardOnMain: '#2f5de0', accent: '#a84d08' },
  { id: 'teal',     name: 'Teal',     main: '#0f5257', alt: '#eef6f5', card: '#d4ebe8', cardOnMain: '#17656b', accent: '#be185d' },
  { id: 'signal',   name: 'Signal',   main: '#1f2937', alt: '#f3f4f6', card: '#e5e7eb', cardOnMain: '#2d3748', accent: '#b91c1c' },
  { id: 'emerald',  name: 'Emerald',  main: '#065f46', alt: '#ecfdf5', card: '#d1fae5', cardOnMain: '#0b7457', accent: '#1d4ed8' },
  { id: 'honey',    name: 'Honey',    main: '#fbecb8', alt: '#fdf7e2', card: '#f5e2a4', cardOnMain: '',        accent: '#7b4a0c' },
  { id: 'forest',   name: 'Forest',   main: '#23392c', alt: '#eef3ec', card: '#e0eadb', cardOnMain: '#2f4a3a', accent: '#8a4f1d' },
  { id: 'navy',     name: 'Navy',     main: '#1c2435', alt: '#f0f2f6', card: '#e2e6ee', cardOnMain: '#2a3449', accent: '#9a4a2a' },
];

export const PALETTE_NOTE =
  'One click colors the whole website: backgrounds, cards, buttons and links. Photos, and colors you picked for words, stay as they are. Undo takes it back.';

function paletteOf(palette) {
  const id = typeof palette === 'string' ? palette : asObject(palette).id;
  return PALETTES.find((p) => p.id === id) || null;
}

// Roles of a page's sections: the first and every footer are `main`, the
// others alternate `base` and `alt`.
export function paletteRoles(sections) {
  let others = 0;
  return sections.map((section, i) => {
    if (i === 0 || section.sectionType === 'footer') return 'main';
    return others++ % 2 === 0 ? 'base' : 'alt';
  });
}

function roleColour(palette, role) {
  if (role === 'main') return palette.main;
  return role === 'alt' ? palette.alt : '#ffffff';
}

function hasPhoto(background) {
  const bg = readBackground(background, true);
  return bg.type === 'image' && bg.image !== '';
}

// Every target a palette colours, with its colour: `{owner, card, colour}`
// where `owner` holds `background`, `textTone` and `toneManual`.
function paletteTargets(project, palette) {
  const targets = [];
  const visit = (section, role) => {
    const photo = hasPhoto(section.background);
    const colour = roleColour(palette, role);
    if (!photo) targets.push({ owner: section, card: false, colour });
    const onMain = palette.cardOnMain && prefersWhiteText(photo ? '#ffffff' : colour);
    for (const row of Array.isArray(section.rows) ? section.rows : []) {
      if (!isObject(row)) continue;
      for (const element of Array.isArray(row.elements) ? row.elements : []) {
        if (!isObject(element) || element.type !== 'card' || !isObject(element.props)) continue;
        const bg = element.props.background;
        if (!isObject(bg) || bg.type !== 'color') continue;
        targets.push({ owner: element.props, card: true, colour: onMain ? palette.cardOnMain : palette.card });
      }
    }
  };
  for (const page of pagesOf(project)) {
    if (!isObject(page)) continue;
    const sections = ownSections(page);
    const roles = paletteRoles(sections);
    sections.forEach((section, i) => visit(section, roles[i]));
  }
  const footer = sharedFooter(project);
  if (footer) visit(footer, 'main');
  return targets;
}

// Colours the whole site with a palette (an id or a palette object).
export function applyPalette(project, palette) {
  const p = paletteOf(palette);
  if (!p || !isObject(project)) return;
  for (const { owner, card, colour } of paletteTargets(project, p)) {
    const background = { ...asObject(owner.background), type: 'color', value: colour };
    owner.background = background;
    storeOrRemove(owner, 'textTone', automaticTextTone(background, card), 'dark');
    delete owner.toneManual;
  }
  if (!isObject(project.site)) project.site = {};
  if (!isObject(project.site.settings)) project.site.settings = {};
  const settings = project.site.settings;
  settings.accent = p.accent;
  for (const key of ['buttonColor', 'linkColor', 'linkColorDark', 'linkLineColor']) delete settings[key];
  settings.nav = { enabled: false, sticky: true, ...asObject(settings.nav) };
  settings.nav.bg = 'top';
  delete settings.nav.bgColor;
}

// The palette the site wears exactly, or null.
export function matchingPalette(project) {
  const settings = asObject(asObject(asObject(project).site).settings);
  const s = readSettings(settings);
  if (s.buttonColor || s.linkColor || s.linkColorDark) return null;
  const accent = s.accent.toLowerCase();
  return (
    PALETTES.find(
      (p) =>
        p.accent === accent &&
        paletteTargets(project, p).every(({ owner, card, colour }) => {
          const bg = readBackground(owner.background, card);
          const tone = owner.textTone === 'light' ? 'light' : 'dark';
          return (
            bg.type === 'color' && bg.value.toLowerCase() === colour && (tone === 'light') === prefersWhiteText(colour)
          );
        }),
    ) || null
  );
}
