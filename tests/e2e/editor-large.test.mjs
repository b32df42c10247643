// A project holding 30 MB of real JPEGs in the editor: the progress line
// while it opens, the right pictures on the canvas through edits, undo, redo
// and page switches, and a page killed mid-edit whose restored work saves to
// exactly the bytes the same work saves to without the crash.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { openEditor, inEditor, waitForEditor } from '../support/editor-page.mjs';
import { addTopInitScript } from '../support/browser.mjs';

const PICTURES_PER_PAGE = 60;
const PICTURE_BYTES = 280000;

// Records every label the progress line shows, from the page's first
// script; Save downloads, as in a browser without a save picker.
const watchProgress = () => {
  delete window.showSaveFilePicker;
  window.progressShown = [];
  new MutationObserver(() => {
    const box = document.getElementById('progress');
    const label = document.getElementById('progressLabel')?.textContent;
    if (box && !box.hidden && label && window.progressShown.at(-1) !== label) window.progressShown.push(label);
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
};

// Two pages of sixty pictures each, every picture its own JPEG of 250 kB.
async function makeProject(page) {
  return page.evaluate(
    async ({ perPage, bytes }) => {
      const { makeJpegs } = await import('/tests/support/jpegs.mjs');
      const pictures = await makeJpegs(2 * perPage, { bytes, width: 800, height: 600 });
      const image = (id, src) => ({ id, type: 'image', colSpan: 4, props: { src, alt: id } });
      const pageOf = (p) => ({
        id: `pg-${p}`,
        name: p === 0 ? 'Home' : 'Gallery',
        sections: Array.from({ length: perPage / 6 }, (_, s) => ({
          id: `s-${p}-${s}`,
          rows: [0, 1].map((r) => ({
            id: `r-${p}-${s}-${r}`,
            elements: [0, 1, 2].map((e) => {
              const n = p * perPage + s * 6 + r * 3 + e;
              return image(`el-${n}`, pictures[n]);
            }),
          })),
        })),
      });
      window.largeProject = {
        formatVersion: 6,
        edition: 2027,
        site: { settings: { siteName: 'Photo Salon' }, pages: [pageOf(0), pageOf(1)] },
      };
      window.pictureOf = Object.fromEntries(pictures.map((src, n) => [`el-${n}`, src]));
      return pictures.reduce((sum, uri) => sum + Math.round(((uri.length - 23) * 3) / 4), 0);
    },
    { perPage: PICTURES_PER_PAGE, bytes: PICTURE_BYTES },
  );
}

// The ids of the image elements on the canvas whose drawn bytes are not
// their picture's (or that show no decoded picture), and how many there are.
function canvasPictures(page) {
  return page.evaluate(async () => {
    const base64 = (buffer) => {
      const bytes = new Uint8Array(buffer);
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(binary);
    };
    const images = [...document.querySelectorAll('#canvas [data-el-id] img')];
    const wrong = [];
    for (const img of images) {
      const id = img.closest('[data-el-id]').dataset.elId;
      const expected = window.pictureOf[id];
      await img.decode().catch(() => {});
      const shown = base64(await (await fetch(img.src)).arrayBuffer());
      if (!img.src.startsWith('blob:') || img.naturalWidth === 0 || shown !== expected.slice(expected.indexOf(',') + 1))
        wrong.push(id);
    }
    return { count: images.length, ids: images.map((img) => img.closest('[data-el-id]').dataset.elId), wrong };
  });
}

async function savedText(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btnSave')]);
  return fs.readFileSync(await download.path(), 'utf8');
}

test('a project of 30 MB of JPEGs: progress while opening, the right pictures throughout, and a crash that loses nothing', async () => {
  const b = await openEditor({ before: (b) => addTopInitScript(b.context, watchProgress) });
  const { page } = b;
  try {
    const bytes = await makeProject(page);
    assert.ok(bytes >= 30e6, `the pictures hold ${bytes} bytes`);
    const opened = await page.evaluate(() =>
      window.Tavelune.openFile({ name: 'Photo Salon.tavelune', text: JSON.stringify(window.largeProject) }),
    );
    assert.equal(opened, true);
    assert.ok((await page.evaluate(() => window.progressShown)).includes('Opening Photo Salon…'));
    assert.equal(await page.locator('#progress').isHidden(), true, 'the progress line goes once the project is open');

    const home = await canvasPictures(page);
    assert.equal(home.count, PICTURES_PER_PAGE);
    assert.deepEqual(home.wrong, []);

    // Delete a picture, undo, redo: each time the canvas shows what the project holds.
    await page.click('#canvas [data-el-id="el-7"]');
    await page.keyboard.press('Delete');
    let now = await canvasPictures(page);
    assert.deepEqual([now.count, now.ids.includes('el-7'), now.wrong], [PICTURES_PER_PAGE - 1, false, []]);
    await page.click('#btnUndo');
    now = await canvasPictures(page);
    assert.deepEqual([now.count, now.ids.includes('el-7'), now.wrong], [PICTURES_PER_PAGE, true, []]);
    await page.click('#btnRedo');
    now = await canvasPictures(page);
    assert.deepEqual([now.count, now.ids.includes('el-7'), now.wrong], [PICTURES_PER_PAGE - 1, false, []]);

    // The other page shows its own sixty pictures, then back again.
    const showPage = (id) => inEditor(page, ({ pages }, id) => pages.switchPage(id), id);
    await showPage('pg-1');
    now = await canvasPictures(page);
    assert.deepEqual(
      [now.count, now.ids.includes(`el-${PICTURES_PER_PAGE}`), now.wrong],
      [PICTURES_PER_PAGE, true, []],
    );
    await page.click('#canvas [data-el-id="el-70"]');
    await page.keyboard.press('Delete');
    await showPage('pg-0');
    now = await canvasPictures(page);
    assert.deepEqual([now.count, now.wrong], [PICTURES_PER_PAGE - 1, []]);

    // What Save writes without a crash, then the page killed once the backup of the last edit landed.
    const withoutCrash = await savedText(page);
    await page.waitForFunction(
      () => !document.getElementById('progress') || document.getElementById('progress').hidden,
    );
    await page.click('#canvas [data-el-id="el-8"]');
    await page.keyboard.press('Delete');
    const expected = await savedText(page);
    assert.notEqual(expected, withoutCrash);
    await page.click('#canvas [data-el-id="el-9"]');
    await page.keyboard.press('Delete');
    await page.click('#btnUndo');
    // The page dies once the backup of the last edit has landed. The write
    // the change scheduled may still be storing pictures when its timer is
    // done: a write of its own, awaited, is the one that lands.
    await page.waitForFunction(async () => !(await import('/page/model/backup.js')).backupScheduled());
    await page.evaluate(async () => (await import('/page/model/backup.js')).writeBackup());
    const next = await b.context.newPage();
    await page.close({ runBeforeUnload: false });
    await next.goto(`${b.address}/page/index.html`);
    await next.waitForFunction(
      () => document.getElementById('restoreDialog')?.open || document.documentElement.dataset.startup === 'done',
      null,
      { timeout: 120000 },
    );
    assert.deepEqual(
      await next.evaluate(() => [...document.querySelectorAll('dialog[open]')].map((d) => d.id)),
      ['restoreDialog'],
      'the next start asks to restore the work',
    );
    await next.click('#restoreYes');
    await waitForEditor(next);
    await next.evaluate(
      (pictures) => {
        window.pictureOf = pictures;
      },
      await inEditor(next, ({ state }) => {
        const out = {};
        for (const p of state.editor.project.site.pages)
          for (const s of p.sections) for (const r of s.rows) for (const e of r.elements) out[e.id] = e.props.src;
        return out;
      }),
    );
    now = await canvasPictures(next);
    assert.deepEqual(
      [now.count, now.ids.includes('el-8'), now.ids.includes('el-9'), now.wrong],
      [PICTURES_PER_PAGE - 2, false, true, []],
    );
    const restored = await savedText(next);
    assert.ok(restored === expected, 'the restored work saves to the same bytes');
  } finally {
    await b.close();
  }
});
