// Export through the real desktop host under Xvfb: the folder is chosen in the
// host's own folder dialog, and the files are written by the host.
// Needs the host built (`make build`); TAVELUNE_BIN and TAVELUNE_TEST_BIN may
// point at another build.
import '../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';
import { exportFileSet } from '../../page/export/fileset.js';
import { everyFeatureProject } from '../fixtures/export/every-feature.mjs';

process.env.TAVELUNE_BIN ??= path.join(repoRoot, 'build', 'tavelune');
process.env.TAVELUNE_TEST_BIN ??= path.join(repoRoot, 'build', 'tavelune-automation');
const { startSession, waitFor, sleep } = await import('../../host/tests/integration/support.mjs');

const DIALOG_TITLE = 'Choose a folder for your website';
const bytesOf = (data) => Buffer.from(typeof data === 'string' ? new TextEncoder().encode(data) : data);

function filesUnder(dir, prefix = '') {
  const out = {};
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) Object.assign(out, filesUnder(full, `${prefix}${entry.name}/`));
    else out[prefix + entry.name] = fs.readFileSync(full);
  }
  return out;
}

// Clicks the toolbar's Export button and, once the dialog is open, its
// Export button; the export then stops at the folder dialog.
async function startExport(page) {
  await page.execute(`
    document.getElementById('btnExport').click();
    return new Promise((resolve) => {
      const opened = () => {
        if (!document.getElementById('exportDialog')?.open) return setTimeout(opened, 0);
        document.getElementById('exportGo').click();
        resolve(true);
      };
      opened();
    });`);
}

async function folderDialog(session) {
  const [id] = await waitFor('the folder dialog', () => session.visibleWindows(DIALOG_TITLE), 20000);
  await session.run('xdotool', ['windowfocus', '--sync', id]);
  await sleep(300);
  return id;
}

// Types the folder's path into the dialog and chooses it. The location bar
// offers to complete the name; Delete drops that offer, so Return picks the
// typed folder itself. A busy machine can drop keys typed while the dialog was
// still getting ready, which leaves it open: then the path is typed again.
async function chooseFolder(session, folder) {
  const id = await folderDialog(session);
  const gone = async () => (await session.visibleWindows(DIALOG_TITLE)).length === 0;
  const typeAndChoose = async () => {
    await session.run('xdotool', ['key', '--window', id, 'ctrl+l']);
    await sleep(200);
    await session.run('xdotool', ['key', '--window', id, 'ctrl+a']);
    await session.run('xdotool', ['type', '--window', id, '--delay', '15', folder]);
    await sleep(300);
    await session.run('xdotool', ['key', '--window', id, 'Delete']);
    await sleep(200);
    await session.run('xdotool', ['key', '--window', id, 'Return']);
  };
  await typeAndChoose();
  if (!(await waitFor('the folder dialog to close', gone, 15000).catch(() => false))) {
    await session.run('xdotool', ['windowfocus', '--sync', id]);
    await typeAndChoose();
  }
  await waitFor('the folder dialog to close', gone, 60000);
}

// The editor's message after an export, or none when it said nothing.
async function shownMessage(page) {
  return page.execute(`
    const dialog = document.getElementById('msgDialog');
    if (!dialog.open) return null;
    const shown = [document.getElementById('msgTitle').textContent, document.getElementById('msgBody').textContent];
    document.getElementById('msgOk').click();
    return shown;`);
}

async function awaitMessage(page) {
  return waitFor('the export message', () => shownMessage(page), 30000);
}

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

// A real click, through WebDriver, on the element `selector` finds.
async function clickOn(page, selector) {
  const found = await page.command('element', { using: 'css selector', value: selector });
  await page.command(`element/${found[ELEMENT]}/click`);
}

// Changes the first heading of the project open in the editor.
async function setHeading(page, words) {
  await page.execute(
    `
    return import('./editor/state.js').then(({ editor }) => {
      editor.project.site.pages[0].sections[0].rows[0].elements[0].props.text = arguments[0];
      return true;
    });`,
    words,
  );
}

test('export into a folder chosen in the real dialog, again over it, cancelled, and failing', async () => {
  const session = await startSession();
  try {
    const folder = path.join(session.home, 'My website');
    fs.mkdirSync(folder);
    const page = await session.drive();
    await waitFor('the main window', () => session.visibleWindows('Tavelune'), 60000);
    await waitFor(
      'the editor to start',
      () => page.execute('return document.documentElement.dataset.startup === "done"'),
      30000,
    );
    const project = everyFeatureProject();
    await page.execute(
      'return Promise.resolve(window.Tavelune.openFile({ name: "Cafe.tavelune", text: arguments[0] })).then(() => true);',
      JSON.stringify(project),
    );

    // The session's stand-in for the file manager records the folders it is asked to show.
    assert.match(
      await session.run('gio', ['mime', 'inode/directory']),
      /Default application for .inode\/directory.: test-opener\.desktop/,
    );

    await startExport(page);
    await chooseFolder(session, folder);
    // The message names the folder and offers to show it in the file manager.
    const offered = await waitFor(
      'the export message',
      () =>
        page.execute(`
          if (!document.getElementById('msgDialog').open) return null;
          const action = document.getElementById('msgAction');
          return { body: document.getElementById('msgBody').textContent, action: action.hidden ? null : action.textContent };`),
      30000,
    );
    assert.match(offered.body, /^Your website was saved in the folder “My website” as /);
    assert.match(offered.body, /Netlify Drop takes this folder just as it is\.$/);
    assert.equal(offered.action, 'Open the folder');
    await clickOn(page, '#msgAction');
    await waitFor('the file manager to be asked', () => session.opened().length > 0, 30000);
    assert.deepEqual(session.opened(), [folder]);
    assert.equal(await page.execute(`return document.getElementById('msgDialog').open`), false);
    // Only a folder the person chose is ever opened.
    const refused = await page.executeAsync(
      `const done = arguments[arguments.length - 1];
       fetch('tavelune://app/__invoke/open_folder', { method: 'POST', body: JSON.stringify({ path: arguments[0] }),
         headers: { 'content-type': 'application/json', 'x-tavelune-bridge': arguments[1] } })
         .then((r) => done(r.ok), () => done('failed'));`,
      session.home,
      session.bridgeToken,
    );
    assert.equal(refused, false, 'a folder nobody chose is not opened');

    let shown;
    let expected = await exportFileSet(project, true);
    assert.ok(expected.some((e) => e.name.startsWith('fonts/')) && expected.some((e) => e.name.startsWith('photos/')));
    let onDisk = filesUnder(folder);
    assert.deepEqual(Object.keys(onDisk).sort(), expected.map((e) => e.name).sort());
    for (const { name, data } of expected) assert.ok(onDisk[name].equals(bytesOf(data)), name);

    // A second export over the first replaces the files.
    await setHeading(page, 'A new heading');
    project.site.pages[0].sections[0].rows[0].elements[0].props.text = 'A new heading';
    await startExport(page);
    await chooseFolder(session, folder);
    shown = await awaitMessage(page);
    assert.equal(shown[0], 'Exported', shown.join(' / '));
    const first = expected.map((e) => e.name);
    expected = await exportFileSet(project, true);
    onDisk = filesUnder(folder);
    // What the first export wrote and this one does not (the italic face the
    // old heading needed) stays.
    const left = Object.keys(onDisk).filter((name) => !expected.some((e) => e.name === name));
    assert.ok(
      left.every((name) => first.includes(name)),
      left.join(', '),
    );
    for (const { name, data } of expected) assert.ok(onDisk[name].equals(bytesOf(data)), name);
    assert.match(onDisk['index.html'].toString(), /A new heading/);

    // Cancelling the dialog says nothing.
    await startExport(page);
    const id = await folderDialog(session);
    await session.run('xdotool', ['key', '--window', id, 'Escape']);
    await waitFor(
      'the folder dialog to close',
      async () => (await session.visibleWindows(DIALOG_TITLE)).length === 0,
      10000,
    );
    await sleep(1000);
    assert.equal(await shownMessage(page), null);

    // A folder where the style sheet's name is taken by a subfolder: the
    // pictures come first and the pages last, so the earlier pages stay whole,
    // and the person is told.
    fs.rmSync(path.join(folder, 'style.css'));
    fs.mkdirSync(path.join(folder, 'style.css'));
    await setHeading(page, 'Third heading');
    await startExport(page);
    await chooseFolder(session, folder);
    shown = await awaitMessage(page);
    assert.deepEqual(shown, ["Couldn't export", 'Something went wrong writing your files. Please try again.']);
    assert.match(fs.readFileSync(path.join(folder, 'index.html'), 'utf8'), /A new heading/);
  } finally {
    await session.close();
  }
});
