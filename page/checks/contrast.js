// Measuring a rendered page: the contrast of its words with what lies behind
// them (a colour, or the pixels of a background photo) and headings that do
// not fit their box. Works on any loaded document, as its own window computes
// the styles.
import { readPicture } from '../model/values.js';
import { contrastRatio, relativeLuminance } from '../lib/colour.js';

// WCAG 2 thresholds: ordinary and large text.
export const ORDINARY_TEXT = 4.5;
export const LARGE_TEXT = 3;
// A button's words are large text from this computed size, or from the
// bold size at a weight of 700 or more.
const LARGE_SIZE = 23.99;
const LARGE_BOLD_SIZE = 18.66;
// Photos are sampled at a quarter of the screen's resolution.
const SAMPLING = 4;
const WHITE = [255, 255, 255];

const styleOf = (element) => element.ownerDocument.defaultView.getComputedStyle(element);

const COLOUR = /^rgba?\(\s*([\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)\s*(?:[,/]\s*([\d.]+)(%?)\s*)?\)$/;

// `{rgb: [r, g, b], alpha}` from a computed `rgb()` or `rgba()` colour, or null.
export function readComputedColour(text) {
  const m = COLOUR.exec(String(text).trim());
  if (!m) return null;
  let alpha = m[4] === undefined ? 1 : Number(m[4]);
  if (m[5]) alpha /= 100;
  return { rgb: [m[1], m[2], m[3]].map((c) => Math.min(255, Number(c))), alpha: Math.min(1, alpha) };
}

function blend([r, g, b], alpha, [r2, g2, b2]) {
  return [r * alpha + r2 * (1 - alpha), g * alpha + g2 * (1 - alpha), b * alpha + b2 * (1 - alpha)];
}

const luminance = (rgb) => relativeLuminance(...rgb);

export function isHeading(element) {
  return element.classList.contains('variant-heading') || element.classList.contains('variant-subheading');
}

const isButton = (element) => element.classList.contains('qm-btn');

function threshold(element) {
  if (isHeading(element)) return LARGE_TEXT;
  if (!isButton(element)) return ORDINARY_TEXT;
  const style = styleOf(element);
  const size = parseFloat(style.fontSize);
  const weight = Number(style.fontWeight);
  return size >= LARGE_SIZE || (size >= LARGE_BOLD_SIZE && weight >= 700) ? LARGE_TEXT : ORDINARY_TEXT;
}

const PICTURE_URL = /url\(\s*(?:"((?:[^"\\]|\\.)*)"|'([^']*)'|([^)'"]*))\s*\)/;

// The picture a computed background image names in its `url(…)`, when it is
// one the site embeds, and the colour of the overlay layer before it. Pages
// measured for the editor may name their pictures by `blob:` addresses of
// its own making.
function photoLayer(backgroundImage) {
  const m = PICTURE_URL.exec(backgroundImage);
  if (!m) return null;
  const address = (m[1] ?? m[2] ?? m[3]).replace(/\\(.)/g, '$1').trim();
  const picture = /^blob:/i.test(address) ? address : readPicture(address);
  if (!picture) return null;
  const tint = /rgba?\([^)]*\)/.exec(backgroundImage.slice(0, m.index));
  return { picture, overlay: tint ? readComputedColour(tint[0]) : null };
}

// The focal point of the photo, from the last layer of the background
// position, as fractions.
function focalOf(backgroundPosition) {
  const layers = String(backgroundPosition).split(',');
  const parts = layers[layers.length - 1].trim().split(/\s+/);
  const fraction = (part) => (/^-?[\d.]+%$/.test(part ?? '') ? parseFloat(part) / 100 : null);
  const x = fraction(parts[0]);
  const y = parts.length > 1 ? fraction(parts[1]) : x;
  return { x: x ?? 0.5, y: y ?? 0.5 };
}

// What one button, card or section paints behind its contents: a photo, a
// colour over white, or null when it is see-through. Kept per element, as a
// photo's computed style holds the whole picture.
const paints = new WeakMap();

function paintOf(element) {
  if (paints.has(element)) return paints.get(element);
  const style = styleOf(element);
  let paint = null;
  const photo = isButton(element) ? null : photoLayer(style.backgroundImage);
  if (photo) {
    paint = { ...photo, focal: focalOf(style.backgroundPosition), box: element };
  } else {
    const colour = readComputedColour(style.backgroundColor);
    if (colour && colour.alpha > 0) paint = { colour: blend(colour.rgb, colour.alpha, WHITE) };
  }
  paints.set(element, paint);
  return paint;
}

// What lies behind the words of `node`: `{colour: [r, g, b]}` or a photo
// `{picture, overlay, focal, box}` (overlay: `{rgb, alpha}` or null; box: the
// element whose box the photo covers). Only buttons, cards and sections paint
// backgrounds on a site; anything else is looked through, and white is behind
// everything.
export function backgroundUnder(node) {
  for (let element = node.parentElement; element; element = element.parentElement) {
    if (!element.matches('.qm-btn, .qm-el-card, .qm-section')) continue;
    const paint = paintOf(element);
    if (paint) return paint;
  }
  return { colour: WHITE };
}

// Each picture is decoded once per check (`pictures` maps a picture to the
// promise of it): its size, and copies scaled to the sizes sampling asks
// for, made off the page's own thread where the browser can. Null when it
// does not decode.
function loaded(picture, pictures) {
  if (!pictures.has(picture)) pictures.set(picture, decode(picture));
  return pictures.get(picture);
}

const sized = (source, width, height) =>
  width > 0 && height > 0 ? { source, width, height, copies: new Map() } : null;

async function decode(picture) {
  try {
    const blob = await (await fetch(picture)).blob();
    const whole = await createImageBitmap(blob);
    const { width, height } = whole;
    whole.close();
    return sized(blob, width, height);
  } catch {
    // Drawings (SVG) decode only as an image.
    try {
      const image = new Image();
      image.src = picture;
      await image.decode();
      return sized(image, image.naturalWidth, image.naturalHeight);
    } catch {
      return null;
    }
  }
}

function scaledCopy(image, width, height) {
  const key = `${width}x${height}`;
  if (!image.copies.has(key)) {
    image.copies.set(
      key,
      createImageBitmap(image.source, { resizeWidth: width, resizeHeight: height, resizeQuality: 'high' }),
    );
  }
  return image.copies.get(key);
}

// Frees the decoded copies of a check's pictures.
export async function releasePictures(pictures) {
  for (const image of await Promise.all(pictures.values())) {
    for (const copy of image?.copies.values() ?? []) copy.then((bitmap) => bitmap.close()).catch(() => {});
  }
  pictures.clear();
}

function lineBoxes(node) {
  const range = node.ownerDocument.createRange();
  range.selectNodeContents(node);
  return [...range.getClientRects()];
}

// The lowest contrast between `textColour` (`[r, g, b]`) and the pixels of
// the photo under each line of `node`, sampled at a quarter of the screen's
// resolution; null when there is nothing to measure.
export async function photoContrast(node, textColour, photo, pictures) {
  const image = await loaded(photo.picture, pictures);
  if (!image || !node.isConnected) return null;
  const box = photo.box.getBoundingClientRect();
  if (box.width < 1 || box.height < 1) return null;
  const scale = Math.max(box.width / image.width, box.height / image.height);
  const left = box.left + (box.width - image.width * scale) * photo.focal.x;
  const top = box.top + (box.height - image.height * scale) * photo.focal.y;
  // The picture at the sampling's resolution, so each line is drawn about one
  // to one.
  let copy;
  try {
    copy = await scaledCopy(
      image,
      Math.max(1, Math.round((image.width * scale) / SAMPLING)),
      Math.max(1, Math.round((image.height * scale) / SAMPLING)),
    );
  } catch {
    return null;
  }
  const across = copy.width / (image.width * scale);
  const down = copy.height / (image.height * scale);
  const textLuminance = luminance(textColour);
  let lowest = null;
  for (const line of lineBoxes(node)) {
    const x1 = Math.max(line.left, box.left);
    const y1 = Math.max(line.top, box.top);
    const width = Math.min(line.right, box.right) - x1;
    const height = Math.min(line.bottom, box.bottom) - y1;
    if (width < 1 || height < 1) continue;
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(1, Math.round(width / SAMPLING));
    canvas.height = Math.max(1, Math.round(height / SAMPLING));
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    context.drawImage(
      copy,
      (x1 - left) * across,
      (y1 - top) * down,
      width * across,
      height * down,
      0,
      0,
      canvas.width,
      canvas.height,
    );
    if (photo.overlay && photo.overlay.alpha > 0) {
      const [r, g, b] = photo.overlay.rgb;
      context.fillStyle = `rgba(${r},${g},${b},${photo.overlay.alpha})`;
      context.fillRect(0, 0, canvas.width, canvas.height);
    }
    let pixels;
    try {
      pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    } catch {
      return null;
    }
    for (let i = 0; i < pixels.length; i += 4) {
      const ratio = contrastRatio(textLuminance, luminance([pixels[i], pixels[i + 1], pixels[i + 2]]));
      if (lowest === null || ratio < lowest) lowest = ratio;
    }
  }
  return lowest;
}

// Words a visitor can see: not hidden, and laid out in at least one line.
function isShown(node) {
  const style = styleOf(node.parentElement);
  if (style.visibility === 'hidden' || style.visibility === 'collapse' || style.display === 'none') return false;
  return lineBoxes(node).length > 0;
}

// The worst text of `element` (a text element or a button) whose contrast
// is below its threshold: `{ratio, words, onPhoto, button}`, or null.
export async function textContrast(element, pictures) {
  const least = threshold(element);
  const walker = element.ownerDocument.createTreeWalker(element, NodeFilter.SHOW_TEXT);
  let worst = null;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!node.data.trim() || !isShown(node)) continue;
    const colour = readComputedColour(styleOf(node.parentElement).color);
    if (!colour) continue;
    const behind = backgroundUnder(node);
    let ratio;
    if (behind.colour) {
      ratio = contrastRatio(luminance(blend(colour.rgb, colour.alpha, behind.colour)), luminance(behind.colour));
    } else {
      ratio = await photoContrast(node, colour.rgb, behind, pictures);
      if (ratio === null) continue;
    }
    if (ratio < least && (worst === null || ratio < worst.ratio))
      worst = { ratio, words: node.data, onPhoto: !behind.colour, button: isButton(element) };
  }
  return worst;
}

// True when a heading's words stick out of its box by more than a pixel on
// either side: a word too long to wrap.
export function headingTooWide(element) {
  if (!isHeading(element)) return false;
  const heading = element.querySelector(':scope > h1, :scope > h2');
  if (!heading) return false;
  const box = heading.getBoundingClientRect();
  const range = heading.ownerDocument.createRange();
  range.selectNodeContents(heading);
  return [...range.getClientRects()].some((line) => line.left < box.left - 1 || line.right > box.right + 1);
}
