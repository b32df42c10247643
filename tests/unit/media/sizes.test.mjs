import { test } from 'node:test';
import assert from 'node:assert/strict';
import { intakeNote, payloadBytes, sizeText } from '../../../page/media/sizes.js';
import { sniffPictureType } from '../../../page/media/sniff.js';
import { centredCrop } from '../../../page/media/recipes.js';

test('payloadBytes estimates the decoded size of the base64 part', () => {
  assert.equal(payloadBytes('no comma here'), 0);
  assert.equal(payloadBytes('data:image/png;base64,'), 0);
  assert.equal(payloadBytes('data:image/png;base64,QUJD'), 3);
  assert.equal(payloadBytes(`data:image/jpeg;base64,${'A'.repeat(163840)}`), 122880);
});

test('sizeText: kilobytes below one megabyte, one decimal above', () => {
  const cases = [
    [0, '1 KB'],
    [300, '1 KB'],
    [204800, '200 KB'],
    [1048575, '1024 KB'],
    [1048576, '1.0 MB'],
    [1468006, '1.4 MB'],
  ];
  for (const [bytes, text] of cases) assert.equal(sizeText(bytes), text, `${bytes} bytes`);
});

test('the intake note says what was added and what optimising saved', () => {
  const cases = [
    [{ untouched: true, bytes: 204800, fileBytes: 204800 }, 'Added, 200 KB.'],
    [{ untouched: false, bytes: 100 * 1024, fileBytes: 3 * 1048576 }, 'Optimised for the web: 3.0 MB → 100 KB.'],
    [{ untouched: false, bytes: 100 * 1024, fileBytes: 120 * 1024 }, 'Added, 100 KB.'],
    [{ untouched: false, bytes: 100 * 1024, fileBytes: 121 * 1024 }, 'Optimised for the web: 121 KB → 100 KB.'],
  ];
  for (const [result, note] of cases) assert.equal(intakeNote(result), note);
});

test('a picture file is known by its first bytes', () => {
  const bytes = (...parts) => new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...Buffer.from(p)] : p)));
  const cases = [
    [bytes([0x89], 'PNG\r\n\x1a\n'), 'image/png'],
    [bytes([0xff, 0xd8, 0xff, 0xe0]), 'image/jpeg'],
    [bytes('GIF89a'), 'image/gif'],
    [bytes('RIFF', [1, 2, 3, 4], 'WEBPVP8 '), 'image/webp'],
    [
      bytes('<?xml version="1.0"?>\n<!-- drawn by hand -->\n<svg xmlns="http://www.w3.org/2000/svg"/>'),
      'image/svg+xml',
    ],
    [bytes('\uFEFF  <svg viewBox="0 0 1 1"></svg>'), 'image/svg+xml'],
    [bytes('<html><svg></svg></html>'), ''],
    [bytes('just words'), ''],
    [bytes(), ''],
  ];
  for (const [head, type] of cases) assert.equal(sniffPictureType(head), type, Buffer.from(head).toString('latin1'));
});

test('the largest centred part of a given shape', () => {
  const crop = centredCrop(3000, 1000, 1200, 630);
  assert.equal(Math.round(crop.w), 1905);
  assert.equal(crop.h, 1000);
  assert.equal(Math.round(crop.x), 548);
  assert.deepEqual(centredCrop(600, 1000, 1, 1), { x: 0, y: 200, w: 600, h: 600 });
});
