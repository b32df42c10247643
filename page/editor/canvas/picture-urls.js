// The address each picture is drawn with on the canvas. A stored picture is a
// `data:` URI of up to a few megabytes; putting that text into the canvas
// markup on every redraw makes the browser parse and decode it again each
// time. Instead each picture gets one object URL, made on first use and kept
// while the picture is in the project or its undo history, so a redraw costs
// the same with 30 MB of pictures as with none. Saved files, exports and the
// preview never see these addresses: only the canvas is drawn with them.
import { picturesIn, picturesOfHistory } from '../../model/pictures.js';
import { pictureBytes } from '../../export/photos.js';

// Pictures shorter than this are drawn as they are: their text costs less
// than an object URL.
export const INLINE_PICTURE_LENGTH = 4096;
const SWEEP_DELAY_MS = 2000;

// picture text -> object URL
const urls = new Map();
let sweepTimer = null;

function mediaType(uri) {
  const end = uri.search(/[;,]/);
  return end > 5 ? uri.slice(5, end) : '';
}

// The canvas address of a picture: its object URL, made on first use.
export function canvasPicture(uri) {
  if (typeof uri !== 'string' || uri.length < INLINE_PICTURE_LENGTH || !uri.startsWith('data:')) return uri;
  let url = urls.get(uri);
  if (url === undefined) {
    url = URL.createObjectURL(new Blob([pictureBytes(uri)], { type: mediaType(uri) }));
    urls.set(uri, url);
  }
  return url;
}

// Releases the object URL of every picture that is neither in `project` nor
// in `history`: the canvas, always drawn from the project, no longer shows it.
export function releaseUnusedPictures(project, history) {
  if (sweepTimer !== null) {
    clearTimeout(sweepTimer);
    sweepTimer = null;
  }
  if (urls.size === 0) return;
  const kept = picturesIn(project);
  if (history) picturesOfHistory(history, kept);
  for (const [uri, url] of urls) {
    if (kept.has(uri)) continue;
    URL.revokeObjectURL(url);
    urls.delete(uri);
  }
}

// Sweeps a while after the last redraw, away from typing and dragging.
export function scheduleRelease(project, history) {
  if (sweepTimer !== null) clearTimeout(sweepTimer);
  sweepTimer = setTimeout(() => releaseUnusedPictures(project(), history()), SWEEP_DELAY_MS);
}

export function cachedPictureCount() {
  return urls.size;
}
