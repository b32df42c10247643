import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blankProject } from '../../../page/model/factories.js';
import { exportSite, zipFileName } from '../../../page/export/site.js';
import { pngPicture } from '../../fixtures/export/every-feature.mjs';

test('the ZIP is named after the site, cleaned for a file name', () => {
  const cases = [
    ['Café Luna', 'Cafe Luna website.zip'],
    ['日本', 'tavelune-export.zip'],
    ['', 'tavelune-export.zip'],
    ['  A/B: "Best" <shop>?  ', 'AB Best shop website.zip'],
    [42, 'tavelune-export.zip'],
  ];
  for (const [siteName, name] of cases) {
    const p = blankProject();
    p.site.settings.siteName = siteName;
    assert.equal(zipFileName(p), name, String(siteName));
  }
  assert.equal(zipFileName({}), 'tavelune-export.zip');
});

test('a folder export writes the pictures first and the pages last, so a failure midway keeps the old pages', async () => {
  const written = [];
  const file = (name) => ({
    name,
    kind: 'file',
    createWritable: async () => ({
      write: async () => {},
      close: async () => {
        if (name.endsWith('.html')) throw new Error('No space left on device (os error 28)');
        written.push(name);
      },
      abort: async () => {},
    }),
  });
  const photos = { name: 'photos', kind: 'directory', getFileHandle: async (name) => file(`photos/${name}`) };
  const folder = {
    name: 'site',
    kind: 'directory',
    getFileHandle: async (name) => file(name),
    getDirectoryHandle: async () => photos,
  };
  globalThis.showDirectoryPicker = async () => folder;
  try {
    const p = blankProject();
    const picture = (src) => ({ id: `el-${src.length}`, type: 'image', colSpan: 6, props: { src } });
    p.site.pages[0].sections[0].rows = [
      {
        id: 'r',
        elements: [
          picture(pngPicture(2, 2, [200, 0, 0], [0, 0, 0])),
          picture(pngPicture(3, 3, [0, 0, 200], [0, 0, 0])),
        ],
      },
    ];
    const messages = [];
    assert.equal(await exportSite(p, false, (title) => messages.push(title)), 'failed');
    assert.deepEqual(messages, ["Couldn't export"]);
    // Two photos and the made tab icon, then the style sheet.
    assert.equal(written.length, 4);
    assert.ok(
      written.slice(0, 3).every((name) => name.startsWith('photos/')),
      written.join(', '),
    );
    assert.equal(written[3], 'style.css');
  } finally {
    delete globalThis.showDirectoryPicker;
  }
});
