// Save and Open through the real desktop host under Xvfb: the system's save
// dialog, Save writing again without asking, reopening from the command line,
// and a save that fails. Needs the host built (build/ by default, or the
// TAVELUNE_BIN and TAVELUNE_TEST_BIN the host tests use).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
const built = fs.existsSync(process.env.TAVELUNE_BIN) && fs.existsSync(process.env.TAVELUNE_TEST_BIN);
const { startSession, waitFor, sleep } = built ? await import('../../host/tests/integration/support.mjs') : {};

// Runs `body` (statements using `editor`, `actions`, `backup` and the page's
// document) in the page with the editor's modules loaded, and returns its value.
function inPage(page, body) {
  return page
    .executeAsync(
      `
    const done = arguments[arguments.length - 1];
    const load = (name) => import(new URL(name, document.baseURI).href);
    Promise.all([load('editor/state.js'), load('editor/actions.js'), load('model/backup.js')])
      .then(async ([{ editor }, actions, backup]) => { ${body} })
      .then((value) => done({ value }), (error) => done({ error: String(error) }));
  `,
    )
    .then((result) => {
      if (result.error) throw new Error(result.error);
      return result.value;
    });
}

const change = (page, key, value) =>
  inPage(
    page,
    `
  actions.defineActions([{ name: 'testChange', step: 'step', perform: (project) => {
    project.site.settings[${JSON.stringify(key)}] = ${JSON.stringify(value)};
    return true;
  } }]);
  actions.runAction('testChange');
  return document.title;`,
  );

const shown = (page) =>
  page.execute(`return {
  status: document.getElementById('status').textContent,
  label: document.getElementById('fileName').textContent,
  message: document.getElementById('msgDialog').open
    ? [document.getElementById('msgTitle').textContent, document.getElementById('msgBody').textContent] : null,
};`);

// The site name of the backup as the next start would read it (the project
// whole, or the document whose pictures are kept apart).
const backedUpSiteName = (page) =>
  inPage(
    page,
    `
  const read = await backup.readBackup();
  const project = typeof read === 'string' ? JSON.parse(read) : read && read.document;
  return project ? project.site.settings.siteName : null;`,
  );

const saveDialogs = (session) => session.visibleWindows('^Save$');

// A small project file named `name` in the session's home.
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

const siteNameIn = (file) => JSON.parse(fs.readFileSync(file, 'utf8')).site.settings.siteName;

test(
  'Save through the host: the real dialog, then the same file without asking, then reopened from the command line',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession();
    try {
      const file = path.join(session.home, 'Corner Shop.tavelune');
      const page = await session.drive();
      const [main] = await waitFor('the main window', () => session.visibleWindows('Tavelune'), 60000);
      assert.equal(await change(page, 'siteName', 'Corner Shop'), 'Tavelune 2027');

      await page.execute("document.getElementById('btnSave').click(); return true;");
      const [dialog] = await waitFor('the save dialog', () => saveDialogs(session), 20000);
      // The dialog offers the suggested name in the home folder: accept it.
      await session.run('xdotool', ['windowfocus', '--sync', dialog]);
      await session.run('xdotool', ['key', '--clearmodifiers', 'Return']);
      await waitFor('the saved file', () => fs.existsSync(file), 20000);
      await waitFor('the saved state', async () => (await shown(page)).status === 'No unsaved changes', 10000);
      assert.equal(siteNameIn(file), 'Corner Shop');
      assert.deepEqual(await shown(page), { status: 'No unsaved changes', label: 'Corner Shop', message: null });
      await waitFor(
        'the window title',
        async () => (await session.windowTitle(main)) === 'Corner Shop - Tavelune 2027',
        10000,
      );

      assert.equal(await change(page, 'description', 'Fresh bread every morning.'), '*Corner Shop - Tavelune 2027');
      await page.execute("document.getElementById('btnSave').click(); return true;");
      await waitFor('the second save', async () => (await shown(page)).status === 'No unsaved changes', 10000);
      assert.deepEqual(await saveDialogs(session), [], 'Save did not ask again');
      assert.equal(JSON.parse(fs.readFileSync(file, 'utf8')).site.settings.description, 'Fresh bread every morning.');
      assert.equal(
        await page.execute("return localStorage.getItem('quillmere-autosave-2027');"),
        null,
        'the backup is gone',
      );

      await session.killHost(page.hostPid);
      const again = await session.drive([file]);
      await waitFor('the reopened project', async () => (await shown(again)).label === 'Corner Shop', 30000);
      assert.deepEqual(
        await inPage(again, 'return editor.project.site.settings.description;'),
        'Fresh bread every morning.',
      );
      assert.deepEqual(await shown(again), { status: 'No unsaved changes', label: 'Corner Shop', message: null });

      // Save As, cancelled in the dialog: the file and the unsaved mark stay.
      await change(again, 'description', 'Changed again');
      await again.execute("document.getElementById('btnSaveAs').click(); return true;");
      const [asDialog] = await waitFor('the Save As dialog', () => saveDialogs(session), 20000);
      await session.run('xdotool', ['windowfocus', '--sync', asDialog]);
      await session.run('xdotool', ['key', '--clearmodifiers', 'Escape']);
      await waitFor('the dialog to go', async () => (await saveDialogs(session)).length === 0, 10000);
      await sleep(300);
      assert.deepEqual(await shown(again), { status: 'Unsaved changes', label: 'Corner Shop', message: null });
      assert.equal(await inPage(again, 'return editor.file.handle !== null;'), true);

      // The file gives way to a folder of the same name: the next Save fails,
      // says so, and keeps the unsaved mark and the backup.
      fs.rmSync(file);
      fs.mkdirSync(file);
      fs.writeFileSync(path.join(file, 'keep.txt'), 'in the way');
      await change(again, 'siteName', 'Corner Shop and Café');
      await again.execute("document.getElementById('btnSave').click(); return true;");
      await waitFor('the failure message', async () => (await shown(again)).message, 10000);
      assert.deepEqual(await shown(again), {
        status: 'Unsaved changes',
        label: 'Corner Shop',
        message: ["Couldn't save", 'Something went wrong saving your project. Please try again.'],
      });
      await sleep(800);
      assert.equal(await backedUpSiteName(again), 'Corner Shop and Café');

      // Killed without warning: the next start finds the backup, and it loads.
      await session.killHost(again.hostPid);
      fs.rmSync(file, { recursive: true });
      const third = await session.drive();
      await waitFor('the third start', () => third.execute('return Boolean(window.Tavelune);'), 30000);
      assert.equal(await backedUpSiteName(third), 'Corner Shop and Café');
    } finally {
      await session.close();
    }
  },
);

test(
  "Open through the host's dialog, and a file handed over by a second launch asks before replacing unsaved work",
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession();
    try {
      const bakery = writeProject(session, 'Bakery.tavelune', 'Bakery');
      const florist = writeProject(session, 'Florist.quillmere', 'Florist');
      const page = await session.drive();
      await waitFor('the main window', () => session.visibleWindows('Tavelune'), 60000);
      await waitFor('the editor', () => page.execute('return Boolean(window.Tavelune);'), 30000);

      await page.execute("document.getElementById('btnOpen').click(); return true;");
      await session.answerDialog('Open', bakery);
      await waitFor('the opened project', async () => (await shown(page)).label === 'Bakery', 60000);
      assert.equal(await inPage(page, 'return editor.project.site.settings.siteName;'), 'Bakery');

      await change(page, 'description', 'Unsaved words');
      session.launch([florist]);
      await waitFor(
        'the replace question',
        () => page.execute("return document.getElementById('unsavedDialog').open;"),
        20000,
      );
      assert.equal(
        await page.execute("return document.getElementById('unsavedBody').textContent;"),
        "Your changes to this page aren't saved. Opening \u201cFlorist.quillmere\u201d replaces the page, and Undo can't bring it back.",
      );
      await page.execute("document.getElementById('unsavedDiscard').click(); return true;");
      await waitFor(
        'the handed-over project',
        async () => (await shown(page)).label === 'Opened from Florist.quillmere',
        10000,
      );
      // An older file is never written: no file handle, and the new extension.
      assert.deepEqual(
        await inPage(
          page,
          'return [editor.project.site.settings.siteName, editor.file.name, editor.file.handle === null];',
        ),
        ['Florist', 'Florist.tavelune', true],
      );
    } finally {
      await session.close();
    }
  },
);

test(
  'A file handed over while the Save As dialog is open keeps its own file; the chosen file gets the project the dialog was for',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession();
    try {
      const bakery = writeProject(session, 'Bakery.tavelune', 'Bakery');
      const florist = writeProject(session, 'Florist.tavelune', 'Florist');
      const copy = path.join(session.home, 'Bakery copy.tavelune');
      const page = await session.drive([bakery]);
      await waitFor('the opened project', async () => (await shown(page)).label === 'Bakery', 60000);

      await page.execute("document.getElementById('btnSaveAs').click(); return true;");
      await waitFor('the Save As dialog', () => saveDialogs(session), 20000);
      session.launch([florist]);
      await waitFor('the handed-over project', async () => (await shown(page)).label === 'Florist', 30000);
      await session.answerDialog('Save', copy, { kind: 'save' });
      await waitFor('the chosen file', () => fs.existsSync(copy), 20000);
      assert.equal(siteNameIn(copy), 'Bakery');
      assert.deepEqual(await shown(page), { status: 'No unsaved changes', label: 'Florist', message: null });

      // The next Save writes the handed-over file, never the one chosen for Bakery.
      await change(page, 'description', 'Fresh flowers');
      await page.execute("document.getElementById('btnSave').click(); return true;");
      await waitFor('the save', async () => (await shown(page)).status === 'No unsaved changes', 10000);
      assert.deepEqual(await saveDialogs(session), [], 'Save did not ask');
      assert.equal(JSON.parse(fs.readFileSync(florist, 'utf8')).site.settings.description, 'Fresh flowers');
      assert.equal(siteNameIn(copy), 'Bakery');
    } finally {
      await session.close();
    }
  },
);
