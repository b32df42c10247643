// SVG pictures that hide script from a UTF-8 reader behind another encoding:
// opened in Chromium from a plain web server (no charset in its answer, as
// most hosts serve .svg files), the original picture runs its script, while
// the picture the export writes in its place runs none.
import '../support/dom.mjs';
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openBrowser } from '../support/browser.mjs';
import { startServer } from '../support/server.mjs';
import { blankProject } from '../../page/model/factories.js';
import { exportFileSet } from '../../page/export/fileset.js';
import { photoHash } from '../../page/export/photos.js';
import { HARMLESS, HOSTILE } from '../fixtures/svg/encodings.mjs';

const uriOf = (bytes) => `data:image/svg+xml;base64,${bytes.toString('base64')}`;

let b;
let site;
let folder;
before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tavelune-svg-'));
  b = await openBrowser();
  site = await startServer(folder);
});
after(async () => {
  await b?.close();
  await site?.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

// Opens a file of the served folder as a visitor would and answers whether
// its script ran (the script marks the document while it is parsed, so the
// mark is there once the file has loaded).
async function scriptRan(name, bytes) {
  fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
  fs.writeFileSync(path.join(folder, name), bytes);
  await b.page.goto(`${site.address}/${name}`);
  return b.page.evaluate(() => document.documentElement?.getAttribute('data-ran') === 'yes');
}

test('the export writes no SVG picture whose script a browser would run, whatever encoding it names', async () => {
  const pictures = [...Object.values(HOSTILE).map((c) => c.bytes), ...Object.values(HARMLESS)];
  const project = blankProject();
  project.site.pages[0].sections = [
    {
      id: 'sec',
      sectionType: 'custom',
      rows: pictures.map((bytes, i) => ({
        id: `row-${i}`,
        elements: [{ id: `el-${i}`, type: 'image', colSpan: 12, props: { src: uriOf(bytes), alt: '' } }],
      })),
    },
  ];
  const written = new Map((await exportFileSet(project, false)).map((entry) => [entry.name, entry.data]));
  const exported = (bytes) => {
    const name = `photos/${photoHash(uriOf(bytes))}.svg`;
    assert.ok(written.has(name), `the export writes ${name}`);
    return Buffer.from(written.get(name));
  };

  let running = 0;
  for (const [name, { bytes, runs }] of Object.entries(HOSTILE)) {
    if (runs) {
      // The picture really carries script past a UTF-8 reader.
      assert.equal(await scriptRan(`original/${running}.svg`, bytes), true, `${name}: the original runs its script`);
      running++;
    }
    const out = exported(bytes);
    assert.equal(await scriptRan(`photos/${photoHash(uriOf(bytes))}.svg`, out), false, `${name}: the exported picture`);
    assert.notDeepEqual(out, bytes, `${name}: replaced by a blank picture`);
  }
  assert.ok(running >= 4, 'several of the pictures run their script in Chromium');
  for (const [name, bytes] of Object.entries(HARMLESS)) {
    assert.deepEqual(exported(bytes), bytes, `${name}: written as it is`);
  }
});
