// Closing with unsaved work in the real editor page: the answer the page
// gives the host's close question (window.Tavelune.closeRequested, which the
// bridge calls), the dialog's wordings and buttons, and the browser's own
// leave-page question without the host.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  BACKUP_KEY,
  openStartEditor,
  startupDone,
  changeSiteName,
  projectFile,
  tinyProject,
} from '../fixtures/start/start-editor.mjs';

async function withEditor(options, check) {
  const b = await openStartEditor(options);
  try {
    await startupDone(b.page);
    await b.page.locator('.start-close').click();
    await check(b.page, b);
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
}

// Asks the page as the bridge does and keeps the promise in the page.
const requestClose = (page, slot) =>
  page.evaluate((slot) => {
    window.closeAnswers ??= {};
    window.closeAnswers[slot] = 'waiting';
    window.Tavelune.closeRequested().then((answer) => {
      window.closeAnswers[slot] = answer;
    });
  }, slot);
const closeAnswer = (page, slot) =>
  page
    .waitForFunction((slot) => window.closeAnswers[slot] !== 'waiting', slot)
    .then(() => page.evaluate((slot) => window.closeAnswers[slot], slot));

test('closing with nothing unsaved answers yes at once, without a dialog', async () => {
  await withEditor({}, async (page) => {
    assert.equal(await page.evaluate(() => window.Tavelune.closeRequested()), true);
    assert.equal(await page.evaluate(() => window.Tavelune.hasUnsavedChanges()), false);
    assert.equal(await page.locator('#unsavedDialog').isVisible(), false);
  });
});

test('closing with unsaved work: one dialog for repeated requests; Cancel keeps the window and the work', async () => {
  await withEditor({}, async (page) => {
    await changeSiteName(page, 'Edited');
    assert.equal(await page.evaluate(() => window.Tavelune.hasUnsavedChanges()), true);
    await requestClose(page, 'first');
    await requestClose(page, 'second');
    assert.equal(await page.locator('#unsavedDialog').isVisible(), true);
    assert.equal(await page.locator('#unsavedTitle').textContent(), 'Save before closing?');
    assert.equal(
      await page.locator('#unsavedBody').textContent(),
      "Your changes to this page aren't saved. If you close without saving, they're lost.",
    );
    assert.deepEqual(await page.locator('#unsavedDialog button').allTextContents(), ["Don't Save", 'Cancel', 'Save']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'unsavedCancel');
    await page.locator('#unsavedCancel').click();
    assert.deepEqual([await closeAnswer(page, 'first'), await closeAnswer(page, 'second')], [false, false]);
    assert.equal(await page.locator('#status').textContent(), 'Unsaved changes');
    // Asked again later: a new question. Escape answers it like Cancel.
    await requestClose(page, 'third');
    await page.keyboard.press('Escape');
    assert.equal(await closeAnswer(page, 'third'), false);
  });
});

test("Don't Save when closing answers yes and leaves no backup behind", async () => {
  await withEditor({}, async (page) => {
    await changeSiteName(page, 'Edited');
    await page.waitForFunction((key) => localStorage.getItem(key) !== null, BACKUP_KEY);
    await requestClose(page, 'close');
    await page.locator('#unsavedDiscard').click();
    assert.equal(await closeAnswer(page, 'close'), true);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), BACKUP_KEY), null);
    // The next start goes straight to the start-up choice.
    await page.reload();
    await startupDone(page);
    assert.equal(await page.locator('#restoreDialog').isVisible(), false);
    assert.equal(await page.locator('#galleryOverlay').isVisible(), true);
  });
});

test('Save when closing: yes once saved, no when the save dialog is cancelled', async () => {
  await withEditor({ savePicker: 'none' }, async (page) => {
    // A project saved as Corner Shop is named in the question.
    await changeSiteName(page, 'Corner Shop');
    await Promise.all([page.waitForEvent('download'), page.locator('#btnSave').click()]);
    await changeSiteName(page, 'Corner Shop 2');
    await requestClose(page, 'close');
    assert.equal(
      await page.locator('#unsavedBody').textContent(),
      "Your changes to \u201cCorner Shop\u201d aren't saved. If you close without saving, they're lost.",
    );
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#unsavedSave').click()]);
    assert.equal(download.suggestedFilename(), 'Corner Shop.tavelune');
    assert.equal(await closeAnswer(page, 'close'), true);
    assert.equal(await page.locator('#status').textContent(), 'No unsaved changes');
  });
  await withEditor({ savePicker: 'cancel' }, async (page) => {
    await changeSiteName(page, 'Edited');
    await requestClose(page, 'close');
    await page.locator('#unsavedSave').click();
    assert.equal(await closeAnswer(page, 'close'), false);
    assert.equal(await page.locator('#unsavedDialog').isVisible(), false);
    assert.equal(await page.locator('#status').textContent(), 'Unsaved changes');
  });
});

test('a save that fails while closing keeps the window open, the work unsaved and its backup in place', async () => {
  await withEditor({ savePicker: 'fails' }, async (page) => {
    await changeSiteName(page, 'Edited');
    await page.waitForFunction((key) => localStorage.getItem(key) !== null, BACKUP_KEY);
    await requestClose(page, 'close');
    await page.locator('#unsavedSave').click();
    assert.equal(await closeAnswer(page, 'close'), false);
    assert.equal(await page.locator('#msgTitle').textContent(), "Couldn't save");
    assert.equal(await page.locator('#status').textContent(), 'Unsaved changes');
    assert.notEqual(await page.evaluate((key) => localStorage.getItem(key), BACKUP_KEY), null);
  });
});

test('a close request while the replace question is open replaces it; Cancel keeps the window and opens nothing', async () => {
  await withEditor({}, async (page) => {
    await changeSiteName(page, 'Edited');
    const file = projectFile('Other.tavelune', tinyProject('Other'));
    await page.evaluate((f) => window.Tavelune.openFile(f), file);
    assert.match(
      await page.locator('#unsavedBody').textContent(),
      /Opening \u201cOther.tavelune\u201d replaces the page/,
    );
    await requestClose(page, 'close');
    assert.equal(await page.locator('#unsavedTitle').textContent(), 'Save before closing?');
    await page.locator('#unsavedCancel').click();
    assert.equal(await closeAnswer(page, 'close'), false);
    assert.equal(await page.locator('#canvas .qm-el-text').first().textContent(), 'Café Luna');
  });
});

test('on the Mac the question uses the Mac wording and is shown as a sheet', async () => {
  await withEditor({ host: { info: { version: '1.0.9', system: 'Mac' } } }, async (page) => {
    await changeSiteName(page, 'Edited');
    await requestClose(page, 'close');
    assert.equal(
      await page.locator('#unsavedTitle').textContent(),
      'Do you want to save the changes you made to this page?',
    );
    assert.equal(await page.locator('#unsavedBody').textContent(), "Your changes will be lost if you don't save them.");
    assert.equal(await page.locator('#unsavedDialog').evaluate((d) => d.classList.contains('sheet')), true);
    await page.waitForFunction(() => document.getElementById('unsavedDialog').getAnimations().length === 0);
    assert.equal(
      await page.locator('#unsavedDialog').evaluate((d) => Math.round(d.getBoundingClientRect().top)),
      0,
      'the sheet hangs from the top of the window',
    );
    await page.locator('#unsavedCancel').click();
    assert.equal(await closeAnswer(page, 'close'), false);
  });
});

test('the browser asks before leaving only with unsaved work and no desktop host', async () => {
  const cases = [
    [null, true, true],
    [null, false, false],
    [{}, true, false],
  ];
  for (const [host, dirty, asks] of cases) {
    const b = await openStartEditor({ host });
    try {
      await startupDone(b.page);
      await b.page.locator('.start-close').click(); // a real click: browsers ask only after one
      if (dirty) await changeSiteName(b.page, 'Edited');
      let asked = false;
      b.page.on('dialog', async (dialog) => {
        asked = dialog.type() === 'beforeunload';
        await dialog.accept();
      });
      await b.page.close({ runBeforeUnload: true });
      await new Promise((resolve) => {
        setTimeout(resolve, 500);
      });
      assert.equal(asked, asks, `host ${Boolean(host)}, unsaved ${dirty}`);
    } finally {
      await b.close();
    }
  }
});
