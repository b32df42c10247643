// Every way the editor page can start, in Chromium: with and without the
// desktop host, with a file, with a backup, with each start-up preference.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  BACKUP_KEY,
  STARTUP_KEY,
  openStartEditor,
  startupDone,
  canvasHeading,
  projectFile,
  tinyProject,
  restartWith,
} from '../fixtures/start/start-editor.mjs';

const overlayShown = (page) => page.locator('#galleryOverlay').isVisible();
const fileLabel = (page) => page.locator('#fileName').textContent();
const status = (page) => page.locator('#status').textContent();
const readyCalls = (page) => page.evaluate(() => window.hostCalls.filter((c) => c === 'ready').length);

async function withEditor(options, check) {
  const b = await openStartEditor(options);
  try {
    await check(b.page, b);
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
}

test('a plain browser starts with the start screen over the default project; ✕ keeps it untouched', async () => {
  await withEditor({}, async (page, b) => {
    await startupDone(page);
    assert.equal(await overlayShown(page), true);
    assert.equal(await page.evaluate(() => document.activeElement?.dataset.template), 'blank');
    assert.deepEqual(await page.evaluate(() => [Object.keys(window.Tavelune), Object.isFrozen(window.Tavelune)]), [
      ['openFile', 'showAbout', 'closeRequested', 'hasUnsavedChanges'],
      true,
    ]);
    await page.screenshot({ path: path.join(b.outDir, 'start-editor.png') });
    await page.locator('.start-close').click();
    assert.equal(await overlayShown(page), false);
    assert.equal(await canvasHeading(page), 'Café Luna');
    assert.equal(await status(page), 'No unsaved changes');
    assert.equal(await page.locator('#btnUndo').isDisabled(), true);
  });
});

test('each start-up preference, and "last" without a host reading as the start screen', async () => {
  const file = projectFile('Corner Shop.tavelune', tinyProject('Corner Shop'));
  const cases = {
    browser: [
      ['gallery', {}, true, 'Café Luna', 'Not saved yet'],
      ['blank', { [STARTUP_KEY]: 'blank' }, false, null, 'Not saved yet'],
      ['last', { [STARTUP_KEY]: 'last' }, true, 'Café Luna', 'Not saved yet'],
    ],
    host: [
      ['gallery', {}, true, 'Café Luna', 'Not saved yet'],
      ['blank', { [STARTUP_KEY]: 'blank' }, false, null, 'Not saved yet'],
      ['last', { [STARTUP_KEY]: 'last' }, false, 'Corner Shop', 'Opened from Corner Shop'],
    ],
  };
  for (const [where, host] of [
    ['browser', null],
    ['host', { last: file }],
  ]) {
    await withEditor({ host }, async (page) => {
      for (const [choice, storage, screen, heading, fileText] of cases[where]) {
        const label = `${choice} in the ${where}`;
        await restartWith(page, storage);
        assert.equal(await overlayShown(page), screen, label);
        if (heading) assert.equal(await canvasHeading(page), heading, label);
        else assert.equal(await page.locator('#canvas .qm-el-text').count(), 0, `${label}: one empty section`);
        assert.equal(await fileLabel(page), fileText, label);
        assert.equal(await status(page), 'No unsaved changes', label);
        if (host) {
          assert.equal(await readyCalls(page), 1, `${label}: ready once`);
          assert.equal(await page.evaluate(() => window.hostCalls.includes('lastFile')), choice === 'last', label);
        }
      }
    });
  }
});

test('the last file missing or bad leaves its message over the start screen', async () => {
  const cases = [
    [
      { missing: 'Gone.tavelune' },
      "Your last file isn't there",
      "Tavelune couldn't find \u201cGone.tavelune\u201d. It may have been moved, renamed or deleted. Pick a starting point, or press Open to look for it.",
    ],
    [
      { name: 'Broken.tavelune', text: '{"site":{}}' },
      "That file doesn't open",
      "This doesn't look like a Tavelune project file.",
    ],
  ];
  for (const [last, title, body] of cases) {
    await withEditor({ host: { last }, storage: { [STARTUP_KEY]: 'last' } }, async (page) => {
      await startupDone(page);
      assert.equal(await overlayShown(page), true);
      assert.equal(await page.locator('#msgDialog').isVisible(), true);
      assert.equal(await page.locator('#msgTitle').textContent(), title);
      assert.equal(await page.locator('#msgBody').textContent(), body);
      await page.locator('#msgOk').click();
      assert.equal(await overlayShown(page), true, 'the start screen stays after the message');
      assert.equal(await canvasHeading(page), 'Café Luna');
    });
  }
});

test('a file handed over while the last file is still being fetched is opened, and the late answer ignored', async () => {
  const host = { last: projectFile('Old.tavelune', tinyProject('Old')), lastDelayMs: 700 };
  await withEditor({ host, storage: { [STARTUP_KEY]: 'last' } }, async (page) => {
    await page.waitForFunction(() => window.hostCalls.includes('lastFile'));
    const arrived = JSON.stringify(tinyProject('Arrived'));
    assert.equal(
      await page.evaluate((text) => window.Tavelune.openFile({ name: 'Arrived.tavelune', text }), arrived),
      true,
    );
    await startupDone(page);
    assert.equal(await canvasHeading(page), 'Arrived');
    assert.equal(await fileLabel(page), 'Opened from Arrived');
    assert.equal(await overlayShown(page), false);
  });
});

test('the launch file is opened instead of the preference; a bad one shows its message over the start screen', async () => {
  await withEditor(
    { host: { launch: projectFile('Launch.tavelune', tinyProject('Launched')) }, storage: { [STARTUP_KEY]: 'blank' } },
    async (page) => {
      await startupDone(page);
      assert.equal(await canvasHeading(page), 'Launched');
      assert.equal(await overlayShown(page), false);
      assert.equal(await page.locator('#btnUndo').isDisabled(), true, 'the blank preference took no undo step');
    },
  );
  await withEditor(
    { host: { launch: { name: 'New.tavelune', text: JSON.stringify({ formatVersion: 7, site: {} }) } } },
    async (page) => {
      await startupDone(page);
      assert.equal(await overlayShown(page), true);
      assert.equal(await page.locator('#msgTitle').textContent(), 'Newer version needed');
    },
  );
});

test('a backup: Restore brings the work back as recovered and unsaved; Start Fresh drops it', async () => {
  const backup = JSON.stringify(tinyProject('Unsaved work'));
  await withEditor({ storage: { [BACKUP_KEY]: backup } }, async (page) => {
    await page.locator('#restoreDialog').waitFor({ state: 'visible' });
    assert.equal(
      await page.locator('#restoreDialog p').textContent(),
      "We found changes from last time that weren't saved. Restore them?",
    );
    await page.locator('#restoreYes').click();
    await startupDone(page);
    assert.equal(await canvasHeading(page), 'Unsaved work');
    assert.equal(await fileLabel(page), 'Recovered work, not saved yet');
    assert.equal(await status(page), 'Unsaved changes');
    assert.equal(await overlayShown(page), false, 'the preference is not applied after a restore');
    assert.equal(await page.evaluate((key) => localStorage.getItem(key) !== null, BACKUP_KEY), true);
  });
  await withEditor({ host: {}, storage: { [BACKUP_KEY]: backup } }, async (page) => {
    await page.locator('#restoreDialog').waitFor({ state: 'visible' });
    assert.equal(await readyCalls(page), 1, 'the window shows with the question in it');
    await page.locator('#restoreDiscard').click();
    await startupDone(page);
    assert.equal(await overlayShown(page), true);
    assert.equal(await canvasHeading(page), 'Café Luna');
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), BACKUP_KEY), null);
    assert.equal(await readyCalls(page), 1);
  });
});

test('started with a file while a backup exists: the restore question first, then the replace question', async () => {
  const backup = JSON.stringify(tinyProject('Unsaved work'));
  const launch = projectFile('Launch.tavelune', tinyProject('Launched'));
  await withEditor({ host: { launch }, storage: { [BACKUP_KEY]: backup } }, async (page) => {
    await page.locator('#restoreYes').click();
    await page.locator('#unsavedDialog').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#unsavedTitle').textContent(), 'Save your changes first?');
    assert.equal(
      await page.locator('#unsavedBody').textContent(),
      "Your changes to this page aren't saved. Opening \u201cLaunch.tavelune\u201d replaces the page, and Undo can't bring it back.",
    );
    await page.locator('#unsavedDiscard').click();
    await startupDone(page);
    assert.equal(await canvasHeading(page), 'Launched');
    assert.equal(await status(page), 'No unsaved changes');
  });
  await withEditor({ host: { launch }, storage: { [BACKUP_KEY]: backup } }, async (page) => {
    await page.locator('#restoreDiscard').click();
    await startupDone(page);
    assert.equal(await page.locator('#unsavedDialog').isVisible(), false);
    assert.equal(await canvasHeading(page), 'Launched');
  });
});
