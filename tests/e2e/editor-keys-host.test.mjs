// The editor's own keys and inline editing in the real desktop host
// (WebKitGTK, whose editing commands differ from Chromium's), through real
// key presses: Escape on an edit that changed nothing, Enter twice, Ctrl+B
// and Ctrl+I, Escape with no edit open, Ctrl+N and Ctrl+O with the system's
// dialog. Needs the host built (build/ by default, or TAVELUNE_BIN and
// TAVELUNE_TEST_BIN).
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

const CONTROL = '\uE009';
const SHIFT = '\uE008';
const ARROW_LEFT = '\uE012';
const END = '\uE010';
const ENTER = '\uE007';
const ESCAPE = '\uE00C';

const press = (...presses) => ({
  type: 'key',
  id: 'keyboard',
  actions: presses.flatMap((key) => [
    { type: 'keyDown', value: key },
    { type: 'keyUp', value: key },
  ]),
});

// `modifier` held while `key` is pressed `count` times.
const chord = (modifier, key, count = 1) => ({
  type: 'key',
  id: 'keyboard',
  actions: [
    { type: 'keyDown', value: modifier },
    ...Array.from({ length: count }, () => [
      { type: 'keyDown', value: key },
      { type: 'keyUp', value: key },
    ]).flat(),
    { type: 'keyUp', value: modifier },
  ],
});

const inPage = (page, body, ...args) =>
  page.executeAsync(
    `const done = arguments[arguments.length - 1];
     const args = Array.from(arguments).slice(0, -1);
     Promise.all([import(new URL('editor/state.js', document.baseURI).href), import(new URL('editor/actions.js', document.baseURI).href)])
       .then(([state, actions]) => (${body})(state.editor, actions, ...args))
       .then(done, (error) => done('failed: ' + error));`,
    ...args,
  );

const textOf = (page, id) =>
  inPage(
    page,
    `(editor, actions, id) => {
       for (const section of editor.project.site.pages[0].sections)
         for (const row of section.rows) for (const element of row.elements) if (element.id === id) return element.props.text ?? null;
       return 'missing';
     }`,
    id,
  );

// Starts the inline edit of a text through the double click's action (a
// WebDriver double click may come apart on a busy machine; the browser tests
// drive the double click itself).
async function startEdit(page, id) {
  await page.executeAsync(
    `const done = arguments[arguments.length - 1];
     const id = arguments[0];
     Promise.all([
       import(new URL('editor/canvas/selection.js', document.baseURI).href),
       import(new URL('editor/actions.js', document.baseURI).href),
     ]).then(([{ select }, { runAction }]) => {
       select('element', id);
       const box = document.querySelector('#canvas [data-el-id="' + id + '"]');
       done(runAction('editText', { elementId: id, box }));
     });`,
    id,
  );
  await waitFor('the inline edit', () => page.execute('return document.activeElement.isContentEditable === true;'));
}

test(
  'inline editing and the editor keys in the desktop program',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession();
    try {
      const page = await session.drive();
      await waitFor('the main window', () => session.visibleWindows('Tavelune'), 60000);
      await waitFor('the editor', () => page.execute('return Boolean(window.Tavelune);'), 30000);
      const project = wordsProject();
      const rows = project.site.pages[0].sections[0].rows;
      rows[0].elements[0].props.text = 'Menu<ul><li>Bread</li><li>Rolls</li></ul>';
      rows[2].elements[0].props.text = 'Plain <b>words</b> here';
      await page.execute(
        'return Promise.resolve(window.Tavelune.openFile({ name: "Bakery.tavelune", text: arguments[0] })).then(() => true);',
        JSON.stringify(project),
      );
      await waitFor('the canvas', () =>
        page.execute(`return !!document.querySelector('#canvas [data-el-id="el-plain"] p');`),
      );
      const dirty = () => inPage(page, '(editor) => editor.dirty');

      // Escape with nothing typed: the stored words stay as they were.
      for (const id of ['el-head', 'el-plain']) {
        await startEdit(page, id);
        await page.perform([press(ESCAPE)]);
        await waitFor('the end of the edit', () =>
          page.execute("return !document.querySelector('#canvas [contenteditable]');"),
        );
      }
      assert.equal(await textOf(page, 'el-head'), 'Menu<ul><li>Bread</li><li>Rolls</li></ul>');
      assert.equal(await textOf(page, 'el-plain'), 'Plain <b>words</b> here');
      assert.equal(await dirty(), false, 'no unsaved change');

      // Enter twice leaves one empty line.
      await startEdit(page, 'el-plain');
      await page.perform([press(END, ENTER, ENTER, ...'more')]);
      await waitFor('the typed words', async () => /more$/.test(await textOf(page, 'el-plain')));
      assert.equal(await textOf(page, 'el-plain'), 'Plain <strong>words</strong> here<br><br>more');

      // Ctrl+B and Ctrl+I on the selected word.
      await page.perform([chord(SHIFT, ARROW_LEFT, 'more'.length)]);
      await page.perform([chord(CONTROL, 'b')]);
      await waitFor('bold words', async () => /<strong>more<\/strong>$/.test(await textOf(page, 'el-plain')));
      await page.perform([chord(CONTROL, 'i')]);
      await waitFor('italic words', async () =>
        /<em>more<\/em><\/strong>$|<em><strong>more/.test(await textOf(page, 'el-plain')),
      );
      await page.perform([chord(CONTROL, 'u')]);
      assert.match(await textOf(page, 'el-plain'), /^Plain <strong>words<\/strong> here<br><br>(?!.*<u>)/);

      // Escape finishes the edit; the next one shows the website's settings.
      await page.perform([press(ESCAPE)]);
      await waitFor('the end of the edit', () =>
        page.execute("return !document.querySelector('#canvas [contenteditable]');"),
      );
      assert.equal(await page.execute("return document.getElementById('propTitle').textContent;"), 'Text');
      await page.perform([press(ESCAPE)]);
      await waitFor('the website settings', () =>
        page.execute("return document.getElementById('propTitle').textContent === 'Your website';"),
      );

      // Ctrl+N: the start screen; its Escape keeps the page.
      await page.perform([chord(CONTROL, 'n')]);
      await waitFor('the start screen', () =>
        page.execute("const o = document.getElementById('galleryOverlay'); return Boolean(o && !o.hidden);"),
      );
      await page.perform([press(ESCAPE)]);
      await waitFor('the start screen to close', () =>
        page.execute("return document.getElementById('galleryOverlay').hidden;"),
      );

      // Ctrl+O: the system's Open dialog, after the question about the unsaved words.
      const other = wordsProject();
      other.site.settings.siteName = 'Opened by key';
      const file = path.join(session.home, 'Other.tavelune');
      fs.writeFileSync(file, JSON.stringify(other));
      await inPage(page, '(editor) => { editor.dirty = false; return true; }');
      await page.perform([chord(CONTROL, 'o')]);
      await session.answerDialog('Open', file);
      await waitFor('the opened project', () =>
        inPage(page, "(editor) => editor.project.site.settings.siteName === 'Opened by key'"),
      );
    } finally {
      await session.close();
    }
  },
);
