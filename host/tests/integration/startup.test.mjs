// Start-up: the main window shows at once, covered by the editor's colours
// and a "Starting…" line until the page reports ready, or for 5 seconds when
// it never does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, waitFor, testBin, descendantsOf } from './support.mjs';
import { readFileSync } from 'node:fs';

const MAGENTA = '#ff00ff';

// The window's size, from the X server.
async function windowSize(session, id) {
  const shell = await session.run('xdotool', ['getwindowgeometry', '--shell', id]);
  return { width: Number(/WIDTH=(\d+)/.exec(shell)[1]), height: Number(/HEIGHT=(\d+)/.exec(shell)[1]) };
}

// The start cover as the person sees it: the editor's background at a
// corner, and its light "Starting…" line across the middle.
async function assertStartCover(session, id) {
  const { width, height } = await windowSize(session, id);
  let corner = '';
  await waitFor(
    "the editor's background colour",
    async () => (corner = await session.windowColour(id, { x: 20, y: 20 })) === '#1e1f22',
    10000,
  ).catch((error) => assert.fail(`${error.message}: the window shows ${corner}`));
  const band = { x: 0, y: Math.round(height / 2) - 30, width, height: 60 };
  let lightest = '';
  const light = (colour) => [1, 3, 5].every((at) => parseInt(colour.slice(at, at + 2), 16) >= 0xc0);
  await waitFor(
    'a light line of text across the middle',
    async () => light((lightest = await session.lightestColour(id, band))),
    10000,
  ).catch((error) => assert.fail(`${error.message}: its lightest colour is ${lightest}`));
}

// Covers the whole page with one colour, so that the screen shows whether
// the page itself is seen; answers once the page has drawn it.
const PAINT_PAGE = `
  const done = arguments[arguments.length - 1];
  const cover = document.createElement('div');
  cover.style.cssText = 'position:fixed;inset:0;background:${MAGENTA};z-index:2147483647';
  document.documentElement.append(cover);
  requestAnimationFrame(() => requestAnimationFrame(() => done(true)));`;

test('the window shows at once with "Starting…", and the page only once it reports ready', async () => {
  const session = await startSession();
  try {
    // With the timer out of the way, only the page's ready can lift the cover.
    const page = await session.drive([], {
      extraEnv: { TAVELUNE_TEST_CURTAIN_MS: '600000', TAVELUNE_TEST_START_PAGE: 'tavelune://app/waiting.html' },
    });
    // The window carries the page's title, the missing page's "Not found".
    const [id] = await waitFor('the main window', () => session.visibleWindows('^Not found$'), 60000);
    await page.executeAsync(PAINT_PAGE);
    await assertStartCover(session, id);
    assert.notEqual(await session.windowColour(id), MAGENTA, 'the page is under the cover');

    await page.execute('window.TaveluneHost.ready(); return true;');
    let seen = '';
    await waitFor(
      'the page to be seen',
      async () => (seen = await session.windowColour(id, { x: 20, y: 20 })) === MAGENTA,
      30000,
    ).catch((error) => assert.fail(`${error.message}: the window shows ${seen}`));
  } finally {
    await session.close();
  }
});

test('the cover lifts after 5 seconds when the page never reports ready', async () => {
  const session = await startSession();
  try {
    const page = await session.drive([], { extraEnv: { TAVELUNE_TEST_START_PAGE: 'tavelune://app/waiting.html' } });
    // The window carries the page's title, the missing page's "Not found".
    const [id] = await waitFor('the main window', () => session.visibleWindows('^Not found$'), 60000);
    await page.executeAsync(PAINT_PAGE);
    let seen = '';
    await waitFor(
      'the page to be seen',
      async () => (seen = await session.windowColour(id, { x: 20, y: 20 })) === MAGENTA,
      60000,
    ).catch((error) => assert.fail(`${error.message}: the window shows ${seen}`));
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

test('a window shown before the page could paint has the editor background and "Starting…", never white', async () => {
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
    await assertStartCover(session, id);
    process.kill(webProcess, 'SIGCONT');
  } finally {
    await session.close();
  }
});
