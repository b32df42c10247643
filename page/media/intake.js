// Picture intake: every picture the person adds passes through here before
// it reaches the project. The work runs in a worker where the browser can
// draw there; SVG pictures, and browsers without such a worker, use the
// page's own canvas.
import { PHOTO_TARGETS } from './sizes.js';
import { sniffPictureType } from './sniff.js';
import { bytesToDataUri, takePicture } from './take.js';

// --- on the page ----------------------------------------------------------

const pageKit = {
  surface(width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    return canvas;
  },
  // One encoding per task, so the page stays responsive between them. A
  // canvas the picture tainted (an SVG drawn with foreignObject) cannot be
  // read: that failure rejects, as every other does.
  encode: (canvas, type, quality) =>
    new Promise((resolve, reject) =>
      setTimeout(() => {
        try {
          resolve(canvas.toDataURL(type, quality));
        } catch (error) {
          reject(error);
        }
      }, 0),
    ),
  dataUri: bytesToDataUri,
};

async function decodeOnPage(blob, type) {
  if (type !== 'image/svg+xml' && typeof createImageBitmap === 'function') {
    const image = await createImageBitmap(blob, { imageOrientation: 'from-image' });
    return { image, width: image.width, height: image.height, close: () => image.close() };
  }
  const address = URL.createObjectURL(blob);
  try {
    const image = new Image();
    image.src = address;
    await image.decode();
    return { image, width: image.naturalWidth, height: image.naturalHeight, close: () => URL.revokeObjectURL(address) };
  } catch (error) {
    URL.revokeObjectURL(address);
    throw error;
  }
}

const onPage = (job, file, options) => takePicture({ kit: pageKit, decode: decodeOnPage }, job, file, options);

// --- in the worker ----------------------------------------------------------

let worker = null;
let workerFailed = typeof Worker !== 'function';
let lastId = 0;
const waiting = new Map();

function giveUpWorker() {
  workerFailed = true;
  worker?.terminate();
  worker = null;
  for (const { job, file, options, resolve } of waiting.values()) resolve(onPage(job, file, options));
  waiting.clear();
}

function startWorker() {
  try {
    worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
  } catch {
    giveUpWorker();
    return;
  }
  worker.onmessage = ({ data }) => {
    const task = waiting.get(data.id);
    if (!task) return;
    waiting.delete(data.id);
    if (data.unsupported) {
      giveUpWorker();
      task.resolve(onPage(task.job, task.file, task.options));
    } else {
      task.resolve(data.result);
    }
  };
  worker.onerror = (event) => {
    event.preventDefault?.();
    giveUpWorker();
  };
  worker.onmessageerror = giveUpWorker;
}

function inWorker(job, file, options) {
  if (!worker) startWorker();
  if (workerFailed) return onPage(job, file, options);
  return new Promise((resolve) => {
    lastId += 1;
    waiting.set(lastId, { job, file, options, resolve });
    worker.postMessage({ id: lastId, job, file, options });
  });
}

// Pictures between being handed in and their result, counted from the first
// read of the file so that no picture is ever in work without being counted.
let inProgress = 0;

// Every intake answers: a failure nobody foresaw is a picture this browser
// cannot read.
async function run(job, file, options = {}) {
  inProgress += 1;
  try {
    let head;
    try {
      head = new Uint8Array(await file.slice(0, 1024).arrayBuffer());
    } catch {
      return { failure: 'read' };
    }
    const svg = sniffPictureType(head) === 'image/svg+xml' || file.type === 'image/svg+xml';
    if (svg || workerFailed) return await onPage(job, file, options);
    return await inWorker(job, file, options);
  } catch {
    return { failure: 'decode' };
  } finally {
    inProgress -= 1;
  }
}

// --- the intake of each kind of picture ---------------------------------------

// `target` is `PHOTO_TARGETS.element` or `PHOTO_TARGETS.background`.
export function optimisePhoto(file, target = PHOTO_TARGETS.element) {
  return run('photo', file, target);
}

export function prepareSharePicture(file) {
  return run('share', file);
}

export function prepareLogo(file) {
  return run('logo', file);
}

export function prepareFavicon(file) {
  return run('favicon', file);
}

// How many pictures are being read or prepared.
export function picturesInWork() {
  return inProgress;
}

// Whether intake runs in a worker here (false once the worker failed).
export function intakeUsesWorker() {
  return !workerFailed;
}
