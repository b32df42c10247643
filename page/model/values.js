// Reading stored values. No stored value is trusted: every reader takes a
// stored value only when it is valid and otherwise falls back to the
// default, so any JSON value at all reads without throwing. Writers store a
// value equal to its default as an absent key (`storeOrRemove`).
import { normaliseColour, solidColour, isHexColour } from '../lib/colour.js';
import { escapeHtml } from '../lib/html.js';

export function pickAllowed(value, allowed, fallback) {
  return allowed.includes(value) ? value : fallback;
}

export function isObject(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// A stored object, or a fresh empty one to read from.
export function asObject(value) {
  return isObject(value) ? value : {};
}

export function asArray(value) {
  return Array.isArray(value) ? value : [];
}

export function asString(value, fallback = '') {
  return typeof value === 'string' ? value : fallback;
}

export function asBoolean(value, fallback) {
  return typeof value === 'boolean' ? value : fallback;
}

// A number clamped to [min, max]; anything that is not a finite number reads
// as the fallback.
export function asClampedNumber(value, min, max, fallback) {
  if (typeof value !== 'number' || !Number.isFinite(value)) return fallback;
  return Math.min(max, Math.max(min, value));
}

// A colour key: normalised, alpha kept when partly transparent; '' when unset.
export function readColour(value) {
  return normaliseColour(value);
}

// A colour key used as one solid fill (`#rrggbb`); '' when unset.
export function readSolidColour(value) {
  return solidColour(value);
}

// A colour key that is only validated (`#` and 3 to 8 hex digits).
export function readHexColour(value, fallback) {
  return isHexColour(value) ? value : fallback;
}

const PICTURE = /^data:image\/(png|jpeg|gif|webp|svg\+xml)[;,]/i;
const LOGO_PICTURE = /^data:image\/(png|jpeg|gif|webp);base64,/i;

// A picture key: a `data:` URI of a supported picture type, else ''.
export function readPicture(value) {
  return typeof value === 'string' && PICTURE.test(value) ? value : '';
}

// The menu-bar logo: base64 PNG, JPEG, GIF or WebP only, else ''.
export function readLogo(value) {
  return typeof value === 'string' && LOGO_PICTURE.test(value) ? value : '';
}

// Sets `owner[key]` to `value`, or removes the key when the value equals the
// default: a stored document carries only what differs from the defaults.
export function storeOrRemove(owner, key, value, defaultValue) {
  if (!isObject(owner)) return;
  if (value === defaultValue || value === undefined) delete owner[key];
  else owner[key] = value;
}

// `storeOrRemove` answering whether the owner changed: storing the value
// already in effect (the default counts for an absent key) changes nothing.
export function writeKey(owner, key, value, defaultValue) {
  const before = key in owner ? owner[key] : defaultValue;
  if (before === value) return false;
  storeOrRemove(owner, key, value, defaultValue);
  return true;
}

export function makeId(prefix) {
  let random = '';
  for (let i = 0; i < 5; i++) random += Math.floor(Math.random() * 36).toString(36);
  return `${prefix}-${Date.now().toString(36)}-${random}`;
}

// Plain words as stored rich text: escaped, each line break (CR LF or LF) a <br>.
export function plainToRichText(text) {
  return escapeHtml(asString(text)).replace(/\r?\n/g, '<br>');
}
