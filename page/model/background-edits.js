// Changing the background of a section or a card (its `owner`: the section,
// or the card's props) and its text tone. While the person has not chosen
// the tone by hand, it follows every change of the background.
import { asObject, isObject, storeOrRemove, writeKey } from './values.js';
import { DEFAULT_OVERLAY_STRENGTH, readSpot } from './options.js';
import { automaticTextTone } from './readers.js';

// The stored background in its shortest form: the centre as focal spot, a
// dark overlay at 45 and a card's lone `none` are left out.
function shortest(background, forCard) {
  const bg = { ...background };
  if (bg.focal === 'center center') delete bg.focal;
  if (isObject(bg.overlay)) {
    const overlay = { ...bg.overlay };
    if (overlay.color === 'dark') delete overlay.color;
    if (overlay.strength === DEFAULT_OVERLAY_STRENGTH) delete overlay.strength;
    if (Object.keys(overlay).length === 0) delete bg.overlay;
    else bg.overlay = overlay;
  }
  if (forCard && bg.type === 'none' && Object.keys(bg).length === 1) return null;
  return bg;
}

export function retone(owner, forCard) {
  if (owner.toneManual === true) return;
  storeOrRemove(owner, 'textTone', automaticTextTone(owner.background, forCard), 'dark');
}

// `change(background)` changes a copy of the stored background in place;
// the owner keeps it in its shortest form, and the text tone follows.
// Answers whether anything changed.
export function editBackground(owner, forCard, change) {
  const before = asObject(owner.background);
  const next = { ...before, overlay: isObject(before.overlay) ? { ...before.overlay } : undefined };
  if (next.overlay === undefined) delete next.overlay;
  change(next);
  const stored = shortest(next, forCard);
  if (JSON.stringify(stored) === JSON.stringify('background' in owner ? owner.background : null)) return false;
  if (stored) owner.background = stored;
  else delete owner.background;
  retone(owner, forCard);
  return true;
}

export const setBackgroundType = (owner, forCard, type) =>
  editBackground(owner, forCard, (bg) => {
    bg.type = type;
  });

// A colour swatch or the colour input: a colour background of that colour.
export const setBackgroundColour = (owner, forCard, colour) =>
  editBackground(owner, forCard, (bg) => {
    bg.type = 'color';
    bg.value = colour;
  });

export const setBackgroundFocal = (owner, forCard, spot) =>
  editBackground(owner, forCard, (bg) => {
    bg.focal = readSpot(spot);
  });

export const setOverlayColour = (owner, forCard, colour) =>
  editBackground(owner, forCard, (bg) => {
    bg.overlay = { ...bg.overlay, color: colour };
  });

export const setOverlayStrength = (owner, forCard, strength) =>
  editBackground(owner, forCard, (bg) => {
    bg.overlay = { ...bg.overlay, strength: Math.round(Math.min(100, Math.max(0, strength))) };
  });

// The text tone chosen by hand: kept from then on, whatever the background.
export function setTextTone(owner, tone) {
  const wasManual = owner.toneManual === true;
  const changed = writeKey(owner, 'textTone', tone, 'dark');
  owner.toneManual = true;
  return changed || !wasManual;
}
