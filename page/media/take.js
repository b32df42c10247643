// Taking a picture file in, wherever it runs (the intake worker or the page):
// read it, find out what it is, decode it and hand it to its recipe. Answers
// a result, or `{failure: 'read'}` when the file cannot be read and
// `{failure: 'decode'}` when it is no picture this browser can decode.
import { RECIPES } from './recipes.js';
import { sniffPictureType } from './sniff.js';

// A decoder gives no size for some pictures (an SVG without one): they count
// as 300 by 150, as the browser draws them.
const NO_SIZE = { width: 300, height: 150 };

function bytesToBase64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

export function bytesToDataUri(bytes, type) {
  return `data:${type};base64,${bytesToBase64(bytes)}`;
}

// `decode(blob, type)` answers `{image, width, height, close()}` or throws.
export async function takePicture({ kit, decode }, job, file, options) {
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    return { failure: 'read' };
  }
  const type = sniffPictureType(bytes) || (file.type === 'image/svg+xml' ? file.type : '');
  let decoded;
  try {
    decoded = await decode(new Blob([bytes], { type: type || file.type }), type);
  } catch {
    return { failure: 'decode' };
  }
  const picture = {
    image: decoded.image,
    width: decoded.width || NO_SIZE.width,
    height: decoded.height || NO_SIZE.height,
    type,
    bytes,
  };
  try {
    return await RECIPES[job](kit, picture, options);
  } catch {
    // A picture too large to draw or encode here.
    return { failure: 'decode' };
  } finally {
    decoded.close?.();
  }
}
