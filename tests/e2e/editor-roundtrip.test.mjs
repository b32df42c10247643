// A project using every feature, saved, opened and saved again in the
// browser, gives the same bytes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import { openEditor, withoutPickers } from '../support/editor-page.mjs';
import { everyFeatureProject } from '../fixtures/export/every-feature.mjs';

async function open(page, name, text) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#btnOpen')]);
  await chooser.setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
  await page.waitForFunction(
    (n) => document.getElementById('fileName').textContent === `Opened from ${n}`,
    name.replace(/\.tavelune$/, ''),
  );
}

async function save(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btnSave')]);
  return fs.readFile(await download.path());
}

test('save, open and save again gives byte-identical files', async () => {
  const b = await openEditor({ before: withoutPickers });
  try {
    await open(b.page, 'Everything.tavelune', JSON.stringify(everyFeatureProject()));
    const first = await save(b.page);
    assert.equal(JSON.parse(first.toString('utf8')).formatVersion, 6);
    await open(b.page, 'Cafe Luna.tavelune', first.toString('utf8'));
    const second = await save(b.page);
    assert.ok(second.equals(first), 'the second save differs from the first');
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});
