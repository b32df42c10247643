// Preview inside the real desktop host under Xvfb: the preview's link script
// runs in WebKitGTK's sandboxed frame, a menu link opens another page of the
// site, an outside link goes to the person's own browser and not into the
// preview, the frame can call none of the host's commands, and the one frame
// kept from Preview to Preview shows what changed meanwhile. Needs the
// host built (build/ by default, or the TAVELUNE_BIN and TAVELUNE_TEST_BIN
// the host tests use).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';
import { previewSite } from '../fixtures/editor/preview-site.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
const built = fs.existsSync(process.env.TAVELUNE_BIN) && fs.existsSync(process.env.TAVELUNE_TEST_BIN);
const { startSession, waitFor } = built ? await import('../../host/tests/integration/support.mjs') : {};

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

// The WebDriver steps this test needs: scripts in the editor or in the
// preview's frame, and real clicks on the preview's links.
function driver(page) {
  const find = (selector) => page.command('element', { using: 'css selector', value: selector });
  return {
    inEditor: async (script) => {
      await page.command('frame', { id: null });
      return page.execute(script);
    },
    inPreview: async (script, ...args) => {
      await page.command('frame', { id: null });
      await page.command('frame', { id: await find('#previewFrame') });
      return page.execute(script, ...args);
    },
    inPreviewAsync: async (script, ...args) => {
      await page.command('frame', { id: null });
      await page.command('frame', { id: await find('#previewFrame') });
      return page.executeAsync(script, ...args);
    },
    // Clicks the link of the preview whose words are `words`.
    click: async (words) => {
      await page.command('frame', { id: null });
      await page.command('frame', { id: await find('#previewFrame') });
      const link = await page.command('element', { using: 'link text', value: words });
      await page.execute('arguments[0].scrollIntoView({ block: "center", behavior: "instant" }); return true;', link);
      await page.command(`element/${link[ELEMENT]}/click`);
    },
  };
}

test(
  'Preview in the host: a menu link opens another page, an outside link the system browser, no command answers the frame',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession();
    try {
      const page = await session.drive();
      const [main] = await waitFor('the main window', () => session.visibleWindows('Tavelune'), 120000);
      const d = driver(page);
      await waitFor('the end of start-up', () =>
        d.inEditor('return document.documentElement.dataset.startup === "done"'),
      );
      await page.executeAsync(
        `const done = arguments[arguments.length - 1];
        import(new URL('start/start-page.js', document.baseURI).href)
          .then((m) => m.hideStartScreen())
          .then(() => window.Tavelune.openFile({ name: 'Corner.tavelune', text: arguments[0] }))
          .then(() => done(true), (e) => done(String(e)));`,
        JSON.stringify(previewSite()),
      );
      const title = await session.windowTitle(main);
      await d.inEditor("document.getElementById('btnPreview').click(); return true;");
      const shows = (pageTitle) =>
        waitFor(`the preview of "${pageTitle}"`, async () => {
          const seen = await d.inPreview('return [document.title, document.readyState]').catch(() => null);
          return seen && seen[0] === pageTitle && seen[1] === 'complete';
        });
      await shows('Corner Café');
      assert.deepEqual(await d.inPreview('return [origin, typeof window.TaveluneHost]'), ['null', 'undefined']);

      // The frame cannot call a command, even knowing the bridge's token.
      const answer = await d.inPreviewAsync(
        `const done = arguments[arguments.length - 1];
        fetch('tavelune://app/__invoke/set_title', { method: 'POST',
          headers: { 'content-type': 'application/json', 'x-tavelune-bridge': arguments[0] },
          body: JSON.stringify({ title: 'Taken over' }) })
          .then((r) => r.text().then((t) => done([r.status, t])), (e) => done(['refused', String(e)]));`,
        session.bridgeToken,
      );
      assert.notEqual(answer[0], 200, String(answer));
      assert.equal(await session.windowTitle(main), title);

      // An outside link: the system's browser gets it, the preview stays.
      await d.click('Outside');
      await waitFor('the outside link to be opened', () => session.opened().includes('https://outside.example/menu'));
      assert.deepEqual(await d.inPreview('return [location.href, document.title]'), ['about:srcdoc', 'Corner Café']);

      // A menu link to a section on the other page: that page, scrolled there.
      await d.click('Find us');
      await shows('Visit | Corner Café');
      await waitFor('the section scrolled into view', () => d.inPreview('return scrollY > 0'));
      await page.command('frame', { id: null });
      const state = await page.executeAsync(
        `const done = arguments[arguments.length - 1];
        import(new URL('editor/state.js', document.baseURI).href).then(({ editor }) =>
          done([editor.previewMode, editor.currentPageId]));`,
      );
      assert.deepEqual(state, [true, 'visit']);
      assert.equal(await session.windowTitle(main), title);

      // The frame is kept: leaving empties it, and the next Preview shows a
      // change made meanwhile in the same document, which opens at its top.
      await d.inPreview('window.keptMark = "kept"; return true;');
      await d.inEditor("document.getElementById('btnPreview').click(); return true;");
      await waitFor('the preview emptied', () => d.inPreview('return document.body.childElementCount === 0'));
      await page.command('frame', { id: null });
      await page.executeAsync(
        `const done = arguments[arguments.length - 1];
        import(new URL('editor/state.js', document.baseURI).href).then(({ editor }) => {
          editor.project.site.settings.siteName = 'Corner Bakery';
          document.getElementById('btnPreview').click();
          done(true);
        });`,
      );
      await shows('Visit | Corner Bakery');
      assert.deepEqual(await d.inPreview('return [window.keptMark, scrollY, document.scripts.length]'), ['kept', 0, 0]);
    } finally {
      await session.close();
    }
  },
);
