// One instance: a second launch hands its file to the running window.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { startSession, waitFor, sleep, isRunning } from './support.mjs';

const waitingPage = { TAVELUNE_TEST_START_PAGE: 'tavelune://app/waiting.html' };

async function secondLaunch(session, args, cwd) {
  const second = session.launch(args, { cwd });
  const result = await Promise.race([second.exited, sleep(20000).then(() => ({ code: 'still running' }))]);
  assert.equal(result.code, 0, `the second launch ends at once (${second.output})`);
}

test('a second launch without a file opens no second window', async () => {
  const session = await startSession();
  try {
    const first = session.launch();
    const id = await session.mainWindow(first);
    await secondLaunch(session, [], session.home);
    await sleep(500);
    assert.deepEqual(await session.visibleWindows(), [id]);
    assert.equal(first.exitCode, null);
  } finally {
    await session.close();
  }
});

test('files from second launches reach the page before and after it asked', async () => {
  const session = await startSession();
  try {
    const folder = join(session.home, 'projects');
    mkdirSync(join(folder, 'sub'), { recursive: true });
    for (const name of ['first', 'a', 'b', 'c']) writeFileSync(join(folder, `${name}.tavelune`), `{"name":"${name}"}`);
    const page = await session.drive(['--some-option', 'first.tavelune'], { cwd: folder, extraEnv: waitingPage });

    // Before the page asked: each arrival replaces the launch file.
    await secondLaunch(session, ['a.tavelune'], folder);
    await secondLaunch(session, ['-x', 'b.tavelune'], folder);
    const launch = await page.executeAsync('window.TaveluneHost.launchFile().then(arguments[0])');
    assert.equal(launch.name, 'b.tavelune');
    assert.equal(launch.text, '{"name":"b"}');
    assert.equal(await page.executeAsync('window.TaveluneHost.launchFile().then(arguments[0])'), null);

    // After it asked: the page's hook fetches the file, once.
    await page.execute(`window.__arrived = [];
      window.Tavelune = { openFile(file) { window.__arrived.push(file); } }; return true;`);
    await secondLaunch(session, ['../c.tavelune'], join(folder, 'sub'));
    await waitFor('the arrival', async () => (await page.execute('return window.__arrived.length')) > 0);
    await sleep(500);
    assert.deepEqual(await page.execute('return window.__arrived.map((f) => [f.name, f.text, f.handle.kind])'), [
      ['c.tavelune', '{"name":"c"}', 'file'],
    ]);

    // The arrived project can be saved back through its handle.
    const saved = await page.executeAsync(`const done = arguments[0];
      window.__arrived[0].handle.createWritable()
        .then((w) => w.write('{"saved":true}').then(() => w.close()))
        .then(() => done('ok'), (e) => done(e.message));`);
    assert.equal(saved, 'ok');
    assert.equal(readFileSync(join(folder, 'c.tavelune'), 'utf8'), '{"saved":true}');
    assert.ok(isRunning(page.hostPid));
  } finally {
    await session.close();
  }
});
