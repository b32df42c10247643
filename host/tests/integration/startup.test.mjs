// The curtain: the main window stays hidden until the page reports ready, or
// appears 5 seconds after start-up when it never does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, waitFor, sleep, testBin } from './support.mjs';

test('the window appears when the page reports ready, and not before', async () => {
  const session = await startSession();
  try {
    // With the timer out of the way, only the page's ready can show the window.
    const noTimer = { TAVELUNE_TEST_CURTAIN_MS: '600000' };
    session.launch([], { bin: testBin, extraEnv: noTimer });
    await waitFor('the editor window', () => session.visibleWindows('Tavelune'), 60000);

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
    session.launch([], { bin: testBin, extraEnv: { TAVELUNE_TEST_START_PAGE: 'tavelune://app/waiting.html' } });
    await sleep(3000);
    assert.deepEqual(await session.visibleWindows('.'), []);
    await waitFor('the window', () => session.visibleWindows('Not found'), 20000);
    assert.ok(Date.now() - started >= 5000);
  } finally {
    await session.close();
  }
});

test('options such as --help are ignored, not answered', async () => {
  const session = await startSession();
  try {
    const host = session.launch(['--help', '--version']);
    await waitFor('the editor window', () => session.visibleWindows('Tavelune'), 60000);
    assert.equal(host.exitCode, null);
  } finally {
    await session.close();
  }
});
