// A project given every option of every element and row panel through the
// panels themselves saves, opens and saves again to the same bytes, and
// opens as the project the panels made.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import { openEditor, openProject, inEditor, withoutPickers } from '../support/editor-page.mjs';
import { elementsProject } from '../fixtures/editor/elements.mjs';

test('every panel option, saved and opened, gives byte-identical files', async () => {
  const b = await openEditor({ before: withoutPickers });
  const { page } = b;
  const select = (kind, id) =>
    inEditor(page, async (m, { kind, id }) => (await import('/page/editor/canvas/selection.js')).select(kind, id), {
      kind,
      id,
    });
  const choose = (name, value) => page.locator(`#propBody [data-field="${name}"]`).first().selectOption(value);
  try {
    await openProject(page, elementsProject());

    await select('element', 'el-text');
    for (const [name, value] of [
      ['variant', 'subheading'],
      ['align', 'right'],
      ['textsize', 'large'],
      ['font', 'poppins'],
      ['textwidth', 'narrow'],
      ['blockplace', 'middle'],
    ]) {
      await choose(name, value);
    }
    await page.click('#propBody [data-textcolor="#5b3a7a"]');

    await select('element', 'el-img');
    await page.click('[data-imgshape="wide"]');
    await page.click('#propBody [data-action="img-focal"][data-spot="left bottom"]');
    await page.click('[data-imgcorners="square"]');
    await choose('fit', 'contain');
    await page.locator('#propBody [data-field="alt"]').fill('Loaves on a board');
    await select('element', 'el-small');
    await page.click('[data-imgcorners="circle"]');
    await choose('blockplace', 'right');

    await select('element', 'el-btn');
    await page.click('#propBody [data-action="btn-add"]');
    await page.keyboard.type('Write to us');
    await page.click('#propBody [data-action="btn-own-open"]');
    await choose('ownsize', 'small');
    await choose('ownoutline', 'thin');
    await page.click('#propBody [data-btnowncolor="#2b2924"]');
    await choose('align', 'center');
    await page.locator('#propBody [data-field="phonefull"]').check();
    await page.click('[data-btnshape="pill"]');
    await page.click('#propBody [data-btncolor="#2b2924"]');
    await choose('btnfont', 'figtree');
    await choose('btnsize', 'xlarge');
    await choose('btnoutline', 'thick');

    await select('element', 'el-social');
    await choose('align', 'right');
    await choose('iconsize', 'large');
    await page.click('#propBody [data-iconcolor="#1f4e79"]');

    await select('element', 'el-spacer');
    await choose('height', 'small');

    await select('element', 'el-card');
    await choose('bgtype', 'color');
    await page.click('#propBody [data-bgcolor="#2b6a4f"]');
    await choose('texttone', 'light');
    await page.click('#propBody [data-action="card-place"][data-spot="center bottom"]');
    await choose('padding', 'none');
    await choose('radius', 'round');

    await select('row', 'row-card');
    await choose('rowalign', 'bottom');

    const made = await inEditor(page, ({ state }) => state.editor.project);
    const first = await save(page);
    const saved = JSON.parse(first.toString('utf8'));
    assert.deepEqual(saved.site, made.site, 'the file holds what the panels made');
    assert.equal(saved.formatVersion, 6);
    await openProject(page, saved, 'Everything.tavelune');
    const second = await save(page);
    assert.ok(second.equals(first), 'the second save differs from the first');
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});

async function save(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btnSave')]);
  return fs.readFile(await download.path());
}
