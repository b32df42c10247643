import { test } from 'node:test';
import assert from 'node:assert/strict';
import { resolveObjectURL } from 'node:buffer';
import {
  INLINE_PICTURE_LENGTH,
  cachedPictureCount,
  canvasPicture,
  picturesPrepared,
  preparePictures,
  releaseUnusedPictures,
} from '../../../../page/editor/canvas/picture-urls.js';
import { createHistory, takeUndoStep } from '../../../../page/model/history.js';

const bytes = (n, seed) => Buffer.from(Array.from({ length: n }, (_, i) => (i * seed) % 256));
const jpeg = (seed) => `data:image/jpeg;base64,${bytes(6000, seed).toString('base64')}`;
const projectShowing = (...pictures) => ({
  site: { pages: [{ id: 'p', sections: [{ rows: [{ elements: pictures.map((src) => ({ props: { src } })) }] }] }] },
});

test('each picture gets one object URL holding its bytes and type', async () => {
  const picture = jpeg(7);
  const url = canvasPicture(picture);
  assert.match(url, /^blob:/);
  assert.equal(canvasPicture(picture), url, 'the same address on every redraw');
  // Another string with the same text is the same picture.
  assert.equal(canvasPicture(`${picture.slice(0, 30)}${picture.slice(30)}`), url);
  const blob = resolveObjectURL(url);
  assert.equal(blob.type, 'image/jpeg');
  assert.deepEqual(Buffer.from(await blob.arrayBuffer()), bytes(6000, 7));
  assert.notEqual(canvasPicture(jpeg(11)), url);
});

test('small pictures and anything that is no data address are drawn as they are', () => {
  const small = `data:image/svg+xml;utf8,${'%20'.repeat(100)}`;
  assert.ok(small.length < INLINE_PICTURE_LENGTH);
  for (const value of [small, 'photos/abc.jpg', '', undefined]) assert.equal(canvasPicture(value), value);
});

test('a sweep releases pictures used neither by the project nor by its undo history', () => {
  const [kept, inHistory, gone] = [jpeg(3), jpeg(5), jpeg(9)];
  const urls = [kept, inHistory, gone].map(canvasPicture);
  const history = createHistory();
  takeUndoStep(history, projectShowing(inHistory), 'p');
  releaseUnusedPictures(projectShowing(kept), history);
  assert.ok(resolveObjectURL(urls[0]) && resolveObjectURL(urls[1]), 'pictures still in use keep their address');
  assert.equal(resolveObjectURL(urls[2]), undefined, 'the unused picture is released');
  assert.notEqual(canvasPicture(gone), urls[2], 'and gets a fresh address if it comes back');
  releaseUnusedPictures(projectShowing(), createHistory());
  assert.equal(cachedPictureCount(), 0);
});

test('the pictures of a new project get their addresses in the background, those the canvas then draws', async () => {
  const pictures = [jpeg(13), jpeg(17), jpeg(19)];
  const project = projectShowing(...pictures);
  project.site.pages.push({ id: 'q', sections: [{ rows: [{ elements: [{ props: { src: jpeg(23) } }] }] }] });
  preparePictures(project);
  assert.equal(cachedPictureCount(), 0, 'nothing is made while the change is being drawn');
  await picturesPrepared();
  assert.equal(cachedPictureCount(), 4, 'every page of the project, not only the one shown');
  const url = canvasPicture(jpeg(23));
  assert.deepEqual(Buffer.from(await resolveObjectURL(url).arrayBuffer()), bytes(6000, 23));
  assert.equal(cachedPictureCount(), 4, 'the canvas finds it made');
  releaseUnusedPictures(projectShowing(), createHistory());
});
