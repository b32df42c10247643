// "Pick from screen" in the real desktop host (WebKitGTK under Xvfb with a
// window manager): the button of a text's Color swatch row runs the screen
// pipette, a click on a window of a known colour stores that colour as one
// undo step and redraws the canvas, and Escape changes nothing. Needs the
// host and its test tools built (build/ by default, or TAVELUNE_BIN,
// TAVELUNE_TEST_BIN, TAVELUNE_WINDOW_COLOUR and TAVELUNE_COLOUR_WINDOW).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';
import { selectionProject } from '../fixtures/editor/projects.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
process.env.TAVELUNE_WINDOW_COLOUR ||= path.join(buildDir, 'window_colour');
const colourWindowBin = process.env.TAVELUNE_COLOUR_WINDOW || path.join(buildDir, 'colour_window');
const built = [
  process.env.TAVELUNE_BIN,
  process.env.TAVELUNE_TEST_BIN,
  process.env.TAVELUNE_WINDOW_COLOUR,
  colourWindowBin,
].every((f) => fs.existsSync(f));
const { startSession, waitFor } = built ? await import('../../host/tests/integration/support.mjs') : {};

const PIPETTE = '^Tavelune pipette$';
const PICKED = '#12ab34';
const PICKED_RGB = 'rgb(18, 171, 52)';
const swatch = { x: 200, y: 150, width: 160, height: 80 };

// The stored colour of the text el-t, its colour on the canvas and the undo count.
const textState = (page) =>
  page.executeAsync(`
    const done = arguments[arguments.length - 1];
    import(new URL('editor/state.js', document.baseURI).href).then(({ editor }) => {
      const found = editor.project.site.pages[0].sections.flatMap((s) => s.rows).flatMap((r) => r.elements)
        .find((e) => e.id === 'el-t');
      const node = document.querySelector('#canvas [data-el-id="el-t"] p');
      done({ stored: found.props.color ?? '', canvas: getComputedStyle(node).color, undo: editor.history.undo.length });
    });`);

const clickInPage = (page, selector) =>
  page.execute(
    `const node = document.querySelector(arguments[0]);
     if (!node) return false;
     node.scrollIntoView({ block: 'center' });
     node.click();
     return true;`,
    selector,
  );

test(
  'Pick from screen stores the clicked colour as one undo step; Escape changes nothing',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession({ windowManager: true });
    const xdotool = (...args) => session.run('xdotool', args.map(String));
    try {
      const page = await session.drive();
      await waitFor('the main window', () => session.visibleWindows('Tavelune'), 120000);
      await waitFor('the editor', () => page.execute('return Boolean(window.Tavelune);'), 60000);
      await page.execute(
        'return Promise.resolve(window.Tavelune.openFile({ name: "Shop.tavelune", text: arguments[0] })).then(() => true);',
        JSON.stringify(selectionProject()),
      );
      await waitFor('the text on the canvas', () => clickInPage(page, '#canvas [data-el-id="el-t"]'));
      const button = '#propBody [data-swatches="textcolor"] .sw-pick';
      await waitFor('the Pick from screen button', () =>
        page.execute('return document.querySelector(arguments[0])?.textContent === "Pick from screen";', button),
      );
      const before = await textState(page);

      const shown = session.launch(
        [swatch.x, swatch.y, swatch.width, swatch.height, PICKED.slice(1), PICKED.slice(1)].map(String),
        { bin: colourWindowBin },
      );
      const [x, y] = (await waitFor('the swatch window', () => /^(\d+) (\d+)$/m.exec(shown.output)))
        .slice(1)
        .map(Number);
      const [swatchId] = await session.visibleWindows('^Colour swatch$');
      await waitFor(
        'the swatch to be painted',
        async () => (await session.windowColour(swatchId, { x: 10, y: 10 })) === PICKED,
      );

      // Starts a pick with the button and waits for the pipette to have the keyboard.
      const startPick = async () => {
        // Undo may leave nothing selected: the text is selected again.
        if (!(await clickInPage(page, button))) {
          await clickInPage(page, '#canvas [data-el-id="el-t"]');
          await waitFor('the Pick from screen button', () => clickInPage(page, button));
        }
        const [id] = await waitFor('the pipette window', () => session.visibleWindows(PIPETTE), 60000);
        await waitFor('the pipette to have the keyboard', async () => (await xdotool('getwindowfocus')) === id);
      };
      const pipetteGone = () =>
        waitFor('the pipette window to go', async () => (await session.allWindows(PIPETTE)).length === 0, 30000);

      await startPick();
      await xdotool('mousemove', '--sync', x + 40, y + 40, 'click', 1);
      await pipetteGone();
      const picked = await waitFor('the picked colour to be stored', async () => {
        const now = await textState(page);
        return now.stored === PICKED && now;
      });
      assert.deepEqual(picked, { stored: PICKED, canvas: PICKED_RGB, undo: before.undo + 1 });
      assert.equal(
        await page.execute(
          `return document.querySelector('${button}').parentNode.querySelector('.sw-custom').getAttribute('aria-pressed');`,
        ),
        'true',
        'the custom swatch shows the picked colour',
      );

      await clickInPage(page, '#btnUndo');
      await waitFor('the old colour back', async () => (await textState(page)).stored === before.stored);
      assert.deepEqual(await textState(page), before, 'one undo step brings the old colour back');

      await startPick();
      await xdotool('key', 'Escape');
      await pipetteGone();
      assert.deepEqual(await textState(page), before, 'a cancelled pick changes nothing');
    } finally {
      await session.close();
    }
  },
);
