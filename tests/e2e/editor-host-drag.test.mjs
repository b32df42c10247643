// Drag and drop and the column resize in the desktop host's WebKitGTK, with
// the X server's own pointer (xdotool) under Xvfb: WebKitGTK turns it into
// GTK's drag and drop, whose events differ from Chromium's. Needs the host
// built (build/ by default, or the TAVELUNE_BIN and TAVELUNE_TEST_BIN the host
// tests use).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';
import { describe, layout } from '../fixtures/model/layout.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
const built = fs.existsSync(process.env.TAVELUNE_BIN) && fs.existsSync(process.env.TAVELUNE_TEST_BIN);
const { startSession, waitFor } = built ? await import('../../host/tests/integration/support.mjs') : {};

test(
  'in the desktop host a palette item dragged onto the page lands beside an element, and a resize handle changes a width',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession();
    try {
      const file = path.join(session.home, 'Drag.tavelune');
      fs.writeFileSync(file, JSON.stringify(layout('s: one6 two6 | three12')));
      const page = await session.drive([file]);
      const [window] = await waitFor('the main window', () => session.visibleWindows('Tavelune'), 60000);
      await waitFor(
        'the opened project',
        () => page.execute(`return document.querySelector('#canvas [data-el-id="two"]') !== null;`),
        60000,
      );
      const pageLayout = async () =>
        describe(
          await page.executeAsync(`const done = arguments[arguments.length - 1];
            import(new URL('editor/state.js', document.baseURI).href).then(({ editor }) => done(editor.project));`),
        );
      const dragging = () =>
        page.executeAsync(`const done = arguments[arguments.length - 1];
          import(new URL('editor/state.js', document.baseURI).href).then(({ editor }) => done(editor.dragState !== null));`);
      // A point of a page element, in the window's coordinates.
      const at = async (selector, fx = 0.5, fy = 0.5) => {
        const box = await page.execute(
          `const r = document.querySelector(arguments[0]).getBoundingClientRect();
           return { x: r.x, y: r.y, width: r.width, height: r.height };`,
          selector,
        );
        if (!box) throw new Error(`${selector} is not on the page`);
        return [Math.round(box.x + box.width * fx), Math.round(box.y + box.height * fy)];
      };
      const pointer = (...args) => session.run('xdotool', args);
      const moveTo = async ([x, y]) => {
        await pointer('mousemove', '--window', window, '--sync', String(x), String(y));
      };
      // GTK follows a drag by the pointer's motion: the pointer goes to the
      // point in steps and nudges there until the page shows what is awaited.
      const moveUntil = async (what, [x, y], check) => {
        const [fromX, fromY] = (await pointer('getmouselocation', '--shell'))
          .split('\n')
          .slice(0, 2)
          .map((line) => Number(line.split('=')[1]));
        for (let step = 1; step <= 8; step++) {
          await moveTo([Math.round(fromX + ((x - fromX) * step) / 8), Math.round(fromY + ((y - fromY) * step) / 8)]);
        }
        let nudge = 0;
        await waitFor(
          what,
          async () => {
            await moveTo([x + (nudge++ % 2), y]);
            return check();
          },
          30000,
        );
      };

      // A palette item onto the right side of "two".
      await moveTo(await at('.pal-item[data-palette="text"]'));
      await pointer('mousedown', '1');
      const [sx, sy] = await at('.pal-item[data-palette="text"]');
      for (let step = 1; step <= 6; step++) await moveTo([sx + step * 6, sy + step * 4]);
      await waitFor('the drag with its zones', async () => (await dragging()) && (await at('#canvas .qm-dz')), 20000);
      await moveUntil('the lit side', await at('#canvas [data-el-id="two"]', 0.85), () =>
        page.execute(`return document.querySelector('#canvas [data-el-id="two"].dz-right') !== null;`),
      );
      await pointer('mouseup', '1');
      await waitFor('the drop', async () => !(await dragging()), 20000);
      assert.equal(await pageLayout(), 's: one4 two4 new4 | three12');
      assert.equal(await page.execute(`return document.querySelectorAll('#canvas .qm-dz').length;`), 0);

      // The resize handle of "three", alone in its row, dragged four columns to the left.
      await moveTo(await at('#canvas [data-el-id="three"]'));
      await pointer('click', '1');
      await waitFor('the handle', () =>
        page.execute(`return document.querySelector('#canvas [data-resize]') !== null;`),
      );
      const pitch =
        await page.execute(`const row = document.querySelector('#canvas [data-el-id="three"]').parentElement;
        const s = getComputedStyle(row);
        return (row.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight) + parseFloat(s.columnGap)) / 12;`);
      const [hx, hy] = await at('#canvas [data-resize]');
      await moveTo([hx, hy]);
      await pointer('mousedown', '1');
      for (let step = 1; step <= 8; step++) await moveTo([Math.round(hx - (step * 4 * pitch) / 8), hy]);
      await waitFor('the narrower element', () =>
        page
          .execute(`return document.querySelector('#canvas [data-el-id="three"]').getAttribute('style');`)
          .then((style) => style === 'grid-column:span 8'),
      );
      await pointer('mouseup', '1');
      await waitFor('the kept span', async () => (await pageLayout()) === 's: one4 two4 new4 | three8', 10000);
      assert.equal(await page.execute(`return document.getElementById('status').textContent;`), 'Unsaved changes');
      assert.equal(await page.execute('return String(getSelection());'), '');
    } finally {
      await session.close();
    }
  },
);
