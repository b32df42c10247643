// The address each picture is drawn with on the canvas. A stored picture is a
// `data:` URI of up to a few megabytes; putting that text into the canvas
// markup on every redraw makes the browser parse and decode it again each
// time. Instead each picture gets one object URL, made on first use and kept
// while the picture is in the project or its undo history, so a redraw costs
// the same with 30 MB of pictures as with none. Saved files, exports and the
// preview never see these addresses: only the canvas is drawn with them.
// Making an address decodes the picture and copies its bytes, so once a new
// project is in place (opened, restored, undone to) the addresses of all its
// pictures are made in the background, a batch per task: switching to another
// page then finds its pictures ready instead of making them while the person
// waits.
import { picturesIn, picturesOfHistory } from '../../model/pictures.js';
import { pictureBytes } from '../../export/photos.js';

// Pictures shorter than this are drawn as they are: their text costs less
// than an object URL.
export const INLINE_PICTURE_LENGTH = 4096;
const SWEEP_DELAY_MS = 2000;
// Characters of pictures made into addresses per background task: about a
// megabyte, a few milliseconds of work.
const PREPARE_BATCH = 1024 * 1024;

// picture text -> object URL
const urls = new Map();
let sweepTimer = null;
// The background preparation: the project it is for, its timer, and those
// waiting for it to finish.
const preparing = { project: null, timer: null, waiting: [] };

function mediaType(uri) {
  const end = uri.search(/[;,]/);
  return end > 5 ? uri.slice(5, end) : '';
}

const drawnAsItIs = (uri) => typeof uri !== 'string' || uri.length < INLINE_PICTURE_LENGTH || !uri.startsWith('data:');

// The canvas address of a picture: its object URL, made on first use.
export function canvasPicture(uri) {
  if (drawnAsItIs(uri)) return uri;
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

// Makes the addresses of every picture of `project` in the background, unless
// that is already under way or done for this very project; a newer project
// takes the place of an older one.
export function preparePictures(project) {
  if (project === preparing.project) return;
  if (preparing.timer !== null) clearTimeout(preparing.timer);
  preparing.project = project;
  let pending = null;
  let next = 0;
  const step = () => {
    preparing.timer = null;
    pending ??= [...picturesIn(project)].filter((uri) => !drawnAsItIs(uri));
    for (let made = 0; next < pending.length && made < PREPARE_BATCH; next++) {
      const uri = pending[next];
      if (urls.has(uri)) continue;
      canvasPicture(uri);
      made += uri.length;
    }
    if (next < pending.length) preparing.timer = setTimeout(step, 0);
    else for (const done of preparing.waiting.splice(0)) done();
  };
  preparing.timer = setTimeout(step, 0);
}

// Settles once no background preparation is under way.
export function picturesPrepared() {
  if (preparing.timer === null) return Promise.resolve();
  return new Promise((resolve) => preparing.waiting.push(resolve));
}

export function cachedPictureCount() {
  return urls.size;
}
