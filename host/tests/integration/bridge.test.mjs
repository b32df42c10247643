// The injected bridge in the real host: the host object, file handles and
// writables, the title mirror.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { startSession, waitFor, sleep } from './support.mjs';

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
      [
        'appInfo',
        'fileState',
        'forgetRecent',
        'lastFile',
        'launchFile',
        'openFolder',
        'openGuide',
        'openRecent',
        'pickColour',
        'pickProjectFile',
        'publish',
        'ready',
        'recentProjects',
      ],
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

    // Writes not awaited still arrive in order (a Blob's bytes come later than
    // a string's), and a second close is refused instead of emptying the file.
    const unawaited = await page.executeAsync(`const done = arguments[0];
      (async () => {
        const w = await window.__project.handle.createWritable();
        w.write(new Blob([new Uint8Array([1, 2])]));
        w.write('ab');
        w.write(new Blob([new Uint8Array([3])]));
        await w.close();
        const again = await w.close().then(() => 'closed twice', (e) => e.name + ': ' + e.message);
        const late = await w.write('x').then(() => 'written after close', (e) => e.name);
        return [again, late];
      })().then(done, (e) => done('failed: ' + e.message));`);
    assert.deepEqual(unawaited, ['TypeError: This file is already closed.', 'TypeError']);
    assert.deepEqual([...readFileSync(project)], [1, 2, 0x61, 0x62, 3]);

    const last = await page.executeAsync(`window.TaveluneHost.lastFile()
      .then((f) => arguments[0]([f.name, f.handle.kind, f.text.length]))`);
    assert.deepEqual(last, ['Corner Shop.tavelune', 'file', 5]);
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
    const id = await session.mainWindow(null, 'Not found');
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

test('commands answer only the bridge of the top page, frames run no script, and the editor stays', async () => {
  const session = await startSession();
  try {
    const page = await session.drive([]);
    await waitFor('the editor page', () =>
      page.execute('return document.readyState === "complete" && !!window.TaveluneHost'),
    );
    const result = await page.executeAsync(`const done = arguments[0];
      (async () => {
        const call = (win, token) => win.fetch('tavelune://app/__invoke/last_file', { method: 'POST',
          headers: { 'content-type': 'application/json', ...(token ? { 'x-tavelune-bridge': token } : {}) },
          body: '{}' }).then((r) => r.status, (e) => 'failed: ' + e.message);
        const ran = (what) => 'parent.__ran = (parent.__ran || []).concat("' + what + '")';
        const frame = async (setup) => {
          const f = document.createElement('iframe');
          const loaded = new Promise((resolve) => f.addEventListener('load', resolve, { once: true }));
          setup(f);
          document.body.append(f);
          await loaded;
          return f;
        };
        const srcdoc = await frame((f) => {
          f.srcdoc = '<script>' + ran('srcdoc') + '<\\/script><img src="none.png" onerror="' + ran('handler').replaceAll('"', '&quot;') + '">';
        });
        const html = new Blob(['<script>' + ran('blob') + '<\\/script>'], { type: 'text/html' });
        const blob = await frame((f) => { f.src = URL.createObjectURL(html); });
        const blank = await frame(() => {});
        blank.contentDocument.open();
        blank.contentDocument.write('<script>' + ran('written') + '<\\/script>');
        blank.contentDocument.close();
        const inline = document.createElement('script');
        inline.textContent = ran('inline in the page').replace('parent.', 'window.');
        document.body.append(inline);
        return {
          srcdoc: await call(srcdoc.contentWindow),
          blob: await call(blob.contentWindow),
          blank: await call(blank.contentWindow),
          topWithoutToken: await call(window),
          topWithAnotherToken: await call(window, 'not-the-token'),
          bridge: await window.TaveluneHost.appInfo().then((info) => info.system, (e) => e.message),
          ran: window.__ran || [],
        };
      })().then(done, (e) => done('failed: ' + e.message));`);
    assert.deepEqual(result, {
      srcdoc: 403,
      blob: 403,
      blank: 403,
      topWithoutToken: 403,
      topWithAnotherToken: 403,
      bridge: 'Linux',
      ran: [],
    });

    // Neither a reload nor going back leaves the editor page.
    await page.execute('window.__stays = true; history.pushState({}, "", "#moved"); return true;');
    await page.execute('history.back(); location.reload(); return true;');
    await sleep(1500);
    assert.equal(await page.execute('return window.__stays === true'), true, 'the page was loaded anew');
  } finally {
    await session.close();
  }
});
