// The injected bridge in the real host: the host object, file handles and
// writables, the title mirror.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { startSession, waitFor } from './support.mjs';

const waitingPage = { TAVELUNE_TEST_START_PAGE: 'tavelune://app/waiting.html' };
// The program's one version number.
const { version } = JSON.parse(readFileSync(new URL('../../../package.json', import.meta.url), 'utf8'));

test('the host object, writables and the last file', async () => {
  const session = await startSession();
  try {
    const project = join(session.home, 'Corner Shop.tavelune');
    writeFileSync(project, '{"old":true}');
    const page = await session.drive([project], { extraEnv: waitingPage });

    const shape = await page.execute(`const h = window.TaveluneHost;
      return [Object.isFrozen(h), Object.keys(h).sort(), window.__TAVELUNE_MAC__, window.__taveluneBridge];`);
    assert.deepEqual(shape, [
      true,
      ['appInfo', 'fileState', 'lastFile', 'launchFile', 'openGuide', 'pickProjectFile', 'ready'],
      false,
      true,
    ]);
    assert.deepEqual(await page.executeAsync('window.TaveluneHost.appInfo().then(arguments[0])'), {
      version,
      system: 'Linux',
    });

    const written = await page.executeAsync(`const done = arguments[0];
      (async () => {
        const file = await window.TaveluneHost.launchFile();
        window.__project = file;
        const w = await file.handle.createWritable();
        await w.write('é');
        await w.write(new Uint8Array([1, 2, 3]).subarray(1));
        await w.write(new Blob([new Uint8Array([4])]));
        await w.write(new Uint8Array([5]).buffer);
        await w.write({ type: 'write', data: new DataView(new Uint8Array([9, 6, 9]).buffer, 1, 1) });
        let typeError = '';
        try { await w.write(42); } catch (e) { typeError = e.name + ': ' + e.message; }
        await w.close();
        return [file.name, file.text, file.handle.name, typeError];
      })().then(done, (e) => done('failed: ' + e.message));`);
    assert.deepEqual(written, [
      'Corner Shop.tavelune',
      '{"old":true}',
      'Corner Shop.tavelune',
      'TypeError: Tavelune cannot write this kind of data.',
    ]);
    assert.deepEqual([...readFileSync(project)], [0xc3, 0xa9, 2, 3, 4, 5, 6]);

    const aborted = await page.executeAsync(`const done = arguments[0];
      (async () => {
        const w = await window.__project.handle.createWritable();
        await w.write('one'); await w.write('two');
        await w.abort();
        await w.close();
        return 'ok';
      })().then(done, (e) => done('failed: ' + e.message));`);
    assert.equal(aborted, 'ok');
    assert.deepEqual([...readFileSync(project)], [0xc3, 0xa9, 2, 3, 4, 5, 6], 'an aborted writable writes nothing');

    const last = await page.executeAsync(`window.TaveluneHost.lastFile()
      .then((f) => arguments[0]([f.name, f.handle.kind, f.text.length]))`);
    assert.deepEqual(last, ['Corner Shop.tavelune', 'file', 6]);
    rmSync(project);
    assert.deepEqual(await page.executeAsync('window.TaveluneHost.lastFile().then(arguments[0])'), {
      missing: 'Corner Shop.tavelune',
    });
  } finally {
    await session.close();
  }
});

test('the page title is mirrored onto the window, cleaned', async () => {
  const session = await startSession();
  try {
    const page = await session.drive([], { extraEnv: waitingPage });
    await page.execute('window.TaveluneHost.ready(); return true;');
    const [id] = await waitFor('the main window', () => session.visibleWindows('Not found'), 20000);
    const titleBecomes = (text) =>
      waitFor(`the title "${text.slice(0, 20)}"`, async () => (await session.windowTitle(id)) === text);

    await page.execute('document.title = "*Corner Shop - Tavelune 2027"; return true;');
    await titleBecomes('*Corner Shop - Tavelune 2027');
    await page.execute('document.title = "x".repeat(300); return true;');
    await titleBecomes('x'.repeat(260));
    await page.execute('document.title = "   "; return true;');
    await titleBecomes('Tavelune 2027');
    // A new <title> element is watched as well as the text of the old one.
    await page.execute(`const t = document.createElement('title'); t.textContent = 'Café';
      document.querySelector('title').replaceWith(t); return true;`);
    await titleBecomes('Café');
  } finally {
    await session.close();
  }
});
