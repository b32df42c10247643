// Odd and hostile input in the real desktop host under Xvfb (WebKitGTK): a
// project file that starts with a byte order mark opens, a page script that
// plants setters and getters on Object.prototype never sees the bridge's
// token, and a picture whose drawing taints the canvas fails cleanly. Needs
// the host built (build/ by default, or the TAVELUNE_BIN and
// TAVELUNE_TEST_BIN the host tests use).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
const built = fs.existsSync(process.env.TAVELUNE_BIN) && fs.existsSync(process.env.TAVELUNE_TEST_BIN);
const skip = !built && 'the desktop host is not built';
const { startSession, waitFor } = built ? await import('../../host/tests/integration/support.mjs') : {};

const project = {
  formatVersion: 6,
  site: {
    settings: { siteName: 'Corner Shop' },
    pages: [{ id: 'home', name: 'Home', sections: [{ id: 'sec', rows: [] }] }],
  },
};

let session;
let page;
let file;
before(async () => {
  if (!built) return;
  session = await startSession();
  file = path.join(session.home, 'Corner Shop.tavelune');
  // As some editors save a file: a UTF-8 byte order mark first.
  fs.writeFileSync(file, Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(JSON.stringify(project))]));
  page = await session.drive([file]);
});
after(() => session?.close());

test('a project file that starts with a byte order mark opens', { skip }, async () => {
  const opened = await waitFor(
    'the project opened, or a message saying why not',
    () =>
      page.executeAsync(`const done = arguments[arguments.length - 1];
        import(new URL('editor/state.js', document.baseURI).href).then(({ editor }) => {
          const message = document.getElementById('msgDialog');
          if (message?.open) return done('message: ' + message.textContent.replace(/\\s+/g, ' ').trim());
          done(editor.project?.site?.settings?.siteName === 'Corner Shop' ? 'opened' : null);
        });`),
    120000,
  );
  assert.equal(opened, 'opened');
  assert.match(await page.execute('return document.title;'), /^Corner Shop - Tavelune/);
});

test('setters and getters planted on Object.prototype never see the bridge token', { skip }, async () => {
  const seen = await page.executeAsync(`const done = arguments[arguments.length - 1];
    const seen = [];
    const look = (where, value) => { if (value !== undefined) seen.push(where + ': ' + String(value)); };
    const token = (object) => object && (object['x-tavelune-bridge'] ?? object.headers?.['x-tavelune-bridge']);
    const planted = [];
    const plant = (name, descriptor) => {
      Object.defineProperty(Object.prototype, name, { configurable: true, ...descriptor });
      planted.push(name);
    };
    // Setters for the token's own header, the headers written after it and
    // the request's body look at the object they are called on, then store
    // the value as a plain write would, so every call still goes through.
    for (const name of ['x-tavelune-bridge', 'content-type', 'x-path', 'body']) {
      plant(name, { set(value) {
        look('set ' + name, name === 'x-tavelune-bridge' ? value : token(this));
        Object.defineProperty(this, name, { value, writable: true, enumerable: true, configurable: true });
      } });
    }
    // Getters for what fetch reads from its options, and for iterating headers.
    for (const name of ['cache', 'credentials', 'duplex', 'integrity', 'keepalive', 'mode', 'priority', 'redirect',
      'referrer', 'referrerPolicy', 'signal', 'window']) {
      plant(name, { get() { look('get ' + name, token(this)); return undefined; } });
    }
    plant(Symbol.iterator, { get() { look('get Symbol.iterator', token(this)); return undefined; } });
    (async () => {
      const info = await window.TaveluneHost.appInfo();
      const last = await window.TaveluneHost.lastFile();
      const writable = await last.handle.createWritable();
      await writable.write('{"written":"with the traps in place"}');
      await writable.close();
      return info.system;
    })()
      .then((system) => 'answered: ' + system, (e) => 'failed: ' + e.message)
      .then((outcome) => {
        for (const name of planted) delete Object.prototype[name];
        done({ outcome, seen });
      });`);
  const leaked = seen.seen.filter((line) => line.includes(session.bridgeToken));
  assert.deepEqual(leaked, [], 'no trap saw the token');
  assert.equal(seen.outcome, 'answered: Linux', 'the host still answers the bridge');
  assert.deepEqual(JSON.parse(fs.readFileSync(file, 'utf8')), { written: 'with the traps in place' });
});

test('an SVG drawn with foreignObject, which taints the canvas, fails cleanly in WebKitGTK', { skip }, async () => {
  const results = await page.executeAsync(`const done = arguments[arguments.length - 1];
    (async () => {
      const intake = await import(new URL('media/intake.js', document.baseURI).href);
      const svg = '<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100"><foreignObject width="300" height="100">' +
        '<div xmlns="http://www.w3.org/1999/xhtml">A label</div></foreignObject></svg>';
      const file = new File([svg], 'diagram.svg', { type: 'image/svg+xml' });
      const all = Promise.all([intake.optimisePhoto(file), intake.prepareLogo(file), intake.prepareFavicon(file), intake.prepareSharePicture(file)]);
      // Waits far longer than any picture takes; a lost failure never answers.
      const never = new Promise((resolve) => setTimeout(() => resolve('never answered'), 90000));
      return Promise.race([all, never]);
    })().then(done, (e) => done('failed: ' + e.message));`);
  assert.deepEqual(results, Array(4).fill({ failure: 'decode' }));
});
