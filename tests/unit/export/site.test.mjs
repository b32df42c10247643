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

test('a folder export writes the pictures and fonts first, each folder made once, and the pages last, so a failure midway keeps the old pages', async () => {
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
  const made = [];
  const subfolder = (name) => ({ name, kind: 'directory', getFileHandle: async (file_) => file(`${name}/${file_}`) });
  const folder = {
    name: 'site',
    kind: 'directory',
    getFileHandle: async (name) => file(name),
    getDirectoryHandle: async (name, options) => {
      assert.deepEqual(options, { create: true });
      made.push(name);
      return subfolder(name);
    },
  };
  globalThis.showDirectoryPicker = async () => folder;
  try {
    const p = blankProject();
    p.site.settings.fonts = { heading: 'fraunces', body: 'figtree' };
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
    // Two photos, the made tab icon and the body font's face (nothing is drawn
    // in the heading font), then the style sheet.
    const photos = written.filter((name) => name.startsWith('photos/'));
    assert.equal(photos.length, 3, written.join(', '));
    assert.deepEqual(written.slice(0, -1).sort(), ['fonts/figtree-normal-400-700.woff2', ...photos.sort()]);
    assert.equal(written.at(-1), 'style.css');
    assert.deepEqual(made.sort(), ['fonts', 'photos']);
  } finally {
    delete globalThis.showDirectoryPicker;
  }
});
