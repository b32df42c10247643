// File dialogs and scoped writes through the real host, its dialogs driven
// from the keyboard as a person would.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync, readFileSync, readdirSync, existsSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { startSession, waitFor, sleep } from './support.mjs';

const waitingPage = { TAVELUNE_TEST_START_PAGE: 'tavelune://app/waiting.html' };

async function startPage(session, args = []) {
  const page = await session.drive(args, { extraEnv: waitingPage });
  await page.execute('window.TaveluneHost.ready(); return true;');
  await session.mainWindow(null, 'Not found');
  return page;
}

// Starts `script` (which ends by calling done) without waiting for it.
function begin(page, script) {
  return page.executeAsync(`const done = arguments[0];
    (async () => { ${script} })().then(done, (e) => done({ error: e.name + ': ' + e.message }));`);
}

test('an export folder chosen in the dialog receives files and a sub-folder, and nothing else', async () => {
  const session = await startSession();
  try {
    const site = join(session.home, 'My Site');
    mkdirSync(site);
    writeFileSync(join(session.home, 'outside.txt'), 'keep');
    const page = await startPage(session);

    const running = begin(
      page,
      `
      const folder = await window.showDirectoryPicker();
      window.__folder = folder;
      const index = await folder.getFileHandle('index.html', { create: true });
      let w = await index.createWritable(); await w.write('<h1>Café</h1>'); await w.close();
      const photos = await folder.getDirectoryHandle('photos', { create: true });
      const photo = await photos.getFileHandle('a1.jpg');
      w = await photo.createWritable(); await w.write(new Uint8Array([255, 216, 0, 7])); await w.close();
      const refusals = [];
      for (const name of ['../escape.html', 'bad:name', 'name.', '']) {
        try { await folder.getFileHandle(name); refusals.push('accepted ' + name); }
        catch (e) { refusals.push(e.message); }
      }
      try { await folder.getDirectoryHandle('missing'); } catch (e) { refusals.push(e.message); }
      return { name: folder.name, kind: folder.kind, refusals };`,
    );
    await session.answerDialog('Choose a folder for your website', site, { kind: 'folder' });
    const result = await running;
    assert.deepEqual(result, {
      name: 'My Site',
      kind: 'directory',
      refusals: [
        'Not a file name Tavelune writes: ../escape.html',
        'Not a file name Tavelune writes: bad:name',
        'Not a file name Tavelune writes: name.',
        'Not a file name Tavelune writes: ',
        'There is no folder called missing.',
      ],
    });
    assert.equal(readFileSync(join(site, 'index.html'), 'utf8'), '<h1>Café</h1>');
    assert.deepEqual([...readFileSync(join(site, 'photos', 'a1.jpg'))], [255, 216, 0, 7]);
    assert.deepEqual(readdirSync(site).sort(), ['index.html', 'photos']);

    // Writes outside what was chosen are refused and leave the disk untouched.
    const write = (header) =>
      page.executeAsync(`const done = arguments[0];
      fetch('tavelune://app/__invoke/write_file', { method: 'POST',
        headers: { 'content-type': 'application/octet-stream', 'x-path': ${JSON.stringify(header)},
          'x-tavelune-bridge': '${session.bridgeToken}' },
        body: new Uint8Array([120]) }).then((r) => r.text().then((t) => done([r.status, t])));`);
    const refused = [400, 'That file was not chosen in Tavelune.'];
    assert.deepEqual(await write(encodeURIComponent(join(session.home, 'outside.txt'))), refused);
    assert.deepEqual(await write(encodeURIComponent(site + '/../outside.txt')), refused);
    assert.deepEqual(await write(encodeURIComponent(site + '/index.HTML')), refused);
    assert.deepEqual(await write(site.replaceAll(' ', '%20') + '%2F..%2Foutside.txt'), refused);
    assert.deepEqual(await write(encodeURIComponent(site + '/photos\\..\\..\\outside.txt')), refused);
    // "&" ends the path: what remains is the chosen folder itself, which cannot be replaced by a file.
    assert.deepEqual(await write(encodeURIComponent(site) + '&' + join(session.home, 'outside.txt')), [
      400,
      'Is a directory (os error 21)',
    ]);
    assert.ok(!readdirSync(session.home).some((name) => name.endsWith('.tavelune-writing')));
    assert.equal(readFileSync(join(session.home, 'outside.txt'), 'utf8'), 'keep');
    assert.deepEqual(readdirSync(site).sort(), ['index.html', 'photos']);
    assert.deepEqual(readdirSync(join(site, 'photos')), ['a1.jpg']);
  } finally {
    await session.close();
  }
});

test('save and open dialogs, cancelling, and the last project on the next start', async () => {
  const session = await startSession();
  try {
    const folder = join(session.home, 'Projects');
    mkdirSync(folder);
    let page = await startPage(session);

    // Cancelling is the browser's abort error.
    let running = begin(
      page,
      `
      try { await window.showSaveFilePicker({}); return 'not cancelled'; } catch (e) { return e.name + ': ' + e.message; }`,
    );
    await session.answerDialog('Save', null);
    assert.equal(await running, 'AbortError: The user aborted a request.');

    // A name typed without an extension gets the first one.
    running = begin(
      page,
      `
      const handle = await window.showSaveFilePicker({ suggestedName: 'Corner Shop.tavelune',
        types: [{ description: 'Tavelune project', accept: { 'application/x-tavelune': ['.tavelune'] } }] });
      const w = await handle.createWritable(); await w.write('{"formatVersion":2}'); await w.close();
      return handle.name;`,
    );
    await session.answerDialog('Save', join(folder, 'Corner Shop'), { kind: 'save' });
    assert.equal(await running, 'Corner Shop.tavelune');
    assert.equal(readFileSync(join(folder, 'Corner Shop.tavelune'), 'utf8'), '{"formatVersion":2}');
    assert.equal(readFileSync(join(session.dataFolder, 'last-file.txt'), 'utf8'), join(folder, 'Corner Shop.tavelune'));
    // The same name typed again: the file with the extension exists, so the
    // dialog comes back with the whole name, and nothing is replaced unasked.
    const replaceShop = () =>
      begin(
        page,
        `
      const handle = await window.showSaveFilePicker({ suggestedName: 'Other.tavelune',
        types: [{ description: 'Tavelune project', accept: { 'application/x-tavelune': ['.tavelune'] } }] });
      const w = await handle.createWritable(); await w.write('{"formatVersion":4}'); await w.close();
      return handle.name;`,
      ).catch((e) => e.message);
    running = replaceShop();
    let typed = await session.answerDialog('Save', join(folder, 'Corner Shop'), { kind: 'save', closes: false });
    await session.answerDialog('Save', null, { besides: [typed] });
    assert.match(String(await running), /AbortError/);
    assert.equal(readFileSync(join(folder, 'Corner Shop.tavelune'), 'utf8'), '{"formatVersion":2}');
    // Confirming the whole name brings the dialog's own overwrite question.
    running = replaceShop();
    typed = await session.answerDialog('Save', join(folder, 'Corner Shop'), { kind: 'save', closes: false });
    await waitFor('the dialog to come back', async () =>
      (await session.visibleWindows('^Save$')).filter((w) => w !== typed),
    );
    const before = await session.visibleWindows('');
    await session.answerDialog('Save', '', { besides: [typed], closes: false });
    await waitFor('the question whether to replace the file', async () =>
      (await session.visibleWindows('')).filter((w) => !before.includes(w)),
    );
    await sleep(300);
    await session.run('xdotool', ['key', '--clearmodifiers', 'alt+r']);
    assert.equal(await running, 'Corner Shop.tavelune');
    assert.equal(readFileSync(join(folder, 'Corner Shop.tavelune'), 'utf8'), '{"formatVersion":4}');

    // A typed extension is kept.
    running = begin(
      page,
      `
      const handle = await window.showSaveFilePicker({ types: [{ accept: { 'text/plain': ['.tavelune'] } }] });
      return handle.name;`,
    );
    await session.answerDialog('Save', join(folder, 'notes.txt'), { kind: 'save' });
    assert.equal(await running, 'notes.txt');

    // Open: a file with invalid UTF-8 opens with replacement characters.
    writeFileSync(join(folder, 'Old.quillmere'), Buffer.from([0x7b, 0xff, 0x7d]));
    running = begin(page, `const f = await window.TaveluneHost.pickProjectFile(); return [f.name, f.text];`);
    await session.answerDialog('Open', join(folder, 'Old.quillmere'));
    assert.deepEqual(await running, ['Old.quillmere', '{\uFFFD}']);
    // An older-format file leaves the record naming the last .tavelune project.
    assert.equal(readFileSync(join(session.dataFolder, 'last-file.txt'), 'utf8'), join(folder, 'Corner Shop.tavelune'));
    running = begin(page, `return await window.TaveluneHost.pickProjectFile();`);
    await session.answerDialog('Open', null);
    assert.equal(await running, null);

    // The next start offers the last project, and it can be saved straight back.
    await session.requestClose((await session.visibleWindows('Not found'))[0]);
    await waitFor('the first host to end', async () => (await session.allWindows('Not found')).length === 0, 15000);
    page = await startPage(session);
    const again = await begin(
      page,
      `
      const f = await window.TaveluneHost.lastFile();
      const w = await f.handle.createWritable(); await w.write('{"formatVersion":3}'); await w.close();
      return [f.name, f.text];`,
    );
    assert.deepEqual(again, ['Corner Shop.tavelune', '{"formatVersion":4}']);
    assert.equal(readFileSync(join(folder, 'Corner Shop.tavelune'), 'utf8'), '{"formatVersion":3}');
    assert.ok(!readdirSync(folder).some((name) => name.endsWith('.tavelune-writing')));
  } finally {
    await session.close();
  }
});

test('a large project survives the host being killed while saving it', async (t) => {
  const session = await startSession();
  try {
    const project = join(session.home, 'Big.tavelune');
    const temporary = join(session.home, '.Big.tavelune.tavelune-writing');
    const size = 12 * 1024 * 1024;
    const start = '{"pictures":"';
    // Each save writes a version of its own; a whole one ends with its name.
    const versionOf = (content) => {
      const match = /","end":"([\w-]+)"}$/.exec(content);
      const whole = match && content.startsWith(start) && content.length === start.length + size + match[0].length;
      return whole ? match[1] : null;
    };
    writeFileSync(project, start + 'A'.repeat(size) + '","end":"first"}');
    let killedWhileWriting = 0;
    let replacedBeforeKill = 0;
    let round = 0;
    // Rounds go on until a kill has landed while the temporary file was being
    // written and a save has replaced the file before its kill. Odd rounds
    // kill as soon as a save is under way; even ones once a save has finished.
    for (; round < 12 && (killedWhileWriting === 0 || replacedBeforeKill === 0); round++) {
      const before = versionOf(readFileSync(project, 'utf8'));
      const changed = statSync(project).mtimeMs;
      const page = await session.drive([project], { extraEnv: waitingPage });
      page
        .executeAsync(
          `const done = arguments[0];
        (async () => {
          const file = await window.TaveluneHost.launchFile();
          for (let i = 0; ; i++) {
            const w = await file.handle.createWritable();
            await w.write('${start}' + 'B'.repeat(${size}) + '","end":"${round}-' + i + '"}');
            await w.close();
          }
        })().catch((e) => done(e.message));`,
        )
        .catch(() => {});
      if (round % 2) await waitFor('a save to begin', () => existsSync(temporary), 60000, 5);
      else await waitFor('a save to finish', () => statSync(project).mtimeMs !== changed, 60000, 20);
      await session.killHost(page.hostPid);
      const now = versionOf(readFileSync(project, 'utf8'));
      assert.ok(now, `round ${round}: the project on disk is cut or mixed`);
      if (now !== before) replacedBeforeKill++;
      if (existsSync(temporary)) killedWhileWriting++;
    }
    t.diagnostic(`${round} rounds: ${killedWhileWriting} kills during a save, ${replacedBeforeKill} saves finished`);
    assert.ok(killedWhileWriting > 0, `no kill landed while the temporary file was being written in ${round} rounds`);
    assert.ok(replacedBeforeKill > 0, `no save finished before a kill in ${round} rounds`);
  } finally {
    await session.close();
  }
});

test('a project of tens of megabytes opens', async () => {
  const session = await startSession();
  try {
    const project = join(session.home, 'Photos.tavelune');
    const picture = Buffer.alloc(30 * 1024 * 1024, 7).toString('base64');
    const text = `{"image":"data:image/jpeg;base64,${picture}"}`;
    writeFileSync(project, text);
    const page = await session.drive([project], { extraEnv: waitingPage });
    const opened = await page.executeAsync(`window.TaveluneHost.launchFile()
      .then((f) => arguments[0]([f.name, f.text.length, f.text.slice(-8)]))`);
    assert.deepEqual(opened, ['Photos.tavelune', text.length, text.slice(-8)]);
  } finally {
    await session.close();
  }
});
