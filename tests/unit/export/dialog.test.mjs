import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileTreeItems } from '../../../page/export/dialog.js';

const names = (n) => ['index.html', ...Array.from({ length: n - 1 }, (_, i) => `p${i + 2}.html`)];

test('the file tree shows up to eight pages, then six and a count, and the fonts and photos folders', () => {
  const fontsFolder = (note) => ({ text: 'fonts/', children: [{ text: note, note: true }] });
  const cases = [
    [1, 0, [{ text: 'index.html' }, { text: 'style.css' }]],
    [
      1,
      0,
      [{ text: 'index.html' }, { text: 'style.css' }, fontsFolder('1 font file. Upload this folder too, as it is.')],
      1,
    ],
    [
      2,
      4,
      [
        { text: 'index.html' },
        { text: 'p2.html' },
        { text: 'style.css' },
        fontsFolder('3 font files. Upload this folder too, as it is.'),
        { text: 'photos/', children: [{ text: '4 pictures. Upload this folder too, as it is.', note: true }] },
      ],
      3,
    ],
    [
      1,
      1,
      [
        { text: 'index.html' },
        { text: 'style.css' },
        { text: 'photos/', children: [{ text: '1 picture. Upload this folder too, as it is.', note: true }] },
      ],
    ],
    [
      8,
      3,
      [
        ...names(8).map((text) => ({ text })),
        { text: 'style.css' },
        { text: 'photos/', children: [{ text: '3 pictures. Upload this folder too, as it is.', note: true }] },
      ],
    ],
    [9, 0, [...names(6).map((text) => ({ text })), { text: 'and 3 more pages', note: true }, { text: 'style.css' }]],
    [30, 0, [...names(6).map((text) => ({ text })), { text: 'and 24 more pages', note: true }, { text: 'style.css' }]],
  ];
  for (const [pages, pictures, items, fonts = 0] of cases)
    assert.deepEqual(
      fileTreeItems(names(pages), { fonts, pictures }),
      items,
      `${pages} pages, ${fonts} fonts, ${pictures} pictures`,
    );
  // With the site's address known, the site map and robots file, each saying what it is for.
  assert.deepEqual(fileTreeItems(names(1), { fonts: 0, pictures: 0, searchFiles: true }), [
    { text: 'index.html' },
    { text: 'style.css' },
    {
      text: 'sitemap.xml',
      children: [{ text: 'Lists every page for search engines such as Google.', note: true }],
    },
    {
      text: 'robots.txt',
      children: [{ text: 'Tells search engines they may read every page, and where the list is.', note: true }],
    },
  ]);
});
