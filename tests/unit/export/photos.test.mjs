import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  photoHash,
  photoPathsInto,
  photoExtension,
  newPhotoCollector,
  pictureBytes,
} from '../../../page/export/photos.js';
import { PICTURE_BODIES } from '../../fixtures/export/picture-bodies.mjs';

// Two different pictures with the same 10-character hash (found by search).
const COLLIDING = ['data:image/jpeg;base64,12rlz', 'data:image/jpeg;base64,1dpks'];

test('photoHash is the stable 10-character hash', () => {
  assert.equal(photoHash('abc'), '7a91f9f91a');
  assert.equal(photoHash(COLLIDING[0]), photoHash(COLLIDING[1]));
  assert.notEqual(photoHash('abd'), photoHash('abc'));
  assert.match(photoHash(''), /^[0-9a-f]{10}$/);
});

test('photoExtension accepts the five picture types only', () => {
  const cases = [
    ['data:image/png;base64,AA', 'png'],
    ['data:image/JPEG;base64,AA', 'jpg'],
    ['data:image/gif,x', 'gif'],
    ['data:image/webp;base64,AA', 'webp'],
    ['data:image/svg+xml;utf8,%3Csvg%3E', 'svg'],
    ['data:image/bmp;base64,AA', ''],
    ['data:image/pngx;base64,AA', ''],
    ['data:image/png', ''],
    ['https://example.com/a.png', ''],
    [42, ''],
  ];
  for (const [uri, ext] of cases) assert.equal(photoExtension(uri), ext, String(uri));
});

test('without a collector the resolver returns the picture unchanged', () => {
  const uri = 'data:image/png;base64,AAAA';
  assert.equal(photoPathsInto(null)(uri), uri);
});

test('a collector writes each picture once and numbers colliding names', () => {
  const collector = newPhotoCollector();
  const photoPath = photoPathsInto(collector);
  const png = 'data:image/png;base64,iVBORw0KGgo=';
  const bmp = 'data:image/bmp;base64,Qk0=';
  const paths = [
    photoPath(png),
    photoPath(COLLIDING[0]),
    photoPath(png),
    photoPath(bmp),
    photoPath(COLLIDING[1]),
    photoPath(COLLIDING[0]),
  ];
  const h = photoHash(COLLIDING[0]);
  assert.deepEqual(paths, [
    `photos/${photoHash(png)}.png`,
    `photos/${h}.jpg`,
    `photos/${photoHash(png)}.png`,
    bmp,
    `photos/${h}-2.jpg`,
    `photos/${h}.jpg`,
  ]);
  assert.deepEqual(
    collector.files.map((f) => [f.name, f.uri]),
    [
      [`photos/${photoHash(png)}.png`, png],
      [`photos/${h}.jpg`, COLLIDING[0]],
      [`photos/${h}-2.jpg`, COLLIDING[1]],
    ],
  );
});

test('two collectors keep their pictures apart, also when a render fails midway', () => {
  const outer = newPhotoCollector();
  const inner = newPhotoCollector();
  const uri = 'data:image/gif;base64,R0lGOD==';
  assert.throws(() => {
    photoPathsInto(inner)(uri);
    throw new Error('render failed');
  }, /render failed/);
  photoPathsInto(outer)('data:image/png;base64,AA==');
  assert.equal(inner.files.length, 1);
  assert.deepEqual(
    outer.files.map((f) => f.uri),
    ['data:image/png;base64,AA=='],
  );
  assert.equal(photoPathsInto(null)(uri), uri);
});

test('pictureBytes decodes base64 and percent-encoded bodies, damaged ones as far as they go', () => {
  for (const [uri, bytes] of PICTURE_BODIES) assert.deepEqual(Array.from(pictureBytes(uri)), bytes, uri);
});
