// Export from the editor itself: the toolbar's Export button, the dialog, and
// the editor's own message dialog, in a plain Chromium.
import '../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openEditor, openProject, inEditor, text } from '../support/editor-page.mjs';
import { exportFileSet } from '../../page/export/fileset.js';
import { everyFeatureProject } from '../fixtures/export/every-feature.mjs';

const bytesOf = (data) => Buffer.from(typeof data === 'string' ? new TextEncoder().encode(data) : data);
const currentProject = (page) => inEditor(page, ({ state }) => state.editor.project);

async function message(page) {
  await page.waitForSelector('#msgDialog[open]');
  const shown = {
    title: await text(page, '#msgTitle'),
    body: await text(page, '#msgBody'),
    // The plain browser cannot show a folder in the file manager.
    openFolder: await page.isVisible('#msgAction'),
  };
  await page.click('#msgOk');
  return shown;
}

test('the Export button exports the open project as a ZIP, keeping the credit choice without marking a change', async () => {
  const b = await openEditor();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'export-editor-'));
  try {
    await openProject(b.page, everyFeatureProject());
    await b.page.evaluate(() => {
      delete Window.prototype.showDirectoryPicker;
      delete window.showDirectoryPicker;
    });
    await b.page.click('#btnExport');
    await b.page.waitForSelector('#exportDialog[open]');
    assert.equal(await b.page.isChecked('#includeCreditCheck'), true);
    assert.deepEqual(
      await b.page.locator('#exportTree > li').evaluateAll((items) => items.map((li) => li.firstChild.textContent)),
      [
        'index.html',
        'menu-prices.html',
        'contact.html',
        'contact-2.html',
        'style.css',
        'sitemap.xml',
        'robots.txt',
        'fonts/',
        'photos/',
      ],
    );
    await b.page.uncheck('#includeCreditCheck');
    const download = b.page.waitForEvent('download');
    await b.page.click('#exportGo');
    const zip = await download;
    const shown = await message(b.page);
    assert.equal(shown.title, 'Exported');
    assert.match(
      shown.body,
      /^Your website was saved as Cafe Luna & O website\.zip, which holds index\.html, menu-prices\.html, contact\.html, contact-2\.html, style\.css, sitemap\.xml, robots\.txt, a fonts folder with 9 font files in it and a photos folder with 9 pictures in it\./,
    );
    assert.equal(zip.suggestedFilename(), 'Cafe Luna & O website.zip');

    const project = await currentProject(b.page);
    assert.equal(project.site.settings.includeCredit, false);
    assert.equal(await text(b.page, '#status'), 'No unsaved changes');
    assert.equal(await b.page.isDisabled('#btnUndo'), true, 'the credit choice takes no undo step');
    const file = path.join(dir, 'site.zip');
    await zip.saveAs(file);
    const unpacked = path.join(dir, 'unpacked');
    execFileSync('unzip', ['-q', file, '-d', unpacked]);
    for (const { name, data } of await exportFileSet(project, false))
      assert.ok(fs.readFileSync(path.join(unpacked, name)).equals(bytesOf(data)), name);

    await b.page.click('#btnExport');
    assert.equal(await b.page.isChecked('#includeCreditCheck'), false);
    await b.page.click('#exportCancel');
    assert.equal(await b.page.locator('#exportDialog[open]').count(), 0);
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the Export button writes into a chosen folder and the editor says so', async () => {
  const b = await openEditor();
  try {
    await openProject(b.page, everyFeatureProject());
    // The browser's own private file system stands in for the folder the person picks.
    await b.page.evaluate(() => {
      window.showDirectoryPicker = () => navigator.storage.getDirectory();
    });
    await b.page.click('#btnExport');
    await b.page.click('#exportGo');
    const shown = await message(b.page);
    assert.equal(shown.title, 'Exported');
    assert.match(shown.body, /Netlify Drop takes this folder just as it is\.$/);
    assert.equal(shown.openFolder, false);
    const project = await currentProject(b.page);
    const names = await b.page.evaluate(async () => {
      const root = await navigator.storage.getDirectory();
      const out = [];
      for await (const [name, handle] of root.entries()) {
        if (handle.kind === 'file') out.push(name);
        else for await (const inside of handle.keys()) out.push(`${name}/${inside}`);
      }
      return out.sort();
    });
    assert.deepEqual(names, (await exportFileSet(project, true)).map((e) => e.name).sort());
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
  }
});
