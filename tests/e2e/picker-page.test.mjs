// The pipette page in a plain Chromium, with its host commands answered by the
// test: the magnifier and the hint follow the pointer, the ways out send the
// right answer once, and a picture that cannot be had ends the pick. The real
// host drives the same page in host/tests/integration/pipette.test.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { deflateRawSync } from 'node:zlib';
import { openBrowser } from '../support/browser.mjs';
import { seriousViolations } from '../support/axe.mjs';

const WIDTH = 400;
const HEIGHT = 300;
const GREEN = [0x12, 0xab, 0x34];
const BLUE = [0xc0, 0xff, 0xee];

// The left half green, the right half pale blue, one red pixel at (10, 20).
function picture() {
  const bytes = Buffer.alloc(WIDTH * HEIGHT * 4);
  for (let i = 0; i < WIDTH * HEIGHT; i++) bytes.set([...(i % WIDTH < WIDTH / 2 ? GREEN : BLUE), 255], i * 4);
  bytes.set([255, 0, 0, 255], (20 * WIDTH + 10) * 4);
  return bytes;
}

let browser;
let page;
let done; // the colours sent with picker_done
let host; // how the stand-in host answers

before(async () => {
  browser = await openBrowser({ width: WIDTH, height: HEIGHT });
  page = browser.page;
  await page.route('**/__invoke/**', async (route) => {
    const command = new URL(route.request().url()).pathname.split('/').pop();
    if (command === 'picker_done') done.push(JSON.parse(route.request().postData()).colour);
    const answer = await (host[command] || (() => null))();
    if (answer && answer.refuse) return route.fulfill({ status: 400, contentType: 'text/plain', body: answer.refuse });
    if (Buffer.isBuffer(answer)) return route.fulfill({ contentType: 'application/octet-stream', body: answer });
    return route.fulfill({ contentType: 'application/json', body: JSON.stringify(answer) });
  });
});

after(() => browser?.close());

const goodHost = () => ({
  picker_info: () => ({ width: WIDTH, height: HEIGHT, scale: 1 }),
  picker_pixels: () => deflateRawSync(picture()),
});

async function openPicker(answers = goodHost()) {
  done = [];
  host = answers;
  await page.goto(`${browser.address}/page/picker.html`);
}

const ready = () => page.waitForSelector('html[data-ready="1"]', { state: 'attached' });
const waitDone = () => waitFor(() => done.length > 0);

async function waitFor(check) {
  for (let i = 0; i < 200 && !check(); i++) await new Promise((resolve) => setTimeout(resolve, 25));
  if (!check()) throw new Error('Timed out waiting for the pipette page to answer');
}

// What the magnifier shows: its place, its label, and its centre cell's colour.
const lens = () =>
  page.evaluate(() => {
    const box = document.getElementById('lens');
    const zoom = document.getElementById('zoom').getContext('2d');
    const centre = zoom.getImageData(66, 66, 1, 1).data;
    const place = box.getBoundingClientRect();
    return {
      hidden: box.hidden,
      left: Math.round(place.left),
      top: Math.round(place.top),
      label: document.getElementById('hex').textContent,
      centre: [centre[0], centre[1], centre[2]],
      hintLow: document.getElementById('hint').classList.contains('low'),
    };
  });

test('the magnifier shows the pixel under the pointer and keeps inside the window; the hint moves away from the pointer', async () => {
  await openPicker();
  await ready();
  assert.equal((await lens()).hidden, true, 'hidden until the pointer moves');

  await page.mouse.move(10, 20);
  let shown = await lens();
  assert.deepEqual(shown, { hidden: false, left: 34, top: 44, label: '#FF0000', centre: [255, 0, 0], hintLow: true });

  await page.mouse.move(150, 150);
  shown = await lens();
  assert.equal(shown.label, '#12AB34');
  assert.deepEqual(shown.centre, GREEN);
  assert.equal(shown.hintLow, false);

  // Near the right and bottom edges the magnifier goes left of and above the pointer.
  await page.mouse.move(390, 290);
  shown = await lens();
  assert.equal(shown.label, '#C0FFEE');
  const size = await page.evaluate(() => [
    document.getElementById('lens').offsetWidth,
    document.getElementById('lens').offsetHeight,
  ]);
  assert.deepEqual([shown.left, shown.top], [390 - 24 - size[0], 290 - 24 - size[1]]);

  // Arrow keys step one picture pixel from the last position.
  await page.mouse.move(199, 150);
  await page.keyboard.press('ArrowRight');
  assert.equal((await lens()).label, '#C0FFEE');
  await page.keyboard.press('ArrowLeft');
  assert.equal((await lens()).label, '#12AB34');

  assert.deepEqual(await seriousViolations(page), []);
  assert.deepEqual(browser.errors, []);
});

test('each way out answers once: a click, Enter, Escape and the secondary button', async () => {
  const cases = [
    ['a click on the blue half', () => page.mouse.click(300, 100), '#c0ffee'],
    ['a click on the red pixel', () => page.mouse.click(10, 20), '#ff0000'],
    ['Enter after moving', () => page.mouse.move(50, 50).then(() => page.keyboard.press('Enter')), '#12ab34'],
    ['the secondary button', () => page.mouse.click(300, 100, { button: 'right' }), null],
    ['Escape', () => page.keyboard.press('Escape'), null],
  ];
  for (const [name, act, colour] of cases) {
    await openPicker();
    await ready();
    await act();
    await waitDone();
    // Later ways out change nothing.
    await page.mouse.click(300, 100);
    await page.keyboard.press('Escape');
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
    assert.deepEqual(done, [colour], name);
  }
});

test('the middle button, Enter before the pointer moved and arrows before it moved do nothing; the context menu never opens', async () => {
  await openPicker();
  await ready();
  await page.keyboard.press('Enter');
  await page.keyboard.press('ArrowLeft');
  assert.equal((await lens()).hidden, true);
  await page.mouse.click(300, 100, { button: 'middle' });
  const menuPrevented = await page.evaluate(() => {
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.getElementById('picture').dispatchEvent(event);
    return event.defaultPrevented;
  });
  assert.equal(menuPrevented, true);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
  assert.deepEqual(done, []);
  await page.keyboard.press('Escape');
  await waitDone();
  assert.deepEqual(done, [null]);
});

test('a picture that cannot be had ends the pick with no colour, and Escape works before it arrives', async () => {
  const broken = {
    'no picture': { ...goodHost(), picker_pixels: () => ({ refuse: 'No picture.' }) },
    'a picture shorter than its size': { ...goodHost(), picker_pixels: () => deflateRawSync(picture().subarray(4)) },
    'bytes that do not inflate': { ...goodHost(), picker_pixels: () => Buffer.from('not deflated') },
    'an empty size': { ...goodHost(), picker_info: () => ({ width: 0, height: 0, scale: 1 }) },
  };
  for (const [name, answers] of Object.entries(broken)) {
    await openPicker(answers);
    await waitDone();
    assert.deepEqual(done, [null], name);
    assert.equal(await page.evaluate(() => document.documentElement.hasAttribute('data-ready')), false, name);
  }

  let release;
  const held = new Promise((resolve) => (release = resolve));
  await openPicker({ ...goodHost(), picker_info: () => held.then(() => ({ width: WIDTH, height: HEIGHT, scale: 1 })) });
  await page.waitForSelector('#picture');
  await page.keyboard.press('Escape');
  await waitDone();
  release();
  assert.deepEqual(done, [null]);
});
