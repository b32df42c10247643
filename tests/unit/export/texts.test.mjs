import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  fileSummary,
  uploadAdvice,
  folderExportMessage,
  zipExportMessage,
  photosFolderNote,
} from '../../../page/export/texts.js';

function fileSet(pageCount, pictures) {
  const pages = ['index.html', ...Array.from({ length: pageCount - 1 }, (_, i) => `p${i + 2}.html`)];
  return [
    ...pages.map((name) => ({ name, data: '' })),
    { name: 'style.css', data: '' },
    ...Array.from({ length: pictures }, (_, i) => ({ name: `photos/${i}.jpg`, data: new Uint8Array(0) })),
  ];
}

test('fileSummary names the files with the pictures counted', () => {
  const cases = [
    [1, 0, 'index.html and style.css'],
    [1, 1, 'index.html, style.css and a photos folder with 1 picture in it'],
    [2, 7, 'index.html, p2.html, style.css and a photos folder with 7 pictures in it'],
    [6, 0, 'index.html, p2.html, p3.html, p4.html, p5.html, p6.html and style.css'],
    [
      9,
      2,
      'index.html, p2.html, p3.html, p4.html, p5.html, 4 more pages, style.css and a photos folder with 2 pictures in it',
    ],
  ];
  for (const [pages, pictures, summary] of cases) assert.equal(fileSummary(fileSet(pages, pictures)), summary);
});

test('uploadAdvice depends on pictures, pages and the kind of export', () => {
  const renamed = 'If you renamed or removed a page since your last upload, delete its old file from your host.';
  const zipPhotos =
    'For your own hosting, unzip it first and upload everything in it. Upload the photos folder too, as it is.';
  const cases = [
    ['folder', 1, 0, ''],
    ['folder', 1, 3, 'Upload the photos folder too, as it is.'],
    ['folder', 2, 0, renamed],
    ['folder', 2, 1, `Upload the photos folder too, as it is. ${renamed}`],
    ['zip', 1, 0, 'For your own hosting, unzip it first.'],
    ['zip', 1, 2, zipPhotos],
    ['zip', 3, 0, `For your own hosting, unzip it first. ${renamed}`],
    ['zip', 3, 2, `${zipPhotos} ${renamed}`],
  ];
  for (const [kind, pages, pictures, advice] of cases)
    assert.equal(uploadAdvice(kind, fileSet(pages, pictures)), advice, `${kind} ${pages} ${pictures}`);
});

test('the export messages read as whole sentences with single blanks', () => {
  assert.equal(
    folderExportMessage(fileSet(1, 0)),
    'Your website was saved as index.html and style.css. To put it on the internet, open the Start Here guide and read Getting online. Netlify Drop takes this folder just as it is.',
  );
  assert.equal(
    folderExportMessage(fileSet(1, 1)),
    'Your website was saved as index.html, style.css and a photos folder with 1 picture in it. Upload the photos folder too, as it is. To put it on the internet, open the Start Here guide and read Getting online. Netlify Drop takes this folder just as it is.',
  );
  assert.equal(
    zipExportMessage('Cafe Luna website.zip', fileSet(1, 0)),
    'Your website was saved as Cafe Luna website.zip, which holds index.html and style.css. To put it on the internet, open the Start Here guide and read Getting online. Netlify Drop takes the zip just as it is. For your own hosting, unzip it first.',
  );
});

test('photosFolderNote counts one picture in the singular', () => {
  assert.equal(photosFolderNote(1), '1 picture. Upload this folder too, as it is.');
  assert.equal(photosFolderNote(12), '12 pictures. Upload this folder too, as it is.');
});
