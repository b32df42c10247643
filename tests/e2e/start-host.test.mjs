// Start-up and closing through the real desktop host under Xvfb: a backup
// left by a crashed run and a file handed over on the command line, and the
// unsaved-changes question when the window is closed (Save, Don't Save).
// Needs the host built (build/ by default, or TAVELUNE_BIN, TAVELUNE_TEST_BIN
// and TAVELUNE_CLOSE_WINDOW pointing at another build).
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
const { startSession, waitFor, isRunning, descendantsOf } = built
  ? await import('../../host/tests/integration/support.mjs')
  : {};

const BACKUP_KEY = 'quillmere-autosave-2027';

// Runs `body` in the page with the editor's state and action modules loaded.
function inPage(page, body, ...args) {
  return page
    .executeAsync(
      `
    const done = arguments[arguments.length - 1];
    const args = Array.from(arguments).slice(0, -1);
    const load = (name) => import(new URL(name, document.baseURI).href);
    Promise.all([load('editor/state.js'), load('editor/actions.js')])
      .then(async ([{ editor }, actions]) => { ${body} })
      .then((value) => done({ value }), (error) => done({ error: String(error) }));
  `,
      ...args,
    )
    .then((result) => {
      if (result.error) throw new Error(result.error);
      return result.value;
    });
}

// An edit as the editor's own controls make it: through the change gate.
const rename = (page, siteName) =>
  inPage(
    page,
    `
  actions.defineActions([{ name: 'testRename', step: 'step', perform: (project) => {
    project.site.settings.siteName = args[0];
    return true;
  } }]);
  actions.runAction('testRename');
  return true;`,
    siteName,
  );

const siteName = (page) => inPage(page, 'return editor.project.site.settings.siteName;');

// What the page shows: the start-up mark, the file label, and both questions.
const shown = (page) =>
  page.execute(`
  const dialog = (id, parts) => {
    const el = document.getElementById(id);
    return el && el.open ? parts.map((p) => document.getElementById(p).textContent) : null;
  };
  return {
    started: document.documentElement.dataset.startup === 'done',
    label: document.getElementById('fileName').textContent,
    restore: dialog('restoreDialog', ['restoreTitle']),
    unsaved: dialog('unsavedDialog', ['unsavedTitle', 'unsavedBody', 'unsavedSave']),
  };`);

const storedBackup = (page) => page.execute(`return localStorage.getItem('${BACKUP_KEY}');`);

// The site name of a stored backup: the project written whole, or the
// document of a backup that keeps its pictures apart ([form, hashes, document]).
function backedUpSiteName(text) {
  const value = JSON.parse(text || 'null');
  return (Array.isArray(value) ? value[2] : value)?.site?.settings?.siteName;
}

const click = (page, id) => page.execute(`document.getElementById('${id}').click(); return true;`);

// A click whose answer closes the window: the page may be gone before the
// driver hears back, so the call's own answer is not waited for; the caller
// checks the outcome (the program ends, the file or the storage).
async function clickToClose(page, id) {
  assert.equal(await page.execute(`return document.getElementById('${id}') instanceof HTMLButtonElement;`), true);
  page.execute(`setTimeout(() => document.getElementById('${id}').click(), 0); return true;`).catch(() => {});
}

function writeProject(session, name, siteName) {
  const file = path.join(session.home, name);
  fs.writeFileSync(
    file,
    JSON.stringify({
      formatVersion: 2,
      site: { settings: { siteName }, pages: [{ id: 'home', name: 'Home', sections: [] }] },
    }),
  );
  return file;
}

const savedSiteName = (file) => JSON.parse(fs.readFileSync(file, 'utf8')).site.settings.siteName;

// Waits until the host and its web processes have ended: only then is the
// page's storage settled for the next run.
async function ended(what, processes) {
  await waitFor(what, () => processes.every((pid) => !isRunning(pid)), 20000);
}

async function started(session, page) {
  await waitFor('the main window', () => session.visibleWindows('Tavelune'), 30000);
  await waitFor('the end of start-up', async () => (await shown(page)).started, 30000);
}

// A run that changes the default project, waits for the automatic backup and
// then dies without warning, as after a crash or a power cut.
async function crashWithUnsavedWork(session, name) {
  const page = await session.drive();
  await started(session, page);
  await rename(page, name);
  await waitFor('the automatic backup', async () => backedUpSiteName(await storedBackup(page)) === name, 10000);
  const processes = descendantsOf(page.hostPid);
  await session.killHost(page.hostPid);
  await ended('the crashed run to end', processes);
}

// Asks the window to close as the window manager's close button does.
async function closeWindow(session) {
  const [id] = await waitFor('the main window', () => session.visibleWindows('Tavelune'), 10000);
  await session.requestClose(id);
}

test(
  'started with a file while a backup exists: the restore question first, then the replace question for the file',
  { skip },
  async () => {
    const session = await startSession();
    try {
      await crashWithUnsavedWork(session, 'Recovered Café');
      const file = writeProject(session, 'Bakery.tavelune', 'Bakery');

      const page = await session.drive([file]);
      await waitFor('the restore question', async () => (await shown(page)).restore, 30000);
      // The window is shown with the question in it, and nothing else is asked yet.
      assert.notDeepEqual(await session.visibleWindows('Tavelune'), []);
      assert.deepEqual(await shown(page), {
        started: false,
        label: 'Not saved yet',
        restore: ['Welcome back'],
        unsaved: null,
      });

      await click(page, 'restoreYes');
      await waitFor('the replace question', async () => (await shown(page)).unsaved, 20000);
      assert.deepEqual(await shown(page), {
        started: true,
        label: 'Recovered work, not saved yet',
        restore: null,
        unsaved: [
          'Save your changes first?',
          "Your changes to this page aren't saved. Opening \u201cBakery.tavelune\u201d replaces the page, and Undo can't bring it back.",
          'Save First',
        ],
      });
      assert.equal(await siteName(page), 'Recovered Café', 'the restored work is behind the question');

      await click(page, 'unsavedDiscard');
      await waitFor('the handed file', async () => (await shown(page)).label === 'Bakery', 10000);
      assert.equal(await siteName(page), 'Bakery');
      assert.deepEqual(await shown(page), { started: true, label: 'Bakery', restore: null, unsaved: null });
      assert.equal(await storedBackup(page), null, 'the replaced work leaves no backup');
    } finally {
      await session.close();
    }
  },
);

test(
  'closing with unsaved work asks first; Save writes the file opened from the command line, then the program ends',
  { skip },
  async () => {
    const session = await startSession();
    try {
      const file = writeProject(session, 'Bakery.tavelune', 'Bakery');
      const page = await session.drive([file]);
      await started(session, page);
      await waitFor('the opened file', async () => (await shown(page)).label === 'Bakery', 10000);
      await rename(page, 'Bakery and Café');

      // Two clicks on the close button: one question, and nothing closes before it is answered.
      await closeWindow(session);
      await closeWindow(session);
      await waitFor('the close question', async () => (await shown(page)).unsaved, 20000);
      assert.deepEqual((await shown(page)).unsaved, [
        'Save before closing?',
        "Your changes to \u201cBakery\u201d aren't saved. If you close without saving, they're lost.",
        'Save',
      ]);
      assert.ok(isRunning(page.hostPid), 'the window waits for the answer');
      assert.equal(savedSiteName(file), 'Bakery', 'nothing is written before the answer');

      const processes = descendantsOf(page.hostPid);
      await clickToClose(page, 'unsavedSave');
      await ended('the program to end', processes);
      // The host writes the file; it can only hold the change if the write
      // finished before the window closed.
      assert.equal(savedSiteName(file), 'Bakery and Café');
      assert.deepEqual(await session.visibleWindows('Save'), [], 'Save did not ask where to save');
      assert.deepEqual(await session.visibleWindows('Tavelune'), []);

      // The saved work leaves no backup to offer at the next start.
      const next = await session.drive();
      await started(session, next);
      assert.deepEqual(await shown(next), { started: true, label: 'Not saved yet', restore: null, unsaved: null });
      assert.equal(await storedBackup(next), null);
    } finally {
      await session.close();
    }
  },
);

test("Don't Save closes the window and the next start asks no restore question", { skip }, async () => {
  const session = await startSession();
  try {
    // A backup that really survives a run: the next start offers it.
    await crashWithUnsavedWork(session, 'Lost Café');
    const page = await session.drive();
    await waitFor('the restore question', async () => (await shown(page)).restore, 30000);
    await click(page, 'restoreYes');
    await waitFor('the end of start-up', async () => (await shown(page)).started, 20000);
    assert.equal(await siteName(page), 'Lost Café');
    await rename(page, 'Lost Café, edited again');
    await waitFor('the new backup', async () => (await storedBackup(page))?.includes('edited again'), 10000);

    await closeWindow(session);
    await waitFor('the close question', async () => (await shown(page)).unsaved, 20000);
    assert.deepEqual((await shown(page)).unsaved, [
      'Save before closing?',
      "Your changes to this page aren't saved. If you close without saving, they're lost.",
      'Save',
    ]);
    const processes = descendantsOf(page.hostPid);
    await clickToClose(page, 'unsavedDiscard');
    await ended('the program to end', processes);

    const next = await session.drive();
    await started(session, next);
    assert.deepEqual(await shown(next), { started: true, label: 'Not saved yet', restore: null, unsaved: null });
    assert.equal(await storedBackup(next), null);
    assert.notEqual(await siteName(next), 'Lost Café, edited again');
  } finally {
    await session.close();
  }
});
