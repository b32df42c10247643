// Steady work in the desktop host's WebKitGTK, with the X server's own
// pointer (xdotool) under Xvfb: nothing moves under the pointer while a drag
// is under way and the first drop lands where it was aimed and is selected;
// "+ Add page" on a site of many pages shows the new name field; the page
// tabs are right after Preview. Needs the host built (build/ by default, or
// the TAVELUNE_BIN and TAVELUNE_TEST_BIN the host tests use).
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

// The home page in the layout notation, then many pages whose rows in the
// page list are taller than the height the list guesses for rows out of view.
function project() {
  const site = layout('s: one6 two6 | box6[kid other] | three12 / t: four12');
  for (let i = 2; i <= 60; i++) {
    site.site.pages.push({
      id: `p${i}`,
      name: `A page called ${i}`,
      description: `Page ${i} of the site, `.repeat(8),
      sections: [{ id: `s${i}`, sectionType: 'custom', rows: [] }],
    });
  }
  return site;
}

const BOXES = `return Object.fromEntries([...document.querySelectorAll(
  '#canvas [data-el-id], #canvas [data-row-id], #canvas [data-section-id]')].map((node) => {
  const r = node.getBoundingClientRect();
  return [node.dataset.elId ?? node.dataset.rowId ?? node.dataset.sectionId,
    [r.x, r.y, r.width, r.height].map((n) => Math.round(n))];
}));`;

// Runs `script` (a function's body) after `count` frames were drawn.
const afterFrames = (count, script) => `const done = arguments[arguments.length - 1];
  const next = (left) => (left === 0 ? done((() => { ${script} })()) : requestAnimationFrame(() => next(left - 1)));
  next(${count});`;

test(
  'in the desktop host nothing moves under the pointer during a drag, the drop lands as aimed, and the page list and tabs keep the current page in view',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession();
    try {
      const file = path.join(session.home, 'Steady.tavelune');
      fs.writeFileSync(file, JSON.stringify(project()));
      const page = await session.drive([file]);
      const [window] = await waitFor('the main window', () => session.visibleWindows('Tavelune'), 60000);
      await waitFor(
        'the opened project',
        () => page.execute(`return document.querySelector('#canvas [data-el-id="two"]') !== null;`),
        60000,
      );
      const editor = (expression) =>
        page.executeAsync(`const done = arguments[arguments.length - 1];
          import(new URL('editor/state.js', document.baseURI).href).then(({ editor }) => done(${expression}));`);
      const at = async (selector, fx = 0.5, fy = 0.5) => {
        const box = await page.execute(
          `const r = document.querySelector(arguments[0]).getBoundingClientRect();
           return { x: r.x, y: r.y, width: r.width, height: r.height };`,
          selector,
        );
        return [Math.round(box.x + box.width * fx), Math.round(box.y + box.height * fy)];
      };
      const pointer = (...args) => session.run('xdotool', args);
      const moveTo = ([x, y]) => pointer('mousemove', '--window', window, '--sync', String(x), String(y));

      // The point between the first two rows, taken before the drag.
      const upper = await at('#canvas [data-row-id="s-r1"]', 0.5, 1);
      const lower = await at('#canvas [data-row-id="s-r2"]', 0.5, 0);
      const aim = [lower[0], Math.round((upper[1] + lower[1]) / 2)];
      const still = await page.execute(BOXES);

      const [sx, sy] = await at('.pal-item[data-palette="text"]');
      await moveTo([sx, sy]);
      await pointer('mousedown', '1');
      for (let step = 1; step <= 6; step++) await moveTo([sx + step * 6, sy + step * 4]);
      await waitFor(
        'the drag with its zones',
        async () =>
          (await editor('editor.dragState !== null')) &&
          page.execute(`return document.querySelector('#canvas .qm-dz') !== null;`),
        20000,
      );
      assert.deepEqual(await page.execute(BOXES), still, "the page's boxes moved when the zones appeared");
      // GTK follows a drag by the pointer's motion: the pointer goes to the
      // aimed point in steps and nudges there until the zone there lights.
      for (let step = 1; step <= 8; step++) {
        await moveTo([Math.round(sx + ((aim[0] - sx) * step) / 8), Math.round(sy + ((aim[1] - sy) * step) / 8)]);
      }
      let nudge = 0;
      await waitFor(
        'the lit zone between the first two rows',
        async () => {
          await moveTo([aim[0] + (nudge++ % 2), aim[1]]);
          return page.execute(`return document.querySelector('#canvas .qm-dz.hot') !== null;`);
        },
        30000,
      );
      await pointer('mouseup', '1');
      await waitFor('the drop', async () => !(await editor('editor.dragState !== null')), 20000);
      assert.equal(
        describe(await editor('editor.project')),
        's: one6 two6 | new12 | box6[kid other] | three12 / t: four12',
      );
      const added = await editor('editor.selection');
      assert.equal(added?.kind, 'element', 'the new text is selected');
      assert.equal(await page.execute(`return document.getElementById('propTitle').textContent;`), 'Text');

      // "+ Add page" from the strip: the Pages group opens at the new page's name.
      await moveTo(await at('#ptAdd'));
      await pointer('click', '1');
      await waitFor('the new page', async () => (await editor('editor.project.site.pages.length')) === 61, 20000);
      const field = await page.executeAsync(
        afterFrames(
          12,
          `const field = document.activeElement;
           const box = field.getBoundingClientRect();
           const view = document.getElementById('propPanel').getBoundingClientRect();
           return { page: field.dataset.pagename ?? null, at: [box.top, box.bottom, view.top, Math.min(view.bottom, innerHeight)] };`,
        ),
      );
      assert.equal(field.page, await editor('editor.currentPageId'));
      const [top, bottom, viewTop, viewBottom] = field.at;
      assert.ok(top >= viewTop - 1 && bottom <= viewBottom + 1, `the new name field is out of view: ${field.at}`);

      // Preview and back: the current (last) tab is in view, the left arrow shows.
      for (const label of ['Back to Editing', 'Preview']) {
        await moveTo(await at('#btnPreview'));
        await pointer('click', '1');
        await waitFor(`the ${label} button`, () =>
          page.execute(`return document.getElementById('btnPreview').textContent;`).then((text) => text === label),
        );
      }
      const strip = await page.executeAsync(
        afterFrames(
          3,
          `const view = document.getElementById('pageTabs').getBoundingClientRect();
           const tab = document.querySelector('#pageTabs [aria-selected="true"]').getBoundingClientRect();
           return { inside: tab.left >= view.left - 1 && tab.right <= view.right + 1,
                    prev: !document.getElementById('ptPrev').classList.contains('off') };`,
        ),
      );
      assert.deepEqual(strip, { inside: true, prev: true });
    } finally {
      await session.close();
    }
  },
);
