// The site's heading and body font lists in the desktop program (WebKitGTK
// under Xvfb), chosen from with the X server's own pointer and keyboard:
// each option is drawn in its own font there too, a click and the keys
// (Down, End, typed letters, Enter, Space, Escape) take a font or leave it,
// each choice is one undo step and the focus comes back to the list's
// button, and the editor's web process runs on throughout.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { built, host, hands } from '../support/desktop.mjs';
import { selectionProject } from '../fixtures/editor/projects.mjs';
import { FONTS } from '../../page/model/options.js';
import { FONT_CATALOGUE } from '../../page/render/font-catalogue.js';

test(
  'in the desktop program the font lists draw each font in itself and take fonts by mouse and keyboard',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await host.startSession();
    try {
      const page = await session.drive();
      const window = await session.mainWindow();
      const { run, click, keys, type, until } = hands(session, page, window);
      await run(
        `while (document.documentElement.dataset.startup !== 'done') await new Promise((r) => setTimeout(r, 50));
        (await load('start/start-page.js')).hideStartScreen();
        await window.Tavelune.openFile({ name: 'Fonts.tavelune', text: args[0] });
        (await load('editor/panel/panel-state.js')).panelState.open.fonts = true;
        (await load('editor/canvas/selection.js')).select(null, null);
        window.__sameDocument = true;`,
        JSON.stringify(selectionProject()),
      );
      const [web] = host.webProcessesOf(page.hostPid);
      assert.ok(web, 'the host has a web process');
      const state = () =>
        run(
          `const { editor } = await load('editor/state.js');
          const list = (field) => document.querySelector('#propBody [data-field="' + field + '"] + [role="listbox"]');
          return { fonts: editor.project.site.settings.fonts ?? null, steps: editor.history.undo.length,
            focus: document.activeElement?.dataset.field ?? document.activeElement?.getAttribute('role') ?? '',
            open: ['headfont', 'bodyfont'].filter((field) => list(field) && !list(field).hidden) };`,
        );
      // Waits for the state `check` accepts; a time-out names the state last seen.
      const settled = async (what, check) => {
        let last = null;
        return host
          .waitFor(what, async () => {
            last = await state();
            return check(last) && last;
          })
          .catch((error) => {
            throw new Error(`${error.message}; last seen: ${JSON.stringify(last)}`);
          });
      };

      // By mouse: the button opens the list, and each font is drawn in itself.
      await click('#propBody [data-field="headfont"]');
      await settled('the open heading list', (s) => s.open.includes('headfont') && s.focus === 'listbox');
      const drawn = await run(
        `const options = document.querySelectorAll('#propBody [data-field="headfont"] + [role="listbox"] [role="option"]');
        // Laid out, the list's text asks for its faces; they are ready once loaded.
        void options[0].parentNode.offsetHeight;
        await document.fonts.ready;
        return [...options].map((o) => {
          const family = getComputedStyle(o).fontFamily;
          const first = family.split(',')[0].trim().replace(/"/g, '');
          const face = [...document.fonts].find((f) => f.family.replace(/"/g, '') === first && f.style === 'normal');
          return [o.dataset.value, first, face?.status ?? 'system'];
        });`,
      );
      assert.deepEqual(
        drawn,
        FONTS.map((font) => {
          const family = FONT_CATALOGUE.find((f) => f.id === font.id).family;
          return [font.id, family || 'Georgia', family ? 'loaded' : 'system'];
        }),
      );
      await click('#propBody [data-field="headfont"] + [role="listbox"] [data-value="newsreader"]');
      let now = await settled('the clicked font', (s) => s.fonts?.heading === 'newsreader' && s.focus === 'headfont');
      assert.deepEqual(now, {
        fonts: { heading: 'newsreader', body: 'georgia' },
        steps: 1,
        focus: 'headfont',
        open: [],
      });

      // By keyboard: Down opens at the font in use, End goes to the last, Enter takes it.
      await keys('Down');
      await settled('the list opened by Down', (s) => s.open.includes('headfont') && s.focus === 'listbox');
      await keys('End', 'Return');
      now = await settled('the last font', (s) => s.fonts?.heading === 'cinzel' && s.focus === 'headfont');
      assert.deepEqual(now, { fonts: { heading: 'cinzel', body: 'georgia' }, steps: 2, focus: 'headfont', open: [] });

      // Escape after a move changes nothing.
      await keys('Down', 'Up', 'Escape');
      now = await settled('the closed list', (s) => s.open.length === 0 && s.focus === 'headfont');
      assert.deepEqual(now.fonts, { heading: 'cinzel', body: 'georgia' });
      assert.equal(now.steps, 2, 'Escape takes no step');

      // Tab to the body list; Space opens it, typed letters find the font, Space takes it.
      await keys('Tab', 'space');
      await settled('the open body list', (s) => s.open.includes('bodyfont'));
      await type('mo');
      await until(
        'Montserrat found by its letters',
        `const list = document.querySelector('#propBody [data-field="bodyfont"] + [role="listbox"]');
        return document.getElementById(list.getAttribute('aria-activedescendant'))?.dataset.value === 'montserrat';`,
      );
      await keys('Return');
      now = await settled('the typed font', (s) => s.fonts?.body === 'montserrat' && s.focus === 'bodyfont');
      assert.deepEqual(now, {
        fonts: { heading: 'cinzel', body: 'montserrat' },
        steps: 3,
        focus: 'bodyfont',
        open: [],
      });

      // One undo takes the last choice back; the list shows it.
      await keys('ctrl+z');
      await until(
        'the undone body font',
        `return document.querySelector('#propBody [data-field="bodyfont"]')?.textContent === 'Georgia';`,
      );
      assert.deepEqual((await state()).fonts, { heading: 'cinzel', body: 'georgia' });

      // The same document in the same web process: nothing ended or reloaded.
      assert.equal(await page.execute('return window.__sameDocument === true && location.search'), '');
      assert.ok(host.isRunning(web));
      assert.deepEqual(host.webProcessesOf(page.hostPid), [web]);
    } finally {
      await session.close();
    }
  },
);
