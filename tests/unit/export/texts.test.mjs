import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  fileSummary,
  uploadAdvice,
  folderExportMessage,
  zipExportMessage,
  photosFolderNote,
  fontsFolderNote,
} from '../../../page/export/texts.js';

function fileSet(pageCount, pictures, fonts = 0) {
  const pages = ['index.html', ...Array.from({ length: pageCount - 1 }, (_, i) => `p${i + 2}.html`)];
  return [
    ...pages.map((name) => ({ name, data: '' })),
    { name: 'style.css', data: '' },
    ...Array.from({ length: fonts }, (_, i) => ({ name: `fonts/f${i}.woff2`, data: new Uint8Array(0) })),
    ...Array.from({ length: pictures }, (_, i) => ({ name: `photos/${i}.jpg`, data: new Uint8Array(0) })),
  ];
}

test('fileSummary names the files with the font files and pictures counted', () => {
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
    [1, 0, 'index.html, style.css and a fonts folder with 1 font file in it', 1],
    [
      2,
      3,
      'index.html, p2.html, style.css, a fonts folder with 4 font files in it and a photos folder with 3 pictures in it',
      4,
    ],
  ];
  for (const [pages, pictures, summary, fonts] of cases)
    assert.equal(fileSummary(fileSet(pages, pictures, fonts)), summary);
  // The site map and robots file come after the style sheet (in the file set too).
  const withSearchFiles = fileSet(2, 1);
  withSearchFiles.splice(3, 0, { name: 'sitemap.xml', data: '' }, { name: 'robots.txt', data: '' });
  assert.equal(
    fileSummary(withSearchFiles),
    'index.html, p2.html, style.css, sitemap.xml, robots.txt and a photos folder with 1 picture in it',
  );
});

test('uploadAdvice depends on fonts, pictures, pages and the kind of export', () => {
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
    ['folder', 1, 0, 'Upload the fonts folder too, as it is.', 2],
    ['folder', 2, 1, `Upload the fonts and photos folders too, as they are. ${renamed}`, 2],
    [
      'zip',
      1,
      0,
      'For your own hosting, unzip it first and upload everything in it. Upload the fonts folder too, as it is.',
      1,
    ],
    [
      'zip',
      1,
      5,
      'For your own hosting, unzip it first and upload everything in it. Upload the fonts and photos folders too, as they are.',
      3,
    ],
  ];
  for (const [kind, pages, pictures, advice, fonts = 0] of cases)
    assert.equal(
      uploadAdvice(kind, fileSet(pages, pictures, fonts)),
      advice,
      `${kind} ${pages} pages ${fonts} fonts ${pictures} pictures`,
    );
});

test('the export messages read as whole sentences with single blanks', () => {
  assert.equal(
    folderExportMessage(fileSet(1, 0)),
    'Your website was saved as index.html and style.css. To put it on the internet, open the Start Here guide and read Getting online. Netlify Drop takes this folder just as it is.',
  );
  assert.equal(
    folderExportMessage(fileSet(1, 0), 'My website'),
    'Your website was saved in the folder “My website” as index.html and style.css. To put it on the internet, open the Start Here guide and read Getting online. Netlify Drop takes this folder just as it is.',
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

test('the folder notes count one picture or font file in the singular', () => {
  assert.equal(photosFolderNote(1), '1 picture. Upload this folder too, as it is.');
  assert.equal(photosFolderNote(12), '12 pictures. Upload this folder too, as it is.');
  assert.equal(fontsFolderNote(1), '1 font file. Upload this folder too, as it is.');
  assert.equal(fontsFolderNote(4), '4 font files. Upload this folder too, as it is.');
});
