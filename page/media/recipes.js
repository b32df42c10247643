// How each kind of picture is made from a decoded picture. The recipes run
// in the intake worker, or on the page itself where no worker can draw, over
// a kit of three drawing primitives:
//
//   kit.surface(width, height) -> a canvas with its 2D context `ctx`
//   kit.encode(canvas, type, quality) -> a promise of a data URI
//   kit.dataUri(bytes, type) -> the file's own bytes as a data URI
//
// A picture is `{image, width, height, type, bytes}`: the decoded image, its
// size (upright, as the camera held it), the file's sniffed type and its
// bytes. A result is `{uri, bytes, fileBytes, untouched, width, height}`.
import { FAVICON_SIZE, LOGO_LIMITS, PHOTO_MAX_PIXELS, SHARE_SIZE, SMALL_PNG_BYTES, payloadBytes } from './sizes.js';

function draw(kit, picture, width, height, { fill = '', crop = null } = {}) {
  const canvas = kit.surface(width, height);
  const ctx = canvas.getContext('2d');
  if (fill) {
    ctx.fillStyle = fill;
    ctx.fillRect(0, 0, width, height);
  }
  ctx.imageSmoothingEnabled = true;
  ctx.imageSmoothingQuality = 'high';
  if (crop) ctx.drawImage(picture.image, crop.x, crop.y, crop.w, crop.h, 0, 0, width, height);
  else ctx.drawImage(picture.image, 0, 0, width, height);
  return canvas;
}

const result = (uri, picture, width, height, untouched = false) => ({
  uri,
  bytes: payloadBytes(uri),
  fileBytes: picture.bytes.length,
  untouched,
  width,
  height,
});

// A photo: a small PNG as it is; else a JPEG at most `maxW` wide and of at
// most `PHOTO_MAX_PIXELS`, its quality lowered step by step and then its
// size shrunk until it meets `target`. A small PNG wider than `maxW` or of
// more pixels is made again too: a flat picture of 1600 by 60,000 pixels
// packs into a few kilobytes, but would take a gigabyte to draw each time
// the page shows it.
export async function photoRecipe(kit, picture, { maxW, bytes: target }) {
  const pixels = picture.width * picture.height;
  if (
    picture.type === 'image/png' &&
    picture.bytes.length < SMALL_PNG_BYTES &&
    picture.width <= maxW &&
    pixels <= PHOTO_MAX_PIXELS
  ) {
    return result(kit.dataUri(picture.bytes, 'image/png'), picture, picture.width, picture.height, true);
  }
  let scale = Math.min(1, maxW / picture.width, Math.sqrt(PHOTO_MAX_PIXELS / pixels));
  let width = 0;
  let height = 0;
  const drawScaled = () => {
    width = Math.max(1, Math.round(picture.width * scale));
    // Rounding up may not carry it past the pixel cap.
    height = Math.max(1, Math.min(Math.round(picture.height * scale), Math.floor(PHOTO_MAX_PIXELS / width)));
    return draw(kit, picture, width, height, { fill: '#ffffff' });
  };
  let canvas = drawScaled();
  // Qualities in hundredths, so the steps stay exact.
  let quality = 85;
  let uri = await kit.encode(canvas, 'image/jpeg', quality / 100);
  let size = payloadBytes(uri);
  for (let encodings = 1; size > target && quality > 40 && encodings < 12; encodings++) {
    quality -= 5;
    uri = await kit.encode(canvas, 'image/jpeg', quality / 100);
    size = payloadBytes(uri);
  }
  const shrinkQuality = Math.max(quality, 60) / 100;
  for (let rounds = 0; size > target && width > 480 && rounds < 6; rounds++) {
    const factor = Math.min(0.9, 0.95 * Math.sqrt(target / size));
    scale = Math.max(480 / picture.width, scale * factor);
    canvas = drawScaled();
    uri = await kit.encode(canvas, 'image/jpeg', shrinkQuality);
    size = payloadBytes(uri);
  }
  return result(uri, picture, width, height);
}

// The largest centred part of a `w` by `h` picture with the ratio rw:rh.
export function centredCrop(w, h, rw, rh) {
  if (w / h > rw / rh) {
    const cw = (h * rw) / rh;
    return { x: (w - cw) / 2, y: 0, w: cw, h };
  }
  const ch = (w * rh) / rw;
  return { x: 0, y: (h - ch) / 2, w, h: ch };
}

// The share picture: the middle of the picture in the 1200 by 630 shape, as
// a JPEG of at most 300 KiB where a quality down to 0.50 gets there.
export async function shareRecipe(kit, picture) {
  const { width, height, bytes: target } = SHARE_SIZE;
  const crop = centredCrop(picture.width, picture.height, width, height);
  const canvas = draw(kit, picture, width, height, { fill: '#ffffff', crop });
  let quality = 85;
  let uri = await kit.encode(canvas, 'image/jpeg', quality / 100);
  while (payloadBytes(uri) > target && quality > 50) {
    quality -= 5;
    uri = await kit.encode(canvas, 'image/jpeg', quality / 100);
  }
  return result(uri, picture, width, height);
}

// The logo: a PNG or WebP within every limit as it is; else scaled into 800
// by 240, a JPEG staying JPEG and anything else becoming PNG (or WebP when
// the PNG is too large and WebP comes out smaller).
export async function logoRecipe(kit, picture) {
  const { width: maxW, height: maxH, bytes: limit } = LOGO_LIMITS;
  const kept = picture.type === 'image/png' || picture.type === 'image/webp';
  if (kept && picture.bytes.length <= limit && picture.width <= maxW && picture.height <= maxH) {
    const uri = kit.dataUri(picture.bytes, picture.type);
    if (payloadBytes(uri) <= limit) return result(uri, picture, picture.width, picture.height, true);
  }
  const scale = Math.min(1, maxW / picture.width, maxH / picture.height);
  const width = Math.max(1, Math.round(picture.width * scale));
  const height = Math.max(1, Math.round(picture.height * scale));
  const jpeg = picture.type === 'image/jpeg';
  const canvas = draw(kit, picture, width, height, { fill: jpeg ? '#ffffff' : '' });
  if (jpeg) return result(await kit.encode(canvas, 'image/jpeg', 0.88), picture, width, height);
  let uri = await kit.encode(canvas, 'image/png');
  if (payloadBytes(uri) > limit) {
    const webp = await kit.encode(canvas, 'image/webp', 0.9);
    if (webp.startsWith('data:image/webp') && webp.length < uri.length) uri = webp;
  }
  return result(uri, picture, width, height);
}

// The tab icon: the middle square of the picture as a 64 by 64 PNG.
export async function faviconRecipe(kit, picture) {
  const crop = centredCrop(picture.width, picture.height, 1, 1);
  const canvas = draw(kit, picture, FAVICON_SIZE, FAVICON_SIZE, { crop });
  return result(await kit.encode(canvas, 'image/png'), picture, FAVICON_SIZE, FAVICON_SIZE);
}

export const RECIPES = { photo: photoRecipe, share: shareRecipe, logo: logoRecipe, favicon: faviconRecipe };
