// Pictures of an exported site. Pages keep their pictures as `data:` URIs;
// an export renders with a picture resolver that turns each into a `photos/`
// file name of its collector, so every picture is written once.

import { safePicture } from '../model/svg-pictures.js';

// Picture types that get a file of their own, with their file extension.
const PHOTO_TYPE = /^data:image\/(png|jpeg|gif|webp|svg\+xml)[;,]/i;
const EXTENSIONS = { png: 'png', jpeg: 'jpg', gif: 'gif', webp: 'webp', 'svg+xml': 'svg' };

// A short, stable hash of a text: the same picture gets the same file name in
// every export. Two 32-bit lanes mixed per UTF-16 code unit, then finalised.
export function photoHash(text) {
  let h1 = 0xdeadbeef;
  let h2 = 0x41c6ce57;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    h1 = Math.imul(h1 ^ c, 0x9e3779b1);
    h2 = Math.imul(h2 ^ c, 0x5f356495);
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 0x85ebca6b) ^ Math.imul(h2 ^ (h2 >>> 13), 0xc2b2ae35);
  h2 = Math.imul(h2 ^ (h2 >>> 16), 0x85ebca6b) ^ Math.imul(h1 ^ (h1 >>> 13), 0xc2b2ae35);
  return (hex8(h2) + hex8(h1)).slice(0, 10);
}

function hex8(n) {
  return (n >>> 0).toString(16).padStart(8, '0');
}

// The file extension of a picture the export writes out, or '' for anything
// that stays inline.
export function photoExtension(uri) {
  if (typeof uri !== 'string') return '';
  const m = PHOTO_TYPE.exec(uri);
  return m ? EXTENSIONS[m[1].toLowerCase()] : '';
}

// A fresh collector: picture -> path, the names taken, and the files in the
// order they were first met.
export function newPhotoCollector() {
  return { paths: new Map(), names: new Set(), files: [] };
}

// The picture's path in the export of `collector`: the same picture always
// gets the same path; anything that is not one of the five picture types is
// given back unchanged.
export function collectPhoto(collector, uri) {
  const known = collector.paths.get(uri);
  if (known !== undefined) return known;
  const ext = photoExtension(uri);
  if (!ext) return uri;
  const hash = photoHash(uri);
  let name = `${hash}.${ext}`;
  for (let n = 2; collector.names.has(name); n++) name = `${hash}-${n}.${ext}`;
  const path = `photos/${name}`;
  collector.names.add(name);
  collector.paths.set(uri, path);
  // An SVG picture that fails the allow-list is written as a blank one.
  collector.files.push({ name: path, uri: safePicture(uri) });
  return path;
}

// The picture resolver a render is handed: each picture becomes its path in
// `collector`; without a collector every picture stays as it is. A function
// in its place is a resolver of the caller's own.
export function photoPathsInto(collector) {
  if (typeof collector === 'function') return collector;
  return collector ? (uri) => collectPhoto(collector, uri) : (uri) => uri;
}

// Whether a resolved picture is a file of the export (rather than the picture itself).
export function isExportedPath(path) {
  return typeof path === 'string' && path.startsWith('photos/');
}

const utf8 = new TextEncoder();

// The bytes of a `data:` URI: base64 when its header says so, otherwise
// percent-encoded text (kept as it is when it does not decode).
export function pictureBytes(uri) {
  const text = typeof uri === 'string' ? uri : '';
  const comma = text.indexOf(',');
  if (comma < 0) return new Uint8Array(0);
  const body = text.slice(comma + 1);
  if (/;base64$/i.test(text.slice(0, comma))) return base64Bytes(body);
  let decoded = body;
  try {
    decoded = decodeURIComponent(body);
  } catch {
    // Not valid percent-encoding: the text is written as stored.
  }
  return utf8.encode(decoded);
}

// Decodes base64; a damaged body (stray characters, missing padding) is read
// as far as it goes instead of failing the whole export. The browser's own
// decoder, where there is one, reads a sound body in a fraction of the time;
// a body it refuses is read as before.
export function base64Bytes(body) {
  if (typeof Uint8Array.fromBase64 === 'function') {
    try {
      return Uint8Array.fromBase64(body);
    } catch {
      // Damaged: read below.
    }
  }
  let binary;
  try {
    binary = atob(body);
  } catch {
    const clean = body.replace(/[^A-Za-z0-9+/]/g, '');
    binary = atob(clean.slice(0, clean.length - (clean.length % 4 === 1 ? 1 : 0)));
  }
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
