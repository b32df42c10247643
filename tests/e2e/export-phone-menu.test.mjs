// The phone menu of an exported site, opened while scrolled down at phone
// width (390), covers the page without moving it: in Chromium, and in
// WebKitGTK, the engine of the desktop program (which, unlike Chromium, does
// not hold the page in place when something above it grows). WebKit runs in
// the WebKitGTK browser of the system's WebKit package, driven by
// WebKitWebDriver in a virtual display.
import '../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { openBrowser } from '../support/browser.mjs';
import { writeFileSet } from '../support/lighthouse.mjs';
import { repoRoot, startServer } from '../support/server.mjs';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';
import { exportFileSet } from '../../page/export/fileset.js';

const PHONE = { width: 390, height: 800 };
const SCROLLED = 1200;
const MINI_BROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// The address each menu button leads to.
const MENU_HASH = { '.qm-menu-open': '#menu', '.qm-menu-close': '#menu-closed' };
const hasWebKit = fs.existsSync(MINI_BROWSER) && fs.existsSync('/usr/bin/WebKitWebDriver');

// A template site (its bar sticks to the top and has the phone menu), and a
// page that shows it in a frame of phone width for a browser whose window
// cannot be made that narrow.
async function exportedSite() {
  const project = buildTemplateProject(TEMPLATES[0]);
  project.site.settings.siteName = 'Café Luna';
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'export-phone-menu-'));
  const entries = await exportFileSet(project, false);
  assert.match(entries[0].data, /<header class="qm-nav sticky[^"]*has-menu-btn/);
  writeFileSet(root, entries);
  fs.writeFileSync(
    path.join(root, 'phone.html'),
    `<!DOCTYPE html><html><body style="margin:0"><iframe id="phone" src="index.html" ` +
      `style="width:${PHONE.width}px;height:${PHONE.height}px;border:0"></iframe></body></html>`,
  );
  const served = await startServer(root);
  return {
    address: served.address,
    close: async () => {
      await served.close();
      fs.rmSync(root, { recursive: true, force: true });
    },
  };
}

// Run in the page: where the words at the middle of the screen are, how far
// the page is scrolled, and whether the open list shows, as the bar's own
// words cover whatever lies under them.
function whereThingsAre() {
  const middle = innerHeight / 2;
  const list = document.querySelector('.qm-nav-links');
  const box = list.getBoundingClientRect();
  const probe = document.elementFromPoint(innerWidth / 2, box.bottom - 5);
  const marker = document.querySelector('[data-probe]') || document.elementFromPoint(innerWidth / 2, middle);
  marker.setAttribute('data-probe', '');
  return {
    scrollY: Math.round(scrollY),
    markerTop: Math.round(marker.getBoundingClientRect().top),
    listShown: getComputedStyle(list).display !== 'none' && box.height > 0,
    listOnTop: Boolean(probe && list.contains(probe)),
    listTop: Math.round(box.top),
    barBottom: Math.round(document.querySelector('.qm-nav').getBoundingClientRect().bottom),
  };
}

// Scrolled down, opens and closes the menu with `click(selector)`, reading
// the page with `read()` before, while open and after.
async function openAndClose({ scroll, click, read }) {
  await scroll(SCROLLED);
  const before = await read();
  assert.equal(before.scrollY, SCROLLED, 'the page scrolls down that far');
  assert.equal(before.listShown, false);
  await click('.qm-menu-open');
  const open = await read();
  await click('.qm-menu-close');
  const closed = await read();
  return { before, open, closed };
}

function assertUnmoved({ before, open, closed }, engine) {
  assert.equal(open.listShown, true, `${engine}: the menu opens`);
  assert.deepEqual(
    [open.scrollY, open.markerTop],
    [before.scrollY, before.markerTop],
    `${engine}: the page stays where it was while the menu is open`,
  );
  assert.equal(open.listOnTop, true, `${engine}: the open list covers the page`);
  assert.ok(Math.abs(open.listTop - open.barBottom) <= 1, `${engine}: the list hangs from the bar`);
  assert.equal(closed.listShown, false, `${engine}: the menu closes`);
  assert.deepEqual([closed.scrollY, closed.markerTop], [before.scrollY, before.markerTop], `${engine}: and after`);
}

test('Chromium: the phone menu opened while scrolled down covers the page without moving it', async () => {
  const site = await exportedSite();
  const b = await openBrowser(PHONE);
  try {
    await b.page.goto(`${site.address}/index.html`, { waitUntil: 'load' });
    const result = await openAndClose({
      scroll: (y) => b.page.evaluate((to) => window.scrollTo({ top: to, behavior: 'instant' }), y),
      click: async (selector) => {
        await b.page.click(selector);
        await b.page.waitForFunction((wanted) => location.hash === wanted, MENU_HASH[selector]);
      },
      read: () => b.page.evaluate(whereThingsAre),
    });
    assertUnmoved(result, 'Chromium');
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
    await site.close();
  }
});

test(
  'WebKitGTK: the phone menu opened while scrolled down covers the page without moving it',
  { skip: !hasWebKit && "the system's WebKitGTK browser or its WebDriver is missing" },
  async () => {
    // The desktop session of the host's tests (display, bus, home); its
    // programs are not started here, so their paths need only be named.
    const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
    process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
    process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
    const { startSession, waitFor } = await import('../../host/tests/integration/support.mjs');
    const site = await exportedSite();
    const session = await startSession();
    try {
      const web = await webKitDriver(session, waitFor);
      await web.post('url', { url: `${site.address}/phone.html` });
      const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
      const inFrame = async () => {
        await web.post('frame', { id: null });
        const frame = await web.post('element', { using: 'css selector', value: '#phone' });
        await web.post('frame', { id: frame });
      };
      await waitFor('the site in its phone-wide frame', async () => {
        await inFrame().catch(() => null);
        const state = await web.execute('return [document.readyState, innerWidth]').catch(() => null);
        return state && state[0] === 'complete' && state[1] === PHONE.width;
      });
      const result = await openAndClose({
        scroll: (y) => web.execute('window.scrollTo({ top: arguments[0], behavior: "instant" }); return true;', y),
        click: async (selector) => {
          const button = await web.post('element', { using: 'css selector', value: selector });
          await web.post(`element/${button[ELEMENT]}/click`);
          const wanted = MENU_HASH[selector];
          await waitFor(
            `the address to end in ${wanted}`,
            async () => (await web.execute('return location.hash')) === wanted,
          );
        },
        read: () => web.execute(`return (${whereThingsAre.toString()})()`),
      });
      assertUnmoved(result, 'WebKitGTK');
    } finally {
      await session.close();
      await site.close();
    }
  },
);

// The system's WebKitGTK browser in `session`, driven by WebKitWebDriver:
// `post(path, body)` sends a command of the WebDriver session and answers
// its value; `execute(script, ...args)` runs a script in the current frame.
async function webKitDriver(session, waitFor) {
  const port = await freePort();
  session.launch([`--port=${port}`], { bin: 'WebKitWebDriver' });
  const base = `http://127.0.0.1:${port}`;
  await waitFor(
    'the WebDriver',
    () =>
      fetch(`${base}/status`).then(
        (r) => r.ok,
        () => false,
      ),
    30000,
  );
  const send = async (address, body) => {
    const response = await fetch(address, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${address}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  const created = await send(`${base}/session`, {
    capabilities: {
      alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINI_BROWSER, args: ['--automation'] } },
    },
  });
  const post = (where, body = {}) => send(`${base}/session/${created.sessionId}/${where}`, body);
  return { post, execute: (script, ...args) => post('execute/sync', { script, args }) };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}
