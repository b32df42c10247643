// A backup whose picture store is slow to answer at the next start: the
// start waits for it with the progress line showing, this run's changes never
// replace it unseen (not even when this run is killed in turn), and it is
// then offered and restored whole, with the changes made while waiting one
// Undo away. A store that never answers brings the offer to go on without
// it: the start goes on, this run's work is backed up apart, and the next
// start offers both. Runs of the editor end with a real crash of the page,
// as a crashed program would.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openPictureProject, changeProject, inEditor, waitForEditor } from '../support/editor-page.mjs';
import { addTopInitScript } from '../support/browser.mjs';
import { seriousViolations } from '../support/axe.mjs';

const KEY = 'quillmere-autosave-2027';
const LATER_KEY = 'quillmere-autosave-2027-later';
const KEPT = 'Restored. What you had before is one Undo away.';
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

const siteName = (page) => inEditor(page, ({ state }) => state.editor.project.site.settings.siteName);

const startState = (page) =>
  page.evaluate(() => ({
    done: document.documentElement.dataset.startup === 'done',
    progress: document.getElementById('progress').hidden ? null : document.getElementById('progressLabel').textContent,
    question: Boolean(document.getElementById('restoreDialog')?.open),
  }));

// A run of the editor with no backup of earlier cases left over.
async function cleanRun(b) {
  if (!b.page.isClosed()) await b.page.close();
  const page = await b.context.newPage();
  await page.goto(`${b.address}/page/index.html`);
  // Backups a failed case left are declined.
  while (
    await page
      .waitForFunction(
        () => document.getElementById('restoreDialog')?.open || document.documentElement.dataset.startup === 'done',
      )
      .then(() => page.evaluate(() => document.getElementById('restoreDialog').open))
  ) {
    await page.click('#restoreDiscard');
  }
  await waitForEditor(page);
  await page.evaluate((key) => localStorage.removeItem(key), LATER_KEY);
  await inEditor(page, ({ backup }) => backup.clearBackup());
  return page;
}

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
      assert.equal(await siteName(page), 'Salon Lumière');
      // What was made while waiting is not thrown away: one Undo brings it back.
      assert.equal(await page.locator('#flashNote').textContent(), KEPT);
      await page.click('#btnUndo');
      assert.equal(await siteName(page), 'Made while waiting');
      await page.click('#btnRedo');
      assert.equal(await siteName(page), 'Salon Lumière');
      // This run's own work is backed up from now on.
      await changeProject(page, (project) => (project.site.settings.siteName = 'Salon Soleil'));
      await page.waitForFunction((key) => localStorage.getItem(key)?.includes('Salon Soleil'), KEY);
      b.page = page;
    });

    await t.test('and cleared and killed again while waiting, is still offered by the start after', async () => {
      // A start with nothing left over from the first case.
      const first = await cleanRun(b);
      const text = await firstRun(first, 'Salon Lune');
      await crash(b, first);

      const waiting = await slowRun(b);
      assert.equal((await startState(waiting)).done, false, 'the start still waits for the backup');
      await changeWhileWaiting(waiting, 'Made while waiting');
      // A save or an open while waiting clears this run's backup: it has none yet.
      await inEditor(waiting, ({ backup }) => backup.clearBackup());
      assert.equal(await waiting.evaluate((key) => localStorage.getItem(key), KEY), text, 'the backup stays');
      await crash(b, waiting);

      const page = await b.context.newPage();
      await page.goto(`${b.address}/page/index.html`);
      await page.waitForFunction(() => document.getElementById('restoreDialog')?.open);
      await page.click('#restoreYes');
      await waitForEditor(page);
      await page.waitForSelector('#canvas [data-el-id="el-b"] img');
      assert.equal(await siteName(page), 'Salon Lune');
      b.page = page;
    });

    await t.test('that never answers: the person goes on without it, and the next start offers both', async () => {
      const first = await cleanRun(b);
      const text = await firstRun(first, 'Salon Étoile');
      await crash(b, first);

      const stuck = await slowRun(b);
      // A file handed over while the start waits is held for it.
      await stuck.evaluate(() => {
        const project = {
          formatVersion: 6,
          site: { settings: { siteName: 'Handed Over' }, pages: [{ id: 'home', name: 'Home', sections: [] }] },
        };
        window.Tavelune.openFile({ name: 'Handed.tavelune', text: JSON.stringify(project) });
      });
      await stuck.waitForFunction(() => document.getElementById('backupWaitDialog')?.open, null, { timeout: 60000 });
      assert.equal((await startState(stuck)).done, false, 'the start waited until the offer');
      assert.equal(await stuck.locator('#backupWaitDialog h2').textContent(), 'Still looking for last time’s work');
      assert.deepEqual(await seriousViolations(stuck, '#backupWaitDialog'), []);
      assert.equal(await stuck.evaluate(() => document.activeElement.id), 'backupGoOn');
      // Escape waits on; the offer comes again.
      await stuck.keyboard.press('Escape');
      assert.equal(await stuck.evaluate(() => document.getElementById('backupWaitDialog').open), false);
      await stuck.waitForFunction(() => document.getElementById('backupWaitDialog')?.open, null, { timeout: 60000 });
      await stuck.keyboard.press('Enter');
      await stuck.waitForFunction(() => document.documentElement.dataset.startup === 'done');
      assert.deepEqual(await startState(stuck), { done: true, progress: null, question: false });
      assert.equal(await siteName(stuck), 'Handed Over', 'the held file is opened');

      // This run's work is backed up apart; the unread backup stays as it was.
      await changeProject(stuck, (project) => (project.site.settings.siteName = 'Made without it'));
      await stuck.waitForFunction((key) => localStorage.getItem(key)?.includes('Made without it'), LATER_KEY);
      assert.equal(await stuck.evaluate((key) => localStorage.getItem(key), KEY), text, 'the unread backup stays');
      await crash(b, stuck);

      // The next start, its store answering, offers the unread backup, then this run's.
      const page = await b.context.newPage();
      await page.goto(`${b.address}/page/index.html`);
      await page.waitForFunction(() => document.getElementById('restoreDialog')?.open);
      await page.click('#restoreYes');
      await page.waitForFunction(() => document.getElementById('restoreDialog')?.open);
      assert.match(await page.locator('#restoreDialog p').textContent(), /^We found more changes that weren't saved/);
      await page.click('#restoreYes');
      await waitForEditor(page);
      assert.equal(await siteName(page), 'Made without it');
      await page.click('#btnUndo');
      assert.equal(await siteName(page), 'Salon Étoile', 'the earlier work is one Undo away');
      // Once this run's backup is written, the one kept apart has served.
      await changeProject(page, (project) => (project.site.settings.siteName = 'Salon Soleil'));
      await page.waitForFunction((key) => localStorage.getItem(key)?.includes('Salon Soleil'), KEY);
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), LATER_KEY), null);
      b.page = page;
    });
  } finally {
    await b.close();
  }
});
