// Choosing a starting point on the start screen in the real editor page:
// each template and the Blank Canvas, Undo afterwards, the replace question's
// three answers, and the template's real heading font on its tile.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openStartEditor, startupDone, canvasHeading, changeSiteName } from '../fixtures/start/start-editor.mjs';

const TILES = [
  ['blank', null, 'Not saved yet'],
  ['cafe', "Your Café's Name", 'Café template, not saved yet'],
  ['shop', "Your Shop's Name", 'Shop template, not saved yet'],
  ['salon', "Your Salon's Name", 'Salon template, not saved yet'],
  ['trade', 'Your Company Name', 'Trade template, not saved yet'],
  ['simple', 'Your Business Name', 'Simple Business template, not saved yet'],
];

async function withStartScreen(options, check) {
  const b = await openStartEditor(options);
  try {
    await startupDone(b.page);
    await check(b.page, b);
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
}

const openNew = async (page) => {
  if (!(await page.locator('#galleryOverlay').isVisible())) await page.locator('#btnNew').click();
};

test('each tile starts its project with nothing unsaved, and Undo brings the previous project back', async () => {
  await withStartScreen({}, async (page) => {
    let previous = 'Café Luna';
    for (const [key, heading, label] of TILES) {
      await openNew(page);
      await page.locator(`[data-template="${key}"]`).click();
      assert.equal(await page.locator('#galleryOverlay').isVisible(), false, key);
      if (heading) assert.equal(await canvasHeading(page), heading, key);
      else assert.equal(await page.locator('#canvas .qm-el-text').count(), 0, 'the blank canvas has no text');
      assert.equal(await page.locator('#fileName').textContent(), label, key);
      assert.equal(await page.locator('#status').textContent(), 'No unsaved changes', key);
      assert.equal(await page.locator('#unsavedDialog').isVisible(), false, `${key}: nothing unsaved, no question`);
      await page.locator('#btnUndo').click();
      assert.equal(await canvasHeading(page), previous, `${key}: Undo`);
      await page.locator('#btnRedo').click();
      if (heading) {
        assert.equal(await canvasHeading(page), heading, `${key}: Redo`);
        previous = heading;
      } else {
        await page.locator('#btnUndo').click();
      }
      // Undo and Redo count as changes; a fresh start from here needs no question.
      await page.evaluate(async () => {
        const { setDirty } = await import('/page/editor/status.js');
        setDirty(false);
      });
    }
  });
});

test("a template's hero button goes to its services section and the menu bar lists the four sections", async () => {
  await withStartScreen({}, async (page) => {
    await page.locator('[data-template="cafe"]').click();
    const [href, services] = await page.evaluate(() => [
      document.querySelectorAll('#canvas .qm-section')[0].querySelector('.qm-btn').getAttribute('href'),
      document.querySelectorAll('#canvas .qm-section')[2].dataset.sectionId,
    ]);
    assert.equal(href, `#${services}`);
    assert.deepEqual(await page.locator('#canvas .qm-nav-links a').allTextContents(), [
      'About',
      'Menu',
      'Gallery',
      'Contact',
    ]);
  });
});

test("the replace question: Cancel keeps the work, Don't Save replaces it, Save First saves then replaces", async () => {
  const cases = [
    ['#unsavedCancel', 'Edited', 'Unsaved changes', false],
    ['#unsavedDiscard', "Your Shop's Name", 'No unsaved changes', false],
    ['#unsavedSave', "Your Shop's Name", 'No unsaved changes', true],
  ];
  for (const [button, siteName, statusText, downloads] of cases) {
    await withStartScreen({ savePicker: 'none' }, async (page) => {
      await page.locator('.start-close').click();
      await changeSiteName(page, 'Edited');
      assert.equal(await page.locator('#status').textContent(), 'Unsaved changes');
      await page.locator('#btnNew').click();
      await page.locator('[data-template="shop"]').click();
      const dialog = page.locator('#unsavedDialog');
      await dialog.waitFor({ state: 'visible' });
      assert.equal(await page.locator('#unsavedTitle').textContent(), 'Save your changes first?');
      assert.equal(
        await page.locator('#unsavedBody').textContent(),
        "Your changes to this page aren't saved. Starting from the Shop / Retail template replaces the page.",
      );
      assert.deepEqual(await dialog.locator('button').allTextContents(), ["Don't Save", 'Cancel', 'Save First']);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'unsavedCancel');
      const download = downloads ? page.waitForEvent('download') : null;
      await page.locator(button).click();
      if (download) assert.equal((await download).suggestedFilename(), 'Edited.tavelune');
      await page.waitForFunction(
        (name) =>
          document.querySelector('#canvas .qm-el-text') &&
          (name === 'Edited' || document.querySelector('#canvas .qm-el-text').textContent === name),
        siteName,
      );
      assert.equal(await dialog.isVisible(), false, button);
      assert.equal(
        await page.evaluate(async () => (await import('/page/editor/state.js')).editor.project.site.settings.siteName),
        siteName,
        button,
      );
      assert.equal(await page.locator('#status').textContent(), statusText, button);
    });
  }
});

test('the Blank Canvas tile asks with its own sentence', async () => {
  await withStartScreen({}, async (page) => {
    await page.locator('.start-close').click();
    await changeSiteName(page, 'Edited');
    await page.locator('#btnNew').click();
    await page.locator('[data-template="blank"]').click();
    assert.equal(
      await page.locator('#unsavedBody').textContent(),
      "Your changes to this page aren't saved. Starting from a Blank Canvas replaces the page.",
    );
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#unsavedDialog').isVisible(), false);
    assert.equal(await page.locator('#status').textContent(), 'Unsaved changes', 'Escape keeps the work');
  });
});

test("each tile draws the business name in the template's own embedded heading font", async () => {
  await withStartScreen({}, async (page) => {
    const families = await page
      .locator('.tile-biz')
      .evaluateAll((nodes) => nodes.map((n) => getComputedStyle(n).fontFamily));
    assert.equal(families.length, 5);
    for (const family of families) {
      const name = family.split(',')[0];
      const faces = await page.evaluate(
        (f) => document.fonts.load(`700 18px ${f}`, 'Your').then((list) => list.length),
        name,
      );
      assert.ok(faces > 0, `${name} is an installed face`);
    }
  });
});
