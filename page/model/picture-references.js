// The backup's document form that leaves the pictures out: every picture is
// replaced by a reference to its content hash, and the pictures are kept
// apart, each once. A change then rewrites only this small text; a picture
// is stored when it first appears.
//
// The text is a JSON array: [2, [<hash>, …], <document>]. Inside the
// document a picture is the string "\u0001" + its hash; a string of the
// document that itself begins with "\u0001" gets one more in front, so no
// text of the project can pass for a reference. A project without pictures
// is written as its plain JSON (an object), which reads as it always did.
import { isPicture } from './pictures.js';

export const REFERENCE_FORM = 2;
const MARK = '\u0001';

export function isReferenceText(text) {
  return typeof text === 'string' && text.startsWith('[');
}

// The reference text of `project`, given `hashOf`, a map of picture -> hash.
// Answers `{text, pictures}` with `pictures` the map hash -> picture of the
// pictures it refers to, or `{missing}`: the pictures that have no hash yet.
export function referenceText(project, hashOf) {
  const pictures = new Map();
  const missing = new Set();
  let escaped = false;
  const document = JSON.stringify(project, (key, value) => {
    if (typeof value !== 'string') return value;
    if (isPicture(value)) {
      const hash = hashOf.get(value);
      if (hash === undefined) {
        missing.add(value);
        return '';
      }
      pictures.set(hash, value);
      return MARK + hash;
    }
    if (value.charCodeAt(0) !== 1) return value;
    escaped = true;
    return MARK + value;
  });
  if (missing.size) return { missing: [...missing] };
  if (!pictures.size && !escaped) return { text: document, pictures };
  return { text: `[${REFERENCE_FORM},${JSON.stringify([...pictures.keys()])},${document}]`, pictures };
}

// The hashes and the document of a reference text, or null when the text is
// not one.
export function readReferenceText(text) {
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (!Array.isArray(value) || value[0] !== REFERENCE_FORM || !Array.isArray(value[1])) return null;
  if (!value[1].every((hash) => typeof hash === 'string')) return null;
  return { hashes: value[1], document: value[2] };
}

function setOwn(target, key, value) {
  if (key === '__proto__') {
    Object.defineProperty(target, key, { value, writable: true, enumerable: true, configurable: true });
  } else {
    target[key] = value;
  }
}

// Puts the pictures back into `document` in place, from `pictures` (hash ->
// picture). Answers the hashes it found no picture for.
export function restorePictures(document, pictures) {
  const missing = new Set();
  const restore = (text) => {
    if (text.charCodeAt(0) !== 1) return text;
    if (text.charCodeAt(1) === 1) return text.slice(1);
    const picture = pictures.get(text.slice(1));
    if (picture === undefined) missing.add(text.slice(1));
    return picture ?? '';
  };
  const stack = typeof document === 'object' && document !== null ? [document] : [];
  while (stack.length) {
    const node = stack.pop();
    for (const key of Object.keys(node)) {
      const value = node[key];
      if (typeof value === 'string') {
        if (value.charCodeAt(0) === 1) setOwn(node, key, restore(value));
      } else if (typeof value === 'object' && value !== null) {
        stack.push(value);
      }
    }
  }
  return [...missing];
}

export function canHashPictures() {
  return typeof globalThis.crypto?.subtle?.digest === 'function';
}

const utf8 = new TextEncoder();

// The content hash of a picture: SHA-256 of its text, in hexadecimal.
export async function pictureHash(picture) {
  const digest = new Uint8Array(await globalThis.crypto.subtle.digest('SHA-256', utf8.encode(picture)));
  let hex = '';
  for (const byte of digest) hex += byte.toString(16).padStart(2, '0');
  return hex;
}
