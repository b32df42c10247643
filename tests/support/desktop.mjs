// The desktop program (the host's test build, WebKitGTK) under Xvfb, used as
// a person uses it: the X server's own pointer and keyboard (xdotool) on the
// main window, with WebDriver only to read what the page shows and holds.
// Needs the host built (build/ by default, or the TAVELUNE_BIN and
// TAVELUNE_TEST_BIN the host tests use); `built` says whether it is.
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from './server.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
export const built = fs.existsSync(process.env.TAVELUNE_BIN) && fs.existsSync(process.env.TAVELUNE_TEST_BIN);
export const host = built ? await import('../../host/tests/integration/support.mjs') : null;

// Hands for a driven page in `session` whose main window is `window`.
export function hands(session, page, window) {
  const xdotool = (...args) => session.run('xdotool', args.map(String));

  // Runs `body` (an async function body) in the page with `args` and
  // `load(path)`, which imports a module of the editor page; answers its value.
  async function run(body, ...args) {
    const result = await page.executeAsync(
      `const done = arguments[arguments.length - 1];
      const args = [...arguments].slice(0, -1);
      const load = (name) => import(new URL(name, document.baseURI).href);
      (async () => { ${body} })().then((value) => done({ value }), (error) => done({ error: String(error) }));`,
      ...args,
    );
    if (result?.error) throw new Error(result.error);
    return result?.value;
  }

  // A point of the first element `selector` names, in the window's
  // coordinates (the web view fills the window), once it is in view.
  async function at(selector, fx = 0.5, fy = 0.5) {
    const box = await page.execute(
      `const node = document.querySelector(arguments[0]);
      if (!node) return null;
      node.scrollIntoView({ block: 'center' });
      const r = node.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };`,
      selector,
    );
    if (!box) throw new Error(`${selector} is not on the page`);
    return [Math.round(box.x + box.width * fx), Math.round(box.y + box.height * fy)];
  }

  async function moveTo([x, y]) {
    await xdotool('mousemove', '--window', window, '--sync', x, y);
  }

  // A click (or a double click with `count` 2) with the X server's pointer;
  // with `label`, on the label of the control `selector` names (which gives
  // a list the focus without opening its pop-up).
  async function click(selector, { count = 1, fx, fy, label = false } = {}) {
    let target = selector;
    if (label) {
      const id = await page.execute('return document.querySelector(arguments[0])?.id ?? null;', selector);
      if (!id) throw new Error(`${selector} has no label`);
      target = `label[for="${id}"]`;
    }
    await moveTo(await at(target, fx, fy));
    await xdotool('click', '--repeat', count, '--delay', 80, 1);
  }

  // Keys pressed in turn, as xdotool names them ("Down", "ctrl+b").
  async function keys(...names) {
    await xdotool('windowfocus', '--sync', window);
    await xdotool('key', '--clearmodifiers', '--delay', 40, ...names);
  }

  async function type(text) {
    await xdotool('windowfocus', '--sync', window);
    await xdotool('type', '--delay', 40, text);
  }

  // What `script` (a function body) answers in the page, once it is true.
  const until = (what, script, timeout = 60000, ...args) =>
    host.waitFor(what, () => page.execute(script, ...args), timeout);

  return { xdotool, run, at, moveTo, click, keys, type, until };
}
