// How clicks on the canvas become selections, shown in the panel title and
// the selection marks the renderer draws.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { selectionProject } from '../fixtures/editor/projects.mjs';

const selectionNow = (page) =>
  page.evaluate(() => ({
    title: document.getElementById('propTitle').textContent,
    marked: [...document.querySelectorAll('#canvas [data-selected]')].map(
      (n) =>
        n.dataset.elId ||
        n.dataset.rowId ||
        n.dataset.sectionId ||
        (n.hasAttribute('data-menu-bar') ? 'menu' : 'social'),
    ),
  }));

test('clicks select the innermost thing under the pointer', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await openProject(page, selectionProject(), 'Corner Shop.tavelune');
    await page.waitForSelector('#canvas [data-el-id="el-t"]');

    await page.click('#canvas [data-el-id="el-side"]');
    assert.deepEqual(await selectionNow(page), { title: 'Text', marked: ['el-side'] });

    await page.click('#canvas [data-el-id="el-ct"]');
    assert.deepEqual(await selectionNow(page), { title: 'Text in a card', marked: ['el-ct'] });

    // The card's own area around its child.
    await page.click('#canvas [data-el-id="el-c"]', { position: { x: 8, y: 8 } });
    assert.deepEqual(await selectionNow(page), { title: 'Card', marked: ['el-c'] });

    await page.hover('#canvas [data-row-id="row-2"]');
    await page.click('#canvas [data-row-handle="row-2"]');
    assert.deepEqual(await selectionNow(page), { title: 'Row', marked: ['row-2'] });

    await page.click('#canvas [data-section-id="sec-plain"]', { position: { x: 30, y: 20 } });
    assert.deepEqual(await selectionNow(page), { title: 'Section', marked: ['sec-plain'] });
    await page.click('#canvas [data-section-id="sec-hero"]', { position: { x: 30, y: 20 } });
    assert.deepEqual(await selectionNow(page), { title: 'Welcome (Hero)', marked: ['sec-hero'] });

    await page.click('#canvas [data-menu-bar]', { position: { x: 5, y: 5 } });
    assert.deepEqual(await selectionNow(page), { title: 'Menu bar', marked: ['menu'] });
    assert.equal(
      await page.evaluate(() =>
        document.querySelector('.pal-item[data-palette="menu"]').classList.contains('selected'),
      ),
      true,
    );

    await page.click('#canvas [data-bottom-social]', { position: { x: 5, y: 5 } });
    assert.deepEqual(await selectionNow(page), { title: 'Social icons at the bottom', marked: ['social'] });

    // The canvas area around the frame.
    await page.click('#canvasWrap', { position: { x: 5, y: 300 } });
    assert.deepEqual(await selectionNow(page), { title: 'Your website', marked: [] });

    await page.click('.pal-item[data-palette="menu"]');
    assert.deepEqual(await selectionNow(page), { title: 'Menu bar', marked: ['menu'] });
    assert.equal(await page.locator('#menuState').textContent(), 'On');
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});

test('a click on a link in a text selects the element and picks the link, never following it', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await openProject(page, selectionProject());
    await page.waitForSelector('#canvas [data-el-id="el-t"] a');
    const address = page.url();
    await page.click('#canvas [data-el-id="el-t"] a');
    assert.deepEqual(await selectionNow(page), { title: 'Link', marked: ['el-t'] });
    assert.equal(await page.evaluate(() => document.querySelectorAll('#canvas [data-selected-link]').length), 1);
    assert.equal(page.url(), address);
    await page.click('#canvas [data-el-id="el-side"]');
    assert.equal(await page.evaluate(() => document.querySelectorAll('#canvas [data-selected-link]').length), 0);
  } finally {
    await b.close();
  }
});

test('Delete removes the selected element but never a section', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await openProject(page, selectionProject());
    await page.waitForSelector('#canvas [data-el-id="el-side"]');
    await page.click('#canvas [data-section-id="sec-plain"]', { position: { x: 30, y: 20 } });
    await page.keyboard.press('Delete');
    assert.equal(await page.evaluate(() => document.getElementById('btnUndo').disabled), true, 'no step was taken');
    assert.equal(await page.locator('#canvas [data-section-id="sec-plain"]').count(), 1);

    await page.click('#canvas [data-el-id="el-side"]');
    await page.keyboard.press('Delete');
    assert.equal(await page.locator('#canvas [data-el-id="el-side"]').count(), 0);
    assert.deepEqual(await selectionNow(page), { title: 'Your website', marked: [] });
    assert.equal(await page.locator('#status').textContent(), 'Unsaved changes');
    const card = await inEditor(
      page,
      ({ state }) => state.editor.project.site.pages[0].sections[1].rows[0].elements[0].colSpan,
    );
    assert.equal(card, 12, 'the remaining element widens to fill the row');

    await page.click('#canvas [data-el-id="el-ct"]');
    await page.keyboard.press('Backspace');
    assert.equal(await page.locator('#canvas [data-el-id="el-ct"]').count(), 0);
    assert.equal(await page.locator('#canvas [data-el-id="el-c"]').count(), 1, 'the card stays');

    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+z');
    assert.equal(await page.locator('#canvas [data-el-id="el-side"]').count(), 1);
    assert.equal(await page.locator('#canvas [data-el-id="el-ct"]').count(), 1);
  } finally {
    await b.close();
  }
});

test('a click on one button of a group picks that button', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await openProject(page, selectionProject());
    await inEditor(page, ({ pages }) => pages.switchPage('pg-2'));
    await page.waitForSelector('#canvas [data-el-id="el-buttons"] .qm-btn');
    await page.locator('#canvas [data-el-id="el-buttons"] .qm-btn').nth(1).click();
    assert.deepEqual(await inEditor(page, ({ state }) => state.editor.pickedButton), {
      elementId: 'el-buttons',
      index: 1,
    });
    assert.deepEqual(await selectionNow(page), { title: 'Button', marked: ['el-buttons'] });
    assert.equal(
      await page
        .locator('#canvas [data-el-id="el-buttons"] .qm-btn')
        .nth(1)
        .getAttribute('class')
        .then((c) => c.includes('qm-btn-picked')),
      true,
    );
  } finally {
    await b.close();
  }
});
