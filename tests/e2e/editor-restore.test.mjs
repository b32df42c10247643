// Work survives the page going away: the next start finds the backup, and
// restoring it brings the work back as recovered work.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, openPictureProject, inEditor, waitForEditor } from '../support/editor-page.mjs';
import { addTopInitScript } from '../support/browser.mjs';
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

// Whether the canvas shows `picture` in the image element `id`: the bytes
// behind the address it is drawn with, and a decoded picture.
function showsPicture(page, id, picture) {
  return page.evaluate(
    async ({ id, picture }) => {
      const img = document.querySelector(`#canvas [data-el-id="${id}"] img`);
      if (!img) return false;
      await img.decode().catch(() => {});
      const shown = new Uint8Array(await (await fetch(img.src)).arrayBuffer());
      const expected = Uint8Array.from(atob(picture.slice(picture.indexOf(',') + 1)), (c) => c.charCodeAt(0));
      return img.naturalWidth > 0 && shown.length === expected.length && shown.every((b, i) => b === expected[i]);
    },
    { id, picture },
  );
}

test('a backup whose pictures are partly gone is reported at the next start, not restored, and kept', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await openPictureProject(page);
    await inEditor(page, ({ actions }) => {
      actions.defineActions([
        {
          name: 'testRename',
          step: 'step',
          perform: (project) => {
            project.site.settings.siteName = 'Salon Lumière';
            return true;
          },
        },
      ]);
      actions.runAction('testRename');
    });
    await page.waitForFunction(() => localStorage.getItem('quillmere-autosave-2027')?.includes('Salon Lumière'));
    // Storage cleared halfway: one of the two picture records is lost.
    const left = await page.evaluate(
      () =>
        new Promise((resolve) => {
          const open = indexedDB.open('quillmere-pictures-2027', 1);
          open.onsuccess = () => {
            const store = open.result.transaction('pictures', 'readwrite').objectStore('pictures');
            const keys = store.getAllKeys();
            keys.onsuccess = () => {
              store.delete(keys.result[0]);
              store.transaction.oncomplete = () => {
                open.result.close();
                resolve(keys.result.length - 1);
              };
            };
          };
        }),
    );
    assert.equal(left, 1);
    const text = await page.evaluate(() => localStorage.getItem('quillmere-autosave-2027'));

    const next = await b.context.newPage();
    await page.close({ runBeforeUnload: false });
    await next.goto(`${b.address}/page/index.html`);
    await next.waitForFunction(() => document.documentElement.dataset.startup === 'done');
    assert.deepEqual(
      await next.evaluate(() => ({
        restoreAsked: Boolean(document.getElementById('restoreDialog')?.open),
        message: document.getElementById('msgDialog').open
          ? [document.getElementById('msgTitle').textContent, document.getElementById('msgBody').textContent]
          : null,
        kept: localStorage.getItem('quillmere-autosave-2027'),
      })),
      {
        restoreAsked: false,
        message: [
          "Unsaved work can't be restored",
          "We found changes from last time that weren't saved, but some of their pictures are missing from the browser's storage, so Tavelune can't bring them back.",
        ],
        kept: text,
      },
    );
  } finally {
    await b.close();
  }
});

test('a backup written whole, pictures inside, as earlier versions did, still restores', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    const { project, pictures } = await openPictureProject(page);
    const next = await b.context.newPage();
    await page.close({ runBeforeUnload: false });
    await addTopInitScript(
      next,
      (text) => {
        if (!sessionStorage.getItem('seeded')) {
          sessionStorage.setItem('seeded', '1');
          localStorage.setItem('quillmere-autosave-2027', text);
        }
      },
      JSON.stringify(project),
    );
    await next.goto(`${b.address}/page/index.html`);
    await next.waitForFunction(() => document.getElementById('restoreDialog')?.open);
    await next.click('#restoreYes');
    await waitForEditor(next);
    await next.waitForSelector('#canvas [data-el-id="el-b"] img');
    assert.equal(await showsPicture(next, 'el-a', pictures[0]), true);
    assert.equal(await showsPicture(next, 'el-b', pictures[1]), true);
  } finally {
    await b.close();
  }
});
