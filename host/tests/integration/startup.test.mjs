// The curtain: the main window stays hidden until the page reports ready, or
// appears 5 seconds after start-up when it never does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, waitFor, sleep, testBin, descendantsOf } from './support.mjs';
import { readFileSync } from 'node:fs';

test('the window appears when the page reports ready, and not before', async () => {
  const session = await startSession();
  try {
    // With the timer out of the way, only the page's ready can show the window.
    const noTimer = { TAVELUNE_TEST_CURTAIN_MS: '600000' };
    const host = session.launch([], { bin: testBin, extraEnv: noTimer });
    await session.mainWindow(host);

    const other = await startSession();
    try {
      other.launch([], {
        bin: testBin,
        extraEnv: { ...noTimer, TAVELUNE_TEST_START_PAGE: 'tavelune://app/waiting.html' },
      });
      await sleep(6000);
      assert.deepEqual(await other.visibleWindows('.'), [], 'a page that is not ready keeps the window hidden');
    } finally {
      await other.close();
    }
  } finally {
    await session.close();
  }
});

test('the window appears after 5 seconds when the page never reports ready', async () => {
  const session = await startSession();
  try {
    const started = Date.now();
    const host = session.launch([], {
      bin: testBin,
      extraEnv: { TAVELUNE_TEST_START_PAGE: 'tavelune://app/waiting.html' },
    });
    await sleep(3000);
    assert.deepEqual(await session.visibleWindows('.'), []);
    await session.mainWindow(host, 'Not found');
    assert.ok(Date.now() - started >= 5000);
  } finally {
    await session.close();
  }
});

test('options such as --help are ignored, not answered', async () => {
  const session = await startSession();
  try {
    const host = session.launch(['--help', '--version']);
    await session.mainWindow(host);
    assert.equal(host.exitCode, null);
  } finally {
    await session.close();
  }
});

test('a window shown before the page could paint has the editor background, never white', async () => {
  const session = await startSession();
  try {
    const host = session.launch([], { bin: testBin });
    // The page's web process is held still, so nothing of the page is ever painted.
    const webProcess = await waitFor(
      'the web process',
      () =>
        descendantsOf(host.pid).find((pid) => {
          try {
            return readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProces');
          } catch {
            return false;
          }
        }),
      120000,
    );
    process.kill(webProcess, 'SIGSTOP');
    const id = await session.mainWindow(host);
    let colour = '';
    await waitFor(
      "the editor's background colour",
      async () => (colour = await session.windowColour(id)) === '#1e1f22',
      10000,
    ).catch((error) => assert.fail(`${error.message}: the window shows ${colour}`));
    process.kill(webProcess, 'SIGCONT');
  } finally {
    await session.close();
  }
});
