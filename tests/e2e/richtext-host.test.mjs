// Editing words on the canvas in the real desktop host (WebKitGTK), whose
// editing commands write other markup than Chromium's: typing, bold, a list
// and a colour through the web view's own input, then Save through the
// system's dialog, and the stored text read back from the file. Needs the
// host built (build/ by default, or TAVELUNE_BIN and TAVELUNE_TEST_BIN).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';
import { wordsProject } from '../fixtures/editor/projects.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
const built = fs.existsSync(process.env.TAVELUNE_BIN) && fs.existsSync(process.env.TAVELUNE_TEST_BIN);
const { startSession, waitFor } = built ? await import('../../host/tests/integration/support.mjs') : {};

const SHIFT = '\uE008';
const ARROW_LEFT = '\uE012';
const ARROW_RIGHT = '\uE014';
const HOME = '\uE011';
const ESCAPE = '\uE00C';

const keys = (...presses) => ({
  type: 'key',
  id: 'keyboard',
  actions: presses.flatMap((key) => [
    { type: 'keyDown', value: key },
    { type: 'keyUp', value: key },
  ]),
});

// Shift held while `count` presses of `key`.
const withShift = (key, count) => ({
  type: 'key',
  id: 'keyboard',
  actions: [
    { type: 'keyDown', value: SHIFT },
    ...Array.from({ length: count }, () => [
      { type: 'keyDown', value: key },
      { type: 'keyUp', value: key },
    ]).flat(),
    { type: 'keyUp', value: SHIFT },
  ],
});

const clicks = (spot, count = 1) => ({
  type: 'pointer',
  id: 'mouse',
  parameters: { pointerType: 'mouse' },
  actions: [
    { type: 'pointerMove', origin: 'viewport', x: Math.round(spot.x), y: Math.round(spot.y) },
    ...Array.from({ length: count }, () => [
      { type: 'pointerDown', button: 0 },
      { type: 'pointerUp', button: 0 },
    ]).flat(),
  ],
});

// The middle of the first element `selector` names, in the viewport.
async function middleOf(page, selector) {
  const spot = await page.execute(
    `const node = document.querySelector(arguments[0]);
     if (!node) return null;
     node.scrollIntoView({ block: 'center' });
     const box = node.getBoundingClientRect();
     return { x: box.x + box.width / 2, y: box.y + box.height / 2 };`,
    selector,
  );
  assert.ok(spot, `${selector} is on the page`);
  return spot;
}

const storedWords = (page) =>
  page.executeAsync(`
    const done = arguments[arguments.length - 1];
    import(new URL('editor/state.js', document.baseURI).href).then(({ editor }) => {
      const row = editor.project.site.pages[0].sections[0].rows.find((r) => r.id === 'row-p');
      done(row.elements[0].props.text);
    });`);

test(
  'typing, bold, a list and a colour on the canvas in WebKitGTK are stored as the subset and saved',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession();
    try {
      const page = await session.drive();
      await waitFor('the main window', () => session.visibleWindows('Tavelune'), 60000);
      await waitFor('the editor', () => page.execute('return Boolean(window.Tavelune);'), 30000);
      await page.execute(
        'return Promise.resolve(window.Tavelune.openFile({ name: "Bakery.tavelune", text: arguments[0] })).then(() => true);',
        JSON.stringify(wordsProject()),
      );
      await waitFor('the canvas', () =>
        page.execute(`return !!document.querySelector('#canvas [data-el-id="el-plain"] p');`),
      );

      // A click selects the text; the edit starts through the double click's
      // action, since WebDriver's two clicks may come further apart than a
      // double click on a busy machine (the browser tests drive the double
      // click itself).
      await page.perform([clicks(await middleOf(page, '#canvas [data-el-id="el-plain"] p'))]);
      await waitFor('the Words box', () => page.execute(`return !!document.querySelector('#propBody .richBox');`));
      await page.executeAsync(`
        const done = arguments[arguments.length - 1];
        import(new URL('editor/actions.js', document.baseURI).href).then(({ runAction }) => {
          const box = document.querySelector('#canvas [data-el-id="el-plain"]');
          done(runAction('editText', { elementId: 'el-plain', box }));
        });`);
      await waitFor('the inline edit', () => page.execute('return document.activeElement.isContentEditable === true;'));
      await page.perform([keys(...' and rye bread')]);
      await waitFor('the typed words', async () => (await storedWords(page)) === 'Plain words here and rye bread');

      // "rye bread" bold, then the whole text a bulleted list.
      await page.perform([withShift(ARROW_LEFT, 'rye bread'.length)]);
      await page.perform([clicks(await middleOf(page, '#propBody [data-rich="bold"]'))]);
      await waitFor('bold words', async () => /<strong>rye bread<\/strong>$/.test(await storedWords(page)));
      await page.perform([clicks(await middleOf(page, '#propBody [data-rich="bullets"]'))]);
      await waitFor('a list', async () => /^<ul><li>.*<\/li><\/ul>$/.test(await storedWords(page)));

      // "here" in brick red.
      // From the start of the line: the engine's own stops at the edges of the
      // bold words do not count.
      await page.perform([keys(HOME, ...Array('Plain words '.length).fill(ARROW_RIGHT))]);
      await page.perform([withShift(ARROW_RIGHT, 'here'.length)]);
      assert.equal(await page.execute('return String(document.getSelection());'), 'here');
      await page.perform([clicks(await middleOf(page, '#propBody [data-rich="color"]'))]);
      await page.perform([clicks(await middleOf(page, '#propBody .colorPop [data-word-color="#8f3b2d"]'))]);
      const want =
        '<ul><li>Plain words <span style="color:#8f3b2d">here</span> and <strong>rye bread</strong></li></ul>';
      await waitFor('coloured words', async () => (await storedWords(page)) === want);

      await page.perform([keys(ESCAPE)]);
      await waitFor('the end of the edit', () =>
        page.execute("return !document.querySelector('#canvas [contenteditable]');"),
      );

      const file = path.join(session.home, 'Bakery.tavelune');
      await page.execute("document.getElementById('btnSave').click(); return true;");
      const [dialog] = await waitFor('the save dialog', () => session.visibleWindows('^Save$'), 20000);
      await session.run('xdotool', ['windowfocus', '--sync', dialog]);
      await session.run('xdotool', ['key', '--clearmodifiers', 'Return']);
      await waitFor('the saved file', () => fs.existsSync(file), 20000);
      const saved = JSON.parse(fs.readFileSync(file, 'utf8'));
      const row = saved.site.pages[0].sections[0].rows.find((r) => r.id === 'row-p');
      assert.equal(row.elements[0].props.text, want);
    } finally {
      await session.close();
    }
  },
);
