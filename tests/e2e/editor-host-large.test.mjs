// A project of 30 MB of real JPEGs through the real desktop host under Xvfb:
// opened from the command line with the progress line in the window, and
// saved again to exactly the bytes it was opened from. Needs the host built
// (build/ by default, or the TAVELUNE_BIN and TAVELUNE_TEST_BIN the host
// tests use).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';
import { openBrowser } from '../support/browser.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
const built = fs.existsSync(process.env.TAVELUNE_BIN) && fs.existsSync(process.env.TAVELUNE_TEST_BIN);
const { startSession, waitFor } = built ? await import('../../host/tests/integration/support.mjs') : {};

// The text Save writes for a project of three pages holding 120 JPEGs of
// about 260 kB each, made by Chromium's own encoder.
async function largeProjectText() {
  const b = await openBrowser();
  try {
    await b.page.goto(`${b.address}/tests/fixtures/editor/empty.html`);
    return await b.page.evaluate(async () => {
      const { makeJpegs } = await import('/tests/support/jpegs.mjs');
      const { parseProjectFile, serialiseProject } = await import('/page/model/files.js');
      const pictures = await makeJpegs(120, { bytes: 280000, width: 800, height: 600 });
      const image = (n) => ({
        id: `el-${n}`,
        type: 'image',
        colSpan: 4,
        props: { src: pictures[n], alt: `Photo ${n}` },
      });
      const pages = [0, 1, 2].map((p) => ({
        id: `pg-${p}`,
        name: ['Home', 'Gallery', 'Shop'][p],
        sections: Array.from({ length: 10 }, (_, s) => ({
          id: `s-${p}-${s}`,
          rows: [{ id: `r-${p}-${s}`, elements: [0, 1, 2, 3].map((e) => image((p * 40 + s * 4 + e) % 120)) }],
        })),
      }));
      const text = JSON.stringify({ formatVersion: 6, site: { settings: { siteName: 'Photo Salon' }, pages } });
      return serialiseProject(parseProjectFile(text).project);
    });
  } finally {
    await b.close();
  }
}

const shown = (page) =>
  page.execute(`return {
  status: document.getElementById('status').textContent,
  label: document.getElementById('fileName').textContent,
  progress: document.getElementById('progressLabel').textContent,
  progressHidden: document.getElementById('progress').hidden,
  images: document.querySelectorAll('#canvas img[src^="blob:"]').length,
  message: document.getElementById('msgDialog').open ? document.getElementById('msgTitle').textContent : null,
};`);

test(
  'a 30 MB project opened from the command line shows progress and saves back to the same bytes',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const text = await largeProjectText();
    assert.ok(text.length > 40e6, `the file holds ${text.length} characters`);
    const session = await startSession();
    try {
      const file = path.join(session.home, 'Photo Salon.tavelune');
      fs.writeFileSync(file, text);
      const before = fs.statSync(file, { bigint: true });
      const page = await session.drive([file]);
      await waitFor('the main window', () => session.visibleWindows('Tavelune'), 120000);
      await waitFor('the opened project', async () => (await shown(page)).label === 'Photo Salon', 180000);
      assert.deepEqual(await shown(page), {
        status: 'No unsaved changes',
        label: 'Photo Salon',
        progress: 'Opening Photo Salon…',
        progressHidden: true,
        images: 40,
        message: null,
      });

      await page.execute("document.getElementById('btnSave').click(); return true;");
      await waitFor(
        'the file written again',
        () => {
          const now = fs.statSync(file, { bigint: true });
          return now.ino !== before.ino || now.mtimeNs !== before.mtimeNs;
        },
        120000,
      );
      await waitFor('the save to end', async () => (await shown(page)).progressHidden, 60000);
      assert.equal((await shown(page)).progress, 'Saving…');
      assert.ok(fs.readFileSync(file, 'utf8') === text, 'the saved file is byte for byte the opened one');
      assert.equal((await shown(page)).message, null);
    } finally {
      await session.close();
    }
  },
);
