import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  pictureHash,
  readReferenceText,
  referenceText,
  restorePictures,
} from '../../../page/model/picture-references.js';
import { picturesIn } from '../../../page/model/pictures.js';

const RED =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
const JPEG = `data:image/jpeg;base64,/9j/${'A'.repeat(5000)}`;

function project() {
  const page = JSON.parse(
    '{"id":"home","__proto__":{"looks":"like a prototype"},"sections":[{"id":"s","background":{"type":"image"},"rows":[]}]}',
  );
  page.sections[0].background.image = JPEG;
  page.sections[0].rows.push({
    id: 'r',
    elements: [
      { id: 'a', type: 'image', props: { src: RED, alt: '\u0001 starts with the mark' } },
      { id: 'b', type: 'image', props: { src: JPEG, alt: '\u0001\u0001twice' } },
      { id: 't', type: 'text', props: { text: 'Words about data:image/png' } },
    ],
  });
  return { formatVersion: 2, site: { settings: { nav: { logo: RED } }, pages: [page] } };
}

async function hashesOf(value) {
  const hashes = new Map();
  for (const picture of picturesIn(value)) hashes.set(picture, await pictureHash(picture));
  return hashes;
}

test('the content hash is SHA-256 of the picture text', async () => {
  assert.equal(await pictureHash('abc'), 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
});

test('a project goes through the reference text and comes back exactly', async () => {
  const original = project();
  const { text, pictures } = referenceText(original, await hashesOf(original));
  assert.ok(!text.includes('data:image/png;base64') && !text.includes('/9j/'), 'no picture inside the text');
  assert.equal(pictures.size, 2, 'each picture once, however often it is used');
  const read = readReferenceText(text);
  assert.deepEqual([...read.hashes].sort(), [...pictures.keys()].sort());
  assert.deepEqual(restorePictures(read.document, pictures), []);
  assert.equal(JSON.stringify(read.document), JSON.stringify(original), 'the same text, key order included');
  assert.equal(Object.getPrototypeOf(read.document.site.pages[0]), Object.prototype);
});

test('a project without pictures is written as its plain JSON', () => {
  const plain = { formatVersion: 2, site: { settings: { siteName: 'Café' }, pages: [] } };
  assert.deepEqual(referenceText(plain, new Map()), { text: JSON.stringify(plain), pictures: new Map() });
  // Text that begins with the mark needs the reference form to stay itself.
  const marked = { formatVersion: 2, site: { settings: { siteName: '\u0001x' }, pages: [] } };
  const read = readReferenceText(referenceText(marked, new Map()).text);
  restorePictures(read.document, new Map());
  assert.deepEqual(read.document, marked);
});

test('pictures without a hash are named instead of a text', async () => {
  const original = project();
  const hashes = await hashesOf(original);
  hashes.delete(JPEG);
  assert.deepEqual(referenceText(original, hashes), { missing: [JPEG] });
});

test('a reference without its picture is reported and never left as a reference', async () => {
  const original = project();
  const { text, pictures } = referenceText(original, await hashesOf(original));
  const jpegHash = [...pictures].find(([, p]) => p === JPEG)[0];
  pictures.delete(jpegHash);
  const read = readReferenceText(text);
  assert.deepEqual(restorePictures(read.document, pictures), [jpegHash]);
  assert.ok(!JSON.stringify(read.document).includes('\\u0001' + jpegHash));
});

test('text that is not a reference text reads as nothing', () => {
  for (const text of ['{"formatVersion":2}', '[1,[],{}]', '[2,{},{}]', '[2,[3],{}]', '[2,[', 'not json'])
    assert.equal(readReferenceText(text), null, text);
});
