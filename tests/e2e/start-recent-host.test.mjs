// Reopening work in the real desktop host under Xvfb: a project saved in one
// run is listed on the start screen of the next and opens with one click; a
// listed file that is gone says so and can be taken off the list; Open and
// Save As start in the folder last used. The dialogs are answered from the
// keyboard as a person would, with bare file names, which only work when the
// dialog starts in the right folder. Needs the host built (build/ by default,
// or the TAVELUNE_BIN and TAVELUNE_TEST_BIN the host tests use).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
process.env.TAVELUNE_CLOSE_WINDOW ||= path.join(buildDir, 'close_window');
const built = [process.env.TAVELUNE_BIN, process.env.TAVELUNE_TEST_BIN, process.env.TAVELUNE_CLOSE_WINDOW].every((f) =>
  fs.existsSync(f),
);
const skip = !built && 'the desktop host is not built';
const { startSession, waitFor, isRunning, descendantsOf, dialogsShown } = built
  ? await import('../../host/tests/integration/support.mjs')
  : {};

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

// What the page shows: the file label, the start screen and its list, a message.
const shown = (page) =>
  page.execute(`
  const overlay = document.getElementById('galleryOverlay');
  const message = document.getElementById('msgDialog');
  return {
    started: document.documentElement.dataset.startup === 'done',
    label: document.getElementById('fileName').textContent,
    startScreen: Boolean(overlay && !overlay.hidden),
    recent: [...document.querySelectorAll('.recent-item')].map((item) => ({
      name: item.querySelector('.recent-name').textContent,
      folder: item.querySelector('.recent-folder').textContent,
      saved: item.querySelector('.recent-saved').textContent,
      opens: item.querySelector('button.recent-open') !== null,
      remove: item.querySelector('.recent-remove')?.getAttribute('aria-label') ?? null,
    })),
    message: message && message.open ? document.getElementById('msgTitle').textContent : null,
  };`);

// A real click through the web view on the first element `selector` finds.
async function click(page, selector) {
  const found = await page.command('element', { using: 'css selector', value: selector });
  await page.command(`element/${found[ELEMENT]}/click`);
}

const siteNameIn = (file) => JSON.parse(fs.readFileSync(file, 'utf8')).site.settings.siteName;

test(
  'a saved project is listed on the next start and opens with one click; Open and Save As start in its folder; a gone file can be removed',
  { skip },
  async () => {
    const session = await startSession();
    try {
      const report = path.join(session.home, 'dialogs.jsonl');
      const extraEnv = { TAVELUNE_TEST_DIALOG_REPORT: report };
      const sites = path.join(session.home, 'My Sites');
      fs.mkdirSync(sites);
      const cafe = path.join(sites, 'Cafe Restaurant.tavelune');

      // First run: start from the café template and save it into a folder of one's own.
      const first = await session.drive([], { extraEnv });
      await waitFor('the start screen', async () => (await shown(first)).startScreen, 120000);
      assert.deepEqual((await shown(first)).recent, [], 'nothing is listed before anything was saved');
      assert.equal(await first.execute("return document.querySelector('.start-recent').hidden;"), true);
      await click(first, '[data-template="cafe"]');
      await waitFor('the café project', async () => !(await shown(first)).startScreen, 20000);
      await click(first, '#btnSave');
      await session.answerDialog('Save', cafe, { kind: 'save' });
      await waitFor('the saved file', () => fs.existsSync(cafe), 30000);
      await waitFor('the saved state', async () => (await shown(first)).label === 'Cafe Restaurant', 20000);
      assert.equal(dialogsShown(report)[0].folder, session.home, 'with nothing used yet, Save starts at home');

      // Close the window; the program ends.
      const processes = descendantsOf(first.hostPid);
      const [window] = await session.visibleWindows('Tavelune');
      await session.requestClose(window);
      await waitFor('the program to end', () => processes.every((pid) => !isRunning(pid)), 60000);

      // Second run: the start screen lists the project; one click opens it.
      const page = await session.drive([], { extraEnv });
      await waitFor('the listed project', async () => (await shown(page)).recent.length === 1, 120000);
      const [entry] = (await shown(page)).recent;
      assert.equal(entry.name, 'Cafe Restaurant');
      assert.equal(entry.folder, sites);
      assert.match(entry.saved, /^Last saved \d{1,2} [A-Z][a-z]{2} \d{4}, \d\d:\d\d$/);
      assert.deepEqual([entry.opens, entry.remove], [true, null]);
      await click(page, 'button.recent-open');
      await waitFor('the reopened project', async () => (await shown(page)).label === 'Cafe Restaurant', 30000);
      assert.equal((await shown(page)).startScreen, false);
      assert.equal((await shown(page)).message, null);

      // Save As starts in the folder last used: a bare name lands there.
      await click(page, '#btnSaveAs');
      await session.answerDialog('Save', 'Cafe copy', { kind: 'save' });
      const copy = path.join(sites, 'Cafe copy.tavelune');
      await waitFor('the copy in the folder last used', () => fs.existsSync(copy), 30000);
      await waitFor('the copy as the current file', async () => (await shown(page)).label === 'Cafe copy', 20000);
      assert.equal(siteNameIn(copy), "Your Café's Name");

      // So does Open: the first project opens by its bare name.
      await click(page, '#btnOpen');
      await session.answerDialog('Open', 'Cafe Restaurant.tavelune');
      await waitFor('the opened project', async () => (await shown(page)).label === 'Cafe Restaurant', 30000);
      const projectDialogs = dialogsShown(report).slice(1);
      assert.deepEqual(
        projectDialogs.map((d) => [d.title, d.folder, d.filters]),
        [
          ['Save', sites, ['Tavelune project']],
          ['Open', sites, ['Tavelune project']],
        ],
      );

      // The copy is moved away: the start screen shows it as gone, and it can be removed.
      fs.renameSync(copy, path.join(session.home, 'Moved away.tavelune'));
      await click(page, '#btnNew');
      await waitFor('the list with the gone file', async () => {
        const { recent } = await shown(page);
        return recent.length === 2 && recent[0].name === 'Cafe Restaurant' && !recent[1].opens;
      });
      const gone = (await shown(page)).recent[1];
      assert.deepEqual(gone, {
        name: 'Cafe copy',
        folder: sites,
        saved: 'This file is gone. It may have been moved, renamed or deleted.',
        opens: false,
        remove: 'Remove Cafe copy from the list',
      });
      await click(page, '.recent-remove');
      await waitFor('the list without it', async () => (await shown(page)).recent.length === 1, 20000);
      assert.equal((await shown(page)).recent[0].name, 'Cafe Restaurant');
      // The focus stays in the list, on the next button.
      assert.equal(await page.execute("return document.activeElement.classList.contains('recent-open');"), true);
      const stored = JSON.parse(
        fs.readFileSync(path.join(session.dataFolder, 'recent-projects.json'), 'utf8'),
      ).projects;
      assert.deepEqual(stored, [cafe]);
    } finally {
      await session.close();
    }
  },
);
