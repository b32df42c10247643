// Lists that rebuild the properties panel, chosen from through their real
// pop-ups in the desktop host under Xvfb: the keyboard opens the pop-up of
// the focused list, moves to the next choice and takes it, as a person does.
// WebKitGTK ends the editor's web process when a list leaves the document
// while its pop-up's choice is delivered; after fifty choices the page
// must still be the same document in the same web process. Needs the host
// built (build/ by default, or the TAVELUNE_BIN and TAVELUNE_TEST_BIN the
// host tests use).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';
import { linksProject } from '../fixtures/editor/links.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
const built = fs.existsSync(process.env.TAVELUNE_BIN) && fs.existsSync(process.env.TAVELUNE_TEST_BIN);
const { startSession, waitFor, isRunning, webProcessesOf } = built
  ? await import('../../host/tests/integration/support.mjs')
  : {};

// The lists, each shown by selecting what it belongs to: link kinds (with
// "A WhatsApp chat"), the page and section pickers of a link, a text's own
// font and its style.
const LISTS = [
  { kind: 'element', id: 'el-img', field: 'linkkind' },
  { kind: 'element', id: 'el-btn', field: 'linkpage' },
  { kind: 'element', id: 'el-btn', field: 'linkvalue' },
  { kind: 'element', id: 'el-plain', field: 'font' },
  { kind: 'element', id: 'el-plain', field: 'variant' },
];
const ROUNDS = 10;

function project() {
  const p = linksProject();
  p.site.pages[0].sections[1].rows[0].elements[0].props.link = 'page:about';
  p.site.settings.nav = { enabled: true, sticky: true };
  return p;
}

test(
  'choices through the lists’ own pop-ups leave the editor’s web process running',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession();
    const xdotool = (...args) => session.run('xdotool', args.map(String));
    try {
      const page = await session.drive();
      const main = await session.mainWindow();
      const run = async (body, ...args) => {
        const result = await page.executeAsync(
          `const done = arguments[arguments.length - 1];
          const args = [...arguments].slice(0, -1);
          const load = (name) => import(new URL(name, document.baseURI).href);
          (async () => { ${body} })().then((value) => done({ value }), (error) => done({ error: String(error) }));`,
          ...args,
        );
        if (result.error) throw new Error(result.error);
        return result.value;
      };
      await run(
        `while (document.documentElement.dataset.startup !== 'done') await new Promise((r) => setTimeout(r, 50));
        (await load('start/start-page.js')).hideStartScreen();
        await window.Tavelune.openFile({ name: 'Harbour.tavelune', text: args[0] });
        (await load('editor/panel/panel-state.js')).panelState.open.fonts = true;
        window.__sameDocument = true;`,
        JSON.stringify(project()),
      );
      const [web] = webProcessesOf(page.hostPid);
      assert.ok(web, 'the host has a web process');
      await xdotool('windowfocus', '--sync', main);
      const shownWindows = async () =>
        (await session.run('xdotool', ['search', '--onlyvisible', '--class', ''])).split('\n');
      const closedWindows = (await shownWindows()).length;

      // Shows the list's panel and gives the list the focus; answers its
      // value, its place among its options and their count.
      const focusList = ({ kind, id, field }) =>
        run(
          `const [kind, id, field] = args;
          const { editor } = await load('editor/state.js');
          const want = JSON.stringify(kind ? { kind, id } : null);
          const now = JSON.stringify(editor.selection && { kind: editor.selection.kind, id: editor.selection.id });
          if (now !== want) (await load('editor/canvas/selection.js')).select(kind, id);
          await new Promise((r) => setTimeout(r));
          const list = document.querySelector('#propBody select[data-field="' + field + '"]');
          list.scrollIntoView({ block: 'center' });
          list.focus();
          return { value: list.value, index: list.selectedIndex, count: list.options.length };`,
          kind,
          id,
          field,
        );
      const listState = (field) =>
        run(
          `await new Promise((r) => setTimeout(r));
          const list = document.querySelector('#propBody select[data-field="' + args[0] + '"]');
          return { value: list?.value, index: list?.selectedIndex, count: list?.options.length,
            focused: document.activeElement === list };`,
          field,
        );
      const popupShown = async () => (await shownWindows()).length > closedWindows;

      // Each list in turn, ROUNDS choices in a row: the rebuilt panel gives
      // the focus back to the list, so the keyboard goes on with it.
      const made = [];
      for (const list of LISTS) {
        let state = await focusList(list);
        for (let round = 0; round < ROUNDS; round++) {
          const key = state.index < state.count - 1 ? 'Down' : 'Up';
          // A busy machine may drop the key that opens the pop-up: ask again.
          await waitFor(
            `the pop-up of ${list.field}`,
            async () => {
              await xdotool('key', 'space');
              return waitFor('the pop-up', popupShown, 5000).catch(() => false);
            },
            60000,
          );
          await xdotool('key', key, 'Return');
          const before = state.value;
          state = await waitFor(`the choice in ${list.field} to be worked through`, async () => {
            const now = await listState(list.field);
            return now.value !== before && now.focused && !(await popupShown()) && now;
          });
          made.push(`${list.field}=${state.value}`);
        }
      }
      assert.equal(made.length, ROUNDS * LISTS.length);
      assert.ok(made.includes('linkkind=whatsapp'), 'A WhatsApp chat was chosen');
      // The same document in the same web process: nothing ended or reloaded.
      assert.equal(await page.execute('return window.__sameDocument === true && location.search'), '');
      assert.ok(isRunning(web));
      assert.deepEqual(webProcessesOf(page.hostPid), [web]);
    } finally {
      await session.close();
    }
  },
);
