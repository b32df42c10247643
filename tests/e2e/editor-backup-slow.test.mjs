// A backup whose picture store is slow to answer at the next start: the
// start waits for it with the progress line showing, this run's changes never
// replace it unseen (not even when this run is killed in turn), and it is
// then offered and restored whole. Runs of the editor end with a real crash
// of the page, as a crashed program would.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openPictureProject, changeProject, inEditor, waitForEditor } from '../support/editor-page.mjs';
import { addTopInitScript } from '../support/browser.mjs';

const KEY = 'quillmere-autosave-2027';
const READING = 'Looking for unsaved work from last time…';

// Makes every read of the picture store slow until the page sets
// window.releaseStore: each read transaction is kept busy with small
// requests of its own, so it completes only once the store is let go.
function slowPictureStore() {
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (names, mode, ...rest) {
    const tx = transaction.call(this, names, mode, ...rest);
    if (this.name === 'quillmere-pictures-2027' && (mode ?? 'readonly') === 'readonly') {
      const store = tx.objectStore('pictures');
      const spin = () => {
        if (!window.releaseStore) store.count().onsuccess = spin;
      };
      spin();
    }
    return tx;
  };
}

// Run 1: a project of two real JPEGs, renamed, backed up; answers the backup text.
async function firstRun(page, name) {
  await openPictureProject(page);
  await changeProject(page, (project, siteName) => (project.site.settings.siteName = siteName), name);
  await page.waitForFunction(({ key, name }) => localStorage.getItem(key)?.includes(name), { key: KEY, name });
  return page.evaluate((key) => localStorage.getItem(key), KEY);
}

// Ends a run as a crash does: the page's renderer is killed.
async function crash(b, page) {
  const crashed = new Promise((resolve) => page.once('crash', resolve));
  const cdp = await b.context.newCDPSession(page);
  cdp.send('Page.crash').catch(() => {});
  await crashed;
  await page.close();
}

// A new run of the editor in the same profile, its picture store slow.
async function slowRun(b) {
  const page = await b.context.newPage();
  await addTopInitScript(page, slowPictureStore);
  await page.goto(`${b.address}/page/index.html`);
  // Longer than the start once gave a backup before going on without it.
  await page.waitForFunction(
    () => performance.now() > 3000 || document.documentElement.dataset.startup === 'done',
    null,
    { polling: 100 },
  );
  return page;
}

const startState = (page) =>
  page.evaluate(() => ({
    done: document.documentElement.dataset.startup === 'done',
    progress: document.getElementById('progress').hidden ? null : document.getElementById('progressLabel').textContent,
    question: Boolean(document.getElementById('restoreDialog')?.open),
  }));

// A change in the waiting run, through the change gate, and its 600 ms delay over.
async function changeWhileWaiting(page, name) {
  await changeProject(page, (project, siteName) => (project.site.settings.siteName = siteName), name);
  await page.waitForFunction(async () => !(await import('/page/model/backup.js')).backupScheduled());
}

test('a backup slow to read at start', async (t) => {
  const b = await openEditor();
  try {
    await t.test('is waited for with the progress line, kept from this run, then restored', async () => {
      const text = await firstRun(b.page, 'Salon Lumière');
      await crash(b, b.page);

      const page = await slowRun(b);
      assert.deepEqual(await startState(page), { done: false, progress: READING, question: false });
      await changeWhileWaiting(page, 'Made while waiting');
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), KEY), text, 'the backup is not replaced');

      await page.evaluate(() => (window.releaseStore = true));
      await page.waitForFunction(() => document.getElementById('restoreDialog')?.open);
      await page.click('#restoreYes');
      await waitForEditor(page);
      await page.waitForSelector('#canvas [data-el-id="el-b"] img');
      assert.equal(await inEditor(page, ({ state }) => state.editor.project.site.settings.siteName), 'Salon Lumière');
      // This run's own work is backed up from now on.
      await changeProject(page, (project) => (project.site.settings.siteName = 'Salon Soleil'));
      await page.waitForFunction((key) => localStorage.getItem(key)?.includes('Salon Soleil'), KEY);
      b.page = page;
    });

    await t.test('and killed again while waiting, is still offered by the start after', async () => {
      // A start with nothing left over from the first case.
      await inEditor(b.page, ({ backup }) => backup.clearBackup());
      await b.page.close();
      const first = await b.context.newPage();
      await first.goto(`${b.address}/page/index.html`);
      await waitForEditor(first);
      await firstRun(first, 'Salon Lune');
      await crash(b, first);

      const waiting = await slowRun(b);
      assert.equal((await startState(waiting)).done, false, 'the start still waits for the backup');
      await changeWhileWaiting(waiting, 'Made while waiting');
      await crash(b, waiting);

      const page = await b.context.newPage();
      await page.goto(`${b.address}/page/index.html`);
      await page.waitForFunction(() => document.getElementById('restoreDialog')?.open);
      await page.click('#restoreYes');
      await waitForEditor(page);
      await page.waitForSelector('#canvas [data-el-id="el-b"] img');
      assert.equal(await inEditor(page, ({ state }) => state.editor.project.site.settings.siteName), 'Salon Lune');
    });
  } finally {
    await b.close();
  }
});
