import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import zlib from 'node:zlib';
import { blankProject } from '../../../page/model/factories.js';
import { crc32 } from '../../../page/export/zip.js';
import { iconLetter, madeIconPixels, madeTabIcon } from '../../../page/export/tab-icon.js';
import { exportFileSet } from '../../../page/export/fileset.js';
import { photoHash } from '../../../page/export/photos.js';
import { pngPicture } from '../../fixtures/export/every-feature.mjs';

// Reads a PNG of 8-bit RGBA rows with filter 0, checking every chunk's CRC.
function decodePng(uri) {
  const bytes = Buffer.from(uri.replace(/^data:image\/png;base64,/, ''), 'base64');
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);
  const chunks = {};
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    assert.equal(bytes.readUInt32BE(at + 8 + length), crc32(bytes.subarray(at + 4, at + 8 + length)), type);
    chunks[type] = bytes.subarray(at + 8, at + 8 + length);
    at += 12 + length;
  }
  assert.ok(chunks.IEND);
  const width = chunks.IHDR.readUInt32BE(0);
  const height = chunks.IHDR.readUInt32BE(4);
  assert.deepEqual([...chunks.IHDR.subarray(8)], [8, 6, 0, 0, 0]);
  const raw = zlib.inflateSync(chunks.IDAT);
  assert.equal(raw.length, height * (1 + width * 4));
  const pixel = (x, y) => {
    const row = y * (1 + width * 4);
    assert.equal(raw[row], 0);
    return [...raw.subarray(row + 1 + x * 4, row + 5 + x * 4)];
  };
  const pixels = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++)
    pixels.set(raw.subarray(y * (1 + width * 4) + 1, (y + 1) * (1 + width * 4)), y * width * 4);
  return { width, height, pixel, pixels, bytes: bytes.length };
}

test('the made icon is compressed: a few hundred bytes that hold exactly the pixels drawn', async () => {
  const names = ['Bakery', 'Mill & Co', 'Wool', '8 Ball', ''];
  const accents = ['#1d4ed8', '#f5d76e', '#2b6a4f'];
  for (const siteName of names) {
    for (const accent of accents) {
      const settings = { siteName, accent };
      const icon = decodePng(await madeTabIcon(settings));
      assert.ok(icon.bytes < 512, `${siteName} on ${accent}: ${icon.bytes} bytes`);
      assert.deepEqual(icon.pixels, madeIconPixels(settings).pixels, `${siteName} on ${accent}`);
    }
  }
});

test('the made icon: a 64 by 64 PNG tile in the accent colour carrying the letter in its ink', async () => {
  const cases = [
    // accent, letter pixel (inside the stem of the letter), ink
    ['#1d4ed8', 'Bakery', [255, 255, 255]],
    ['#f5d76e', 'bakery', [43, 41, 36]],
    ['#FD0', 'Bäckerei', [43, 41, 36]],
  ];
  for (const [accent, siteName, ink] of cases) {
    const icon = decodePng(await madeTabIcon({ accent, siteName }));
    assert.equal(icon.width, 64);
    assert.equal(icon.height, 64);
    const fill = accent === '#FD0' ? [255, 221, 0, 255] : [...Buffer.from(accent.slice(1), 'hex'), 255];
    assert.deepEqual(icon.pixel(0, 0), [0, 0, 0, 0], 'rounded corners are transparent');
    assert.deepEqual(icon.pixel(5, 32), fill, siteName);
    // B's stem is its first column: x 17..22, y 11..52.
    assert.deepEqual(icon.pixel(19, 30), [...ink, 255], siteName);
    // The B's counter between its stem and its bowl keeps the fill.
    assert.deepEqual(icon.pixel(30, 20), fill, siteName);
  }
});

test('the letter: first letter or digit, accents dropped, capitals; none when it cannot be drawn', async () => {
  const cases = [
    ['Café Luna', 'C'],
    ['  élan', 'E'],
    ['"42 Studio"', '4'],
    ['Øresund', ''],
    ['東京カフェ', ''],
    ['', ''],
    [undefined, ''],
  ];
  for (const [name, letter] of cases) assert.equal(iconLetter(name), letter, String(name));
  const plain = decodePng(await madeTabIcon({ siteName: '' }));
  const green = [0x2b, 0x6a, 0x4f, 255];
  for (let y = 8; y < 56; y += 4) for (let x = 8; x < 56; x += 4) assert.deepEqual(plain.pixel(x, y), green);
  assert.notEqual(await madeTabIcon({ siteName: 'A' }), await madeTabIcon({ siteName: 'B' }));
  assert.equal(await madeTabIcon({ siteName: 'Anna' }), await madeTabIcon({ siteName: 'ábel', accent: '#2b6a4f' }));
});

function site(settings, pageCount = 3) {
  const p = blankProject();
  Object.assign(p.site.settings, settings);
  p.site.pages = Array.from({ length: pageCount }, (_, i) => ({
    id: i ? `pg-${i}` : 'home',
    name: i ? `Page ${i}` : 'Home',
    sections: [{ id: `sec-${i}`, sectionType: 'custom', rows: [] }],
  }));
  return p;
}

// The icon line of every page and the files of the set.
async function iconsOf(project) {
  const entries = await exportFileSet(project, false);
  const pages = entries.filter((e) => e.name.endsWith('.html'));
  const links = pages.map((e) => e.data.match(/<link rel="icon"[^>]*>/g));
  return { entries, links };
}

test('every page of a site without its own icon links the one made icon file; an own icon replaces it', async () => {
  const made = await iconsOf(site({ siteName: 'Café Luna', accent: '#1d4ed8' }));
  const madePath = `photos/${photoHash(await madeTabIcon({ siteName: 'Café Luna', accent: '#1d4ed8' }))}.png`;
  assert.equal(made.links.length, 3);
  for (const found of made.links) assert.deepEqual(found, [`<link rel="icon" href="${madePath}">`]);
  const file = made.entries.find((e) => e.name === madePath);
  assert.equal(decodePng(`data:image/png;base64,${Buffer.from(file.data).toString('base64')}`).width, 64);
  assert.equal(made.entries.filter((e) => e.name.startsWith('photos/')).length, 1);

  const own = pngPicture(64, 64, [10, 20, 30], [40, 50, 60]);
  const owned = await iconsOf(site({ siteName: 'Café Luna', favicon: own }));
  const ownPath = `photos/${photoHash(own)}.png`;
  for (const found of owned.links) assert.deepEqual(found, [`<link rel="icon" href="${ownPath}">`]);
  assert.deepEqual(
    owned.entries.filter((e) => e.name.startsWith('photos/')).map((e) => e.name),
    [ownPath],
  );

  // A stored icon the export cannot write (not one of the picture types) gets the made one.
  const bmp = await iconsOf(site({ siteName: 'Café Luna', favicon: 'data:image/bmp;base64,Qk0=' }, 1));
  assert.match(bmp.links[0][0], /^<link rel="icon" href="photos\/[0-9a-f]{10}\.png">$/);
  assert.doesNotMatch(bmp.entries[0].data, /image\/bmp/);
});
