/* global FileReaderSync */
// The intake worker: decodes, draws and encodes pictures away from the page,
// so a large photo never holds up the editor. Each message is
// `{id, job, file, options}`; each answer `{id, result}`, or
// `{id, unsupported: true}` where this worker cannot draw.
import { takePicture, bytesToDataUri } from './take.js';

const canDraw =
  typeof OffscreenCanvas === 'function' &&
  typeof createImageBitmap === 'function' &&
  typeof OffscreenCanvas.prototype.convertToBlob === 'function';

async function blobToDataUri(blob) {
  if (typeof FileReaderSync === 'function') return new FileReaderSync().readAsDataURL(blob);
  return bytesToDataUri(new Uint8Array(await blob.arrayBuffer()), blob.type);
}

const kit = {
  surface: (width, height) => new OffscreenCanvas(width, height),
  encode: async (canvas, type, quality) => blobToDataUri(await canvas.convertToBlob({ type, quality })),
  dataUri: bytesToDataUri,
};

async function decode(blob, type) {
  // The document draws SVG; a worker has no SVG renderer.
  if (type === 'image/svg+xml') throw new Error('An SVG is drawn by the page.');
  const image = await createImageBitmap(blob, { imageOrientation: 'from-image' });
  return { image, width: image.width, height: image.height, close: () => image.close() };
}

self.onmessage = async ({ data }) => {
  const { id, job, file, options } = data;
  if (!canDraw) {
    self.postMessage({ id, unsupported: true });
    return;
  }
  let result;
  try {
    result = await takePicture({ kit, decode }, job, file, options);
  } catch {
    result = { failure: 'decode' };
  }
  self.postMessage({ id, result });
};
