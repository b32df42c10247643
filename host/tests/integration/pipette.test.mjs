// The screen pipette on a desktop with a window manager: the page asks through
// the bridge, the host covers the editor's monitor with its picture, and the
// person clicks, steps with the arrow keys or cancels.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { startSession, waitFor, isRunning, descendantsOf } from './support.mjs';

const colourWindowBin = process.env.TAVELUNE_COLOUR_WINDOW;
const PIPETTE = '^Tavelune pipette$';
// The swatch: its left half green, its right half pale blue.
const LEFT = '#12ab34';
const RIGHT = '#c0ffee';

let session;
let page;
const swatch = { width: 240, height: 80 }; // and where on the screen, once shown

async function geometry(id) {
  const out = await session.run('xdotool', ['getwindowgeometry', '--shell', id]);
  const value = (name) => Number(new RegExp(`^${name}=(-?\\d+)$`, 'm').exec(out)[1]);
  return { x: value('X'), y: value('Y'), width: value('WIDTH'), height: value('HEIGHT') };
}

// Starts a pick in the page and waits for the pipette window to be shown and
// to have the keyboard; `pickResult` waits for the answer.
async function startPick() {
  await page.execute(`
    window.__pick = null;
    window.TaveluneHost.pickColour().then(
      (colour) => { window.__pick = { colour }; },
      (error) => { window.__pick = { error: error.message }; });
    return true;`);
  const [id] = await waitFor('the pipette window', () => session.visibleWindows(PIPETTE), 30000);
  await waitFor('the pipette to have the keyboard', async () => (await xdotool('getwindowfocus')) === id);
  return id;
}

const pickResult = () => waitFor('the pick to end', () => page.execute('return window.__pick'), 20000);

const pipetteGone = () =>
  waitFor('the pipette window to go', async () => (await session.allWindows(PIPETTE)).length === 0, 20000);

const xdotool = (...args) => session.run('xdotool', args.map(String));

before(async () => {
  session = await startSession({ windowManager: true });
  page = await session.drive();
  await session.mainWindow(null, 'Tavelune 2027');
  const shown = session.launch(
    ['200', '150', String(swatch.width), String(swatch.height), LEFT.slice(1), RIGHT.slice(1)],
    {
      bin: colourWindowBin,
    },
  );
  const [x, y] = (await waitFor('the swatch window', () => /^(\d+) (\d+)$/m.exec(shown.output))).slice(1).map(Number);
  Object.assign(swatch, { x, y });
  const [id] = await session.visibleWindows('^Colour swatch$');
  await waitFor('the swatch to be painted', async () => (await session.windowColour(id, { x: 10, y: 10 })) === LEFT);
});

after(() => session?.close());

test('the bridge offers the pipette on an X display', async () => {
  assert.equal(await page.execute('return window.__TAVELUNE_PIPETTE__'), true);
  assert.equal(await page.execute('return typeof window.TaveluneHost.pickColour'), 'function');
});

test('a click on a colour answers that colour and closes the pipette', async () => {
  const id = await startPick();
  const cover = await geometry(id);
  assert.deepEqual(cover, { x: 0, y: 0, width: 1600, height: 1000 }, 'the pipette covers the monitor');
  await xdotool('mousemove', '--sync', swatch.x + 30, swatch.y + 40, 'click', 1);
  assert.deepEqual(await pickResult(), { colour: LEFT });
  await pipetteGone();

  await startPick();
  await xdotool('mousemove', '--sync', swatch.x + swatch.width - 10, swatch.y + 10, 'click', 1);
  assert.deepEqual(await pickResult(), { colour: RIGHT });
  await pipetteGone();
});

// The magnifier's centre cell, 24 pixels right of and below the pointer,
// inside the lens's 3-pixel border, 5 cells of 12 pixels in, and half a cell more.
const LENS_CENTRE = 24 + 3 + 5 * 12 + 6;

// Waits for the magnifier of the pipette window `id` (which covers the screen
// from its top left corner) to show `colour` in its centre cell for the pointer at `at`.
const lensShows = (id, colour, at) =>
  waitFor(`the magnifier to show ${colour}`, async () => {
    const centre = { x: Math.floor(at.x + LENS_CENTRE), y: Math.floor(at.y + LENS_CENTRE) };
    return (await session.windowColour(id, centre)) === colour;
  });

test('the magnifier follows the pointer; arrow keys step one pixel and Enter picks; the middle button does nothing', async () => {
  const lastGreen = { x: swatch.x + swatch.width / 2 - 1, y: swatch.y + 20 };
  const firstBlue = { x: lastGreen.x + 1, y: lastGreen.y };
  let id = await startPick();
  await xdotool('mousemove', '--sync', lastGreen.x, lastGreen.y);
  await lensShows(id, LEFT, lastGreen);
  await xdotool('click', 2);
  await xdotool('key', 'Right');
  await lensShows(id, RIGHT, firstBlue);
  await xdotool('key', 'Return');
  assert.deepEqual(await pickResult(), { colour: RIGHT });
  await pipetteGone();

  id = await startPick();
  await xdotool('mousemove', '--sync', firstBlue.x, firstBlue.y);
  await lensShows(id, RIGHT, firstBlue);
  await xdotool('key', 'Left');
  await xdotool('key', 'Left');
  await xdotool('key', 'Right');
  await xdotool('key', 'Return');
  assert.deepEqual(await pickResult(), { colour: LEFT });
  await pipetteGone();
});

test('Escape, the secondary button and closing the pipette window cancel', async () => {
  const cancels = {
    'Escape in the pipette': () => xdotool('key', 'Escape'),
    'the secondary button': () => xdotool('mousemove', '--sync', swatch.x + 5, swatch.y + 5, 'click', 3),
    'Escape while the editor keeps the keyboard': () =>
      page.execute("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' })); return true;"),
    'the system closing the pipette window': (id) => session.requestClose(id),
  };
  for (const [name, cancel] of Object.entries(cancels)) {
    await cancel(await startPick());
    assert.deepEqual(await pickResult(), { colour: null }, name);
    await pipetteGone();
  }
});

test('a second pick while one is open is refused and the first goes on', async () => {
  await startPick();
  const second = await page.executeAsync(`
    const done = arguments[arguments.length - 1];
    window.TaveluneHost.pickColour().then((colour) => done({ colour }), (error) => done({ refused: error.message }));`);
  assert.deepEqual(second, { refused: 'The pipette is already open.' });
  assert.equal(await page.execute('return window.__pick'), null, 'the first pick is still open');
  await xdotool('mousemove', '--sync', swatch.x + 20, swatch.y + 20, 'click', 1);
  assert.deepEqual(await pickResult(), { colour: LEFT });
  await pipetteGone();
});

test('the picture is served to the pipette window only', async () => {
  const answers = await page.executeAsync(`
    const done = arguments[arguments.length - 1];
    const ask = (command) => fetch('tavelune://app/__invoke/' + command, {
      method: 'POST', headers: { 'content-type': 'application/json', 'x-tavelune-bridge': '${session.bridgeToken}' }, body: '{}',
    }).then((response) => response.text());
    Promise.all([ask('picker_pixels'), ask('picker_info')]).then(done);`);
  assert.deepEqual(answers, ['Not the picker.', 'Not the picker.']);
});

test('closing the editor window while the pipette is open ends the pipette, then the program', async () => {
  await startPick();
  const [main] = await session.visibleWindows('Tavelune 2027');
  await session.requestClose(main);
  await pipetteGone();
  await waitFor('the host to end', () => !isRunning(page.hostPid), 20000);
});

test('a pipette page whose web process dies takes its window along', async () => {
  page = await session.drive();
  await session.mainWindow(null, 'Tavelune 2027');
  await startPick();
  const webProcesses = descendantsOf(page.hostPid).filter(
    (pid) => readFileSync(`/proc/${pid}/comm`, 'utf8').trim() === 'WebKitWebProces',
  );
  assert.ok(webProcesses.length > 0, 'the host has a web process');
  for (const pid of webProcesses) process.kill(pid, 'SIGKILL');
  await pipetteGone();
  assert.ok(isRunning(page.hostPid), 'the host goes on');
});
