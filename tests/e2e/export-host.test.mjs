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

// Starts an export of the page's test project; it stops at the folder dialog.
async function startExport(page) {
  await page.execute(`
    const t = window.exportTest;
    t.dialog.openExportDialog({
      project: t.project,
      showMessage: (title, body) => t.messages.push([title, body]),
      onExported: (result) => t.results.push(result),
    });
    document.getElementById('exportGo').click();
    return true;`);
}

async function folderDialog(session) {
  const [id] = await waitFor('the folder dialog', () => session.visibleWindows(DIALOG_TITLE), 20000);
  await session.run('xdotool', ['windowfocus', '--sync', id]);
  await sleep(300);
  return id;
}

// Types the folder's path into the dialog and chooses it. The location bar
// offers to complete the name; Delete drops that offer, so Return picks the
// typed folder itself.
async function chooseFolder(session, folder) {
  const id = await folderDialog(session);
  await session.run('xdotool', ['key', '--window', id, 'ctrl+l']);
  await sleep(200);
  await session.run('xdotool', ['type', '--window', id, '--delay', '15', folder]);
  await sleep(300);
  await session.run('xdotool', ['key', '--window', id, 'Delete']);
  await sleep(200);
  await session.run('xdotool', ['key', '--window', id, 'Return']);
  await waitFor('the folder dialog to close', async () => (await session.visibleWindows(DIALOG_TITLE)).length === 0, 10000);
}

async function outcome(page, count) {
  await waitFor('the export to end', async () => (await page.execute('return window.exportTest.results.length')) >= count, 30000);
  return page.execute('const t = window.exportTest; return { result: t.results.at(-1), messages: t.messages.splice(0) };');
}

test('export into a folder chosen in the real dialog, again over it, cancelled, and failing', async () => {
  const session = await startSession();
  try {
    const folder = path.join(session.home, 'My website');
    fs.mkdirSync(folder);
    const page = await session.drive();
    await waitFor('the main window', () => session.visibleWindows('Tavelune'), 30000);
    await waitFor('the editor page', () => page.execute("return !!document.getElementById('btnExport')"), 30000);
    const project = everyFeatureProject();
    await page.execute(`
      window.exportTest = { project: arguments[0], messages: [], results: [] };
      return import('./export/dialog.js').then((m) => { window.exportTest.dialog = m; return true; });`, project);

    await startExport(page);
    await chooseFolder(session, folder);
    let done = await outcome(page, 1);
    assert.equal(done.result, 'exported', JSON.stringify(done));
    assert.equal(done.messages[0][0], 'Exported');
    let expected = exportFileSet(project, true);
    let onDisk = filesUnder(folder);
    assert.deepEqual(Object.keys(onDisk).sort(), expected.map((e) => e.name).sort());
    for (const { name, data } of expected) assert.ok(onDisk[name].equals(bytesOf(data)), name);

    // A second export over the first replaces the files.
    await page.execute(`
      const p = window.exportTest.project;
      p.site.pages[0].sections[0].rows[0].elements[0].props.text = 'A new heading';
      return true;`);
    project.site.pages[0].sections[0].rows[0].elements[0].props.text = 'A new heading';
    await startExport(page);
    await chooseFolder(session, folder);
    done = await outcome(page, 2);
    assert.equal(done.result, 'exported', JSON.stringify(done));
    expected = exportFileSet(project, true);
    onDisk = filesUnder(folder);
    assert.deepEqual(Object.keys(onDisk).sort(), expected.map((e) => e.name).sort());
    for (const { name, data } of expected) assert.ok(onDisk[name].equals(bytesOf(data)), name);
    assert.match(onDisk['index.html'].toString(), /A new heading/);

    // Cancelling the dialog says nothing.
    await startExport(page);
    const id = await folderDialog(session);
    await session.run('xdotool', ['key', '--window', id, 'Escape']);
    done = await outcome(page, 3);
    assert.deepEqual(done, { result: 'cancelled', messages: [] });

    // A folder where the style sheet's name is taken by a subfolder: the pages
    // written before it stay, and the person is told.
    fs.rmSync(path.join(folder, 'style.css'));
    fs.mkdirSync(path.join(folder, 'style.css'));
    await page.execute("window.exportTest.project.site.pages[0].sections[0].rows[0].elements[0].props.text = 'Third heading'; return true;");
    await startExport(page);
    await chooseFolder(session, folder);
    done = await outcome(page, 4);
    assert.deepEqual(done, { result: 'failed', messages: [["Couldn't export", 'Something went wrong writing your files. Please try again.']] });
    assert.match(fs.readFileSync(path.join(folder, 'index.html'), 'utf8'), /Third heading/);
  } finally {
    await session.close();
  }
});
