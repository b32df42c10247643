// Reading the parts of a document (backgrounds, sections, rows, pages) with
// their fallbacks. Each reader returns a fresh plain object holding every key
// with its read value. Elements are read in elements.js, the site settings in
// settings.js.
import { brightnessOf, prefersWhiteText } from '../lib/colour.js';
import {
  asArray,
  asClampedNumber,
  asObject,
  asString,
  isObject,
  pickAllowed,
  readHexColour,
  readPicture,
  readSolidColour,
} from './values.js';
import { DEFAULT_OVERLAY_STRENGTH, SECTION_PADDINGS, ROW_ALIGNS, UNTITLED_PAGE, readSpot } from './options.js';

// The name a section takes from its kind when it has no label of its own.
const KIND_NAMES = new Map([
  ['hero', 'Home'],
  ['about', 'About'],
  ['services', 'Services'],
  ['gallery', 'Gallery'],
  ['testimonials', 'Reviews'],
  ['contact', 'Contact'],
]);

export function readBackground(background, forCard = false) {
  const bg = asObject(background);
  const overlay = asObject(bg.overlay);
  let overlayColour = 'dark';
  if (overlay.color === 'light' || overlay.color === 'dark') overlayColour = overlay.color;
  else overlayColour = readSolidColour(overlay.color) || 'dark';
  return {
    type: forCard
      ? pickAllowed(bg.type, ['none', 'color', 'image'], 'none')
      : pickAllowed(bg.type, ['color', 'image'], 'color'),
    value: readHexColour(bg.value, '#ffffff'),
    image: readPicture(bg.image),
    overlay: {
      color: overlayColour,
      strength: asClampedNumber(overlay.strength, 0, 100, DEFAULT_OVERLAY_STRENGTH),
    },
    focal: readSpot(bg.focal),
  };
}

// `light` or `dark`: the text tone that reads best on a background. Cards
// default to no background, sections to a colour.
export function automaticTextTone(background, forCard = false) {
  if (!isObject(background) || background.type === 'none') return 'dark';
  const bg = readBackground(background, forCard);
  if (bg.type === 'none') return 'dark';
  if (bg.type === 'color' || !bg.image) return prefersWhiteText(bg.value) ? 'light' : 'dark';
  const overlay = bg.overlay.color;
  if (overlay === 'light') return 'dark';
  if (overlay !== 'dark' && brightnessOf(overlay) >= 128) return 'dark';
  return bg.overlay.strength >= 25 ? 'light' : 'dark';
}

export function readTextTone(value) {
  return value === 'light' ? 'light' : 'dark';
}

// The name a section's kind gives it ('' for a kind without one).
export function kindName(sectionType) {
  return (typeof sectionType === 'string' && KIND_NAMES.get(sectionType)) || '';
}

export function sectionName(section) {
  const s = asObject(section);
  const label = asString(s.navLabel).trim();
  if (label) return label;
  return kindName(s.sectionType);
}

export function pageLabel(page) {
  return asString(asObject(page).name).trim() || UNTITLED_PAGE;
}

export function readSection(section) {
  const s = asObject(section);
  return {
    id: asString(s.id),
    sectionType: asString(s.sectionType, 'custom'),
    background: readBackground(s.background, false),
    padding: pickAllowed(s.padding, SECTION_PADDINGS, 'medium'),
    rows: asArray(s.rows).filter(isObject),
    textTone: readTextTone(s.textTone),
    toneManual: s.toneManual === true,
    inNav: s.inNav === true,
    navLabel: asString(s.navLabel),
    name: sectionName(s),
  };
}

export function readRow(row) {
  const r = asObject(row);
  return {
    id: asString(r.id),
    elements: asArray(r.elements).filter(isObject),
    align: pickAllowed(r.align, ROW_ALIGNS, 'middle'),
  };
}

export function readPage(page) {
  const p = asObject(page);
  return {
    id: asString(p.id),
    name: asString(p.name),
    label: pageLabel(p),
    sections: asArray(p.sections).filter(isObject),
    description: asString(p.description),
    inNav: p.inNav === true,
    navLabel: asString(p.navLabel),
  };
}

// A photo background tinted with a colour of its own (not plain dark or light).
export function hasColouredOverlay(background) {
  return (
    background.type === 'image' &&
    background.image !== '' &&
    background.overlay.color !== 'dark' &&
    background.overlay.color !== 'light'
  );
}
