// Work survives the page going away: the next start finds the backup, and
// restoring it brings the work back as recovered work.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor, waitForEditor } from '../support/editor-page.mjs';
import { selectionProject } from '../fixtures/editor/projects.mjs';

test('a change is backed up 600 ms later, and the next start offers it back and restores it', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await openProject(page, selectionProject(), 'Corner Shop.tavelune');
    await page.waitForSelector('#canvas [data-el-id="el-side"]');
    await page.click('#canvas [data-el-id="el-side"]');
    await page.keyboard.press('Delete');
    await page.waitForTimeout(700);

    // A second start of the editor in the same browser profile, while the
    // first one is gone without saving or closing properly.
    const next = await b.context.newPage();
    await page.close({ runBeforeUnload: false });
    await next.goto(`${b.address}/page/index.html`);
    await next.waitForFunction(() => document.getElementById('restoreDialog')?.open);
    await next.click('#restoreYes');
    await waitForEditor(next);
    await next.waitForSelector('#canvas [data-el-id="el-c"]');
    assert.equal(await next.locator('#canvas [data-el-id="el-side"]').count(), 0, 'the deletion came back');
    assert.deepEqual(
      await next.evaluate(() => ({
        label: document.getElementById('fileName').textContent,
        status: document.getElementById('status').textContent,
        undo: document.getElementById('btnUndo').disabled,
      })),
      { label: 'Recovered work, not saved yet', status: 'Unsaved changes', undo: true },
    );
    assert.ok(await inEditor(next, ({ backup }) => backup.readBackup()), 'the backup stays until the next save');
  } finally {
    await b.close();
  }
});

test('a backup that fails the file checks shows the file message and changes nothing', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    const outcome = await inEditor(page, ({ files, state }) => {
      const before = JSON.stringify(state.editor.project);
      const loaded = files.restoreFromBackup('{"formatVersion": 9, "site": {}}');
      return { loaded, same: JSON.stringify(state.editor.project) === before };
    });
    assert.deepEqual(outcome, { loaded: false, same: true });
    assert.equal(await page.locator('#msgTitle').textContent(), 'Newer version needed');
  } finally {
    await b.close();
  }
});
