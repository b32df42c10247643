// The tab icon made for a site that has none of its own, so that no browser
// asks an exported site for a /favicon.ico that is not there: a 64 by 64 PNG
// tile in the accent colour with the first letter of the website's name.
import { colourChannels, inkFor, solidColour } from '../lib/colour.js';
import { DEFAULT_ACCENT } from '../model/options.js';
import { asObject, asString } from '../model/values.js';
import { encodePng, pngDataUri } from './png.js';

const SIZE = 64;
const RADIUS = 12;
const SCALE = 6;

// 5 by 7 pixel letters and digits, one text of five characters a row.
const GLYPHS = {
  A: '.###. #...# #...# ##### #...# #...# #...#',
  B: '####. #...# #...# ####. #...# #...# ####.',
  C: '.###. #...# #.... #.... #.... #...# .###.',
  D: '####. #...# #...# #...# #...# #...# ####.',
  E: '##### #.... #.... ####. #.... #.... #####',
  F: '##### #.... #.... ####. #.... #.... #....',
  G: '.###. #...# #.... #.### #...# #...# .####',
  H: '#...# #...# #...# ##### #...# #...# #...#',
  I: '.###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.',
  J: '..### ...#. ...#. ...#. ...#. #..#. .##..',
  K: '#...# #..#. #.#.. ##... #.#.. #..#. #...#',
  L: '#.... #.... #.... #.... #.... #.... #####',
  M: '#...# ##.## #.#.# #.#.# #...# #...# #...#',
  N: '#...# #...# ##..# #.#.# #..## #...# #...#',
  O: '.###. #...# #...# #...# #...# #...# .###.',
  P: '####. #...# #...# ####. #.... #.... #....',
  Q: '.###. #...# #...# #...# #.#.# #..#. .##.#',
  R: '####. #...# #...# ####. #.#.. #..#. #...#',
  S: '.#### #.... #.... .###. ....# ....# ####.',
  T: '##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..',
  U: '#...# #...# #...# #...# #...# #...# .###.',
  V: '#...# #...# #...# #...# #...# .#.#. ..#..',
  W: '#...# #...# #...# #.#.# #.#.# #.#.# .#.#.',
  X: '#...# #...# .#.#. ..#.. .#.#. #...# #...#',
  Y: '#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..',
  Z: '##### ....# ...#. ..#.. .#... #.... #####',
  0: '.###. #...# #..## #.#.# ##..# #...# .###.',
  1: '..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.',
  2: '.###. #...# ....# ...#. ..#.. .#... #####',
  3: '####. ....# ....# .###. ....# ....# ####.',
  4: '...#. ..##. .#.#. #..#. ##### ...#. ...#.',
  5: '##### #.... ####. ....# ....# #...# .###.',
  6: '..##. .#... #.... ####. #...# #...# .###.',
  7: '##### ....# ...#. ..#.. .#... .#... .#...',
  8: '.###. #...# #...# .###. #...# #...# .###.',
  9: '.###. #...# #...# .#### ....# ...#. .##..',
};

// The letter the icon shows: the first letter or digit of the name, without
// its accent marks, in capitals; '' when the name has none the icon can draw.
export function iconLetter(siteName) {
  const plain = asString(siteName)
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '');
  const first = /[\p{L}\p{N}]/u.exec(plain);
  const letter = first ? first[0].toUpperCase() : '';
  return Object.hasOwn(GLYPHS, letter) ? letter : '';
}

function insideTile(x, y) {
  const dx = Math.max(RADIUS - x - 0.5, x + 0.5 - (SIZE - RADIUS), 0);
  const dy = Math.max(RADIUS - y - 0.5, y + 0.5 - (SIZE - RADIUS), 0);
  return dx * dx + dy * dy <= RADIUS * RADIUS;
}

// The RGBA pixels of the icon for `letter` on a tile of `accent`.
function iconPixels(letter, accent) {
  const fill = colourChannels(accent);
  const ink = colourChannels(inkFor(accent));
  const rows = letter ? GLYPHS[letter].split(' ') : [];
  const left = (SIZE - 5 * SCALE) / 2;
  const top = (SIZE - 7 * SCALE) / 2;
  const pixels = new Uint8Array(SIZE * SIZE * 4);
  for (let y = 0; y < SIZE; y++) {
    for (let x = 0; x < SIZE; x++) {
      if (!insideTile(x, y)) continue;
      const row = rows[Math.floor((y - top) / SCALE)];
      const on = row !== undefined && y >= top && x >= left && row[Math.floor((x - left) / SCALE)] === '#';
      pixels.set([...(on ? ink : fill), 255], (y * SIZE + x) * 4);
    }
  }
  return pixels;
}

// The made icon of the project's settings as `{size, pixels}`: its width
// and height and its RGBA pixels, row by row.
export function madeIconPixels(settings) {
  const s = asObject(settings);
  const accent = solidColour(s.accent) || DEFAULT_ACCENT;
  return { size: SIZE, pixels: iconPixels(iconLetter(s.siteName), accent) };
}

// The made icon of the project's settings: a promise of its `data:image/png`
// address (the PNG's compressor works in the background).
export async function madeTabIcon(settings) {
  const { size, pixels } = madeIconPixels(settings);
  return pngDataUri(await encodePng(size, size, pixels));
}
