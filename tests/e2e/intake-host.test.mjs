// A photo put into an image through the real desktop host under Xvfb, as a
// person does it: the plain program (no driver, whose automation answers file
// choosers itself), a double click with the X server's own pointer opens the
// system's file dialog, and the chosen JPEG is optimised in WebKitGTK and
// lands in the project as one undo step. Saved with Ctrl+S and reopened, the
// file holds the photo and the canvas draws it. Needs the host built (build/
// by default, or the TAVELUNE_BIN and TAVELUNE_TEST_BIN the host tests use).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';
import { TALL_PICTURE, tallImageProject } from '../fixtures/editor/projects.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
const built = fs.existsSync(process.env.TAVELUNE_BIN) && fs.existsSync(process.env.TAVELUNE_TEST_BIN);
const { startSession, waitFor } = built ? await import('../../host/tests/integration/support.mjs') : {};

// A 2400 by 1800 JPEG of 190 KB: more than an element photo may keep.
const PHOTO = path.join(repoRoot, 'tests', 'fixtures', 'media', 'photo-2400x1800.jpg');
// The title of WebKitGTK's file dialog for an input of one file.
const FILE_DIALOG = 'Select File';
const TITLE = 'Cake Shop - Tavelune 2027';

const project = tallImageProject();

const storedSrc = (file) =>
  JSON.parse(fs.readFileSync(file, 'utf8')).site.pages[0].sections[0].rows[0].elements[0].props.src;

test(
  'in the desktop host a photo chosen by double click and the system file dialog is one undo step and survives save and reopen',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession();
    try {
      const file = path.join(session.home, 'Cake Shop.tavelune');
      fs.writeFileSync(file, JSON.stringify(project));
      const photoFile = path.join(session.home, 'cake.jpg');
      fs.copyFileSync(PHOTO, photoFile);

      const host = session.launch([file]);
      const window = await waitFor(
        'the project in the window',
        async () => {
          if (host.exitCode !== null) throw new Error(`The host ended (${host.exitCode}): ${host.output}`);
          for (const id of await session.visibleWindows('Tavelune')) {
            if ((await session.windowTitle(id)) === TITLE) return id;
          }
          return null;
        },
        120000,
      );
      const title = () => session.windowTitle(window);
      const keys = async (combo) => {
        await session.run('xdotool', ['windowfocus', '--sync', window]);
        await session.run('xdotool', ['key', '--clearmodifiers', combo]);
      };
      const save = async () => {
        await keys('ctrl+s');
        await waitFor('the saved project', async () => (await title()) === TITLE, 30000);
      };

      const geometry = await session.run('xdotool', ['getwindowgeometry', '--shell', window]);
      const size = Object.fromEntries(
        geometry
          .trim()
          .split('\n')
          .map((line) => line.split('=')),
      );
      const x = String(Math.round(Number(size.WIDTH) / 2));
      const y = String(Math.round(Number(size.HEIGHT) / 2));
      await session.run('xdotool', ['mousemove', '--window', window, '--sync', x, y]);
      await session.run('xdotool', ['click', '--repeat', '2', '--delay', '80', '1']);
      await session.answerDialog(FILE_DIALOG, photoFile).catch(async (error) => {
        const ids = await session.visibleWindows('.');
        const titles = await Promise.all(ids.map((id) => session.windowTitle(id)));
        throw new Error(`${error.message}; windows: ${JSON.stringify(titles)}`);
      });
      // The photo changes the project: the title shows the unsaved mark.
      await waitFor('the changed project', async () => (await title()).startsWith('*'), 60000);
      await save();
      const src = storedSrc(file);
      assert.match(src, /^data:image\/jpeg;base64,/);
      const jpeg = Buffer.from(src.slice(src.indexOf(',') + 1), 'base64');
      assert.deepEqual(jpegSize(jpeg), [1600, 1200], 'shrunk to the element photo width');
      assert.ok(jpeg.length <= 122880, `${jpeg.length} bytes, within 120 KiB`);

      // One undo takes the whole photo back; redo puts it in again.
      await keys('ctrl+z');
      await waitFor('the undone photo', async () => (await title()).startsWith('*'), 30000);
      await save();
      assert.equal(storedSrc(file), TALL_PICTURE, 'one undo step brings back the picture before');
      await keys('ctrl+y');
      await waitFor('the photo again', async () => (await title()).startsWith('*'), 30000);
      await save();
      assert.equal(storedSrc(file), src, 'redo puts the same photo back');

      await session.killHost(host.pid);
      const again = await session.drive([file]);
      const reopened = await waitFor(
        'the reopened photo drawn on the canvas',
        () =>
          again.executeAsync(`const done = arguments[arguments.length - 1];
            import(new URL('editor/state.js', document.baseURI).href).then(({ editor }) => {
              const img = document.querySelector('#canvas [data-el-id="el-img"] img');
              if (!img || !img.complete || img.naturalWidth === 0) return done(null);
              done({
                src: editor.project.site.pages[0].sections[0].rows[0].elements[0].props.src,
                drawn: [img.naturalWidth, img.naturalHeight],
              });
            });`),
        60000,
      );
      assert.equal(reopened.src === src, true, 'the reopened project holds the saved photo');
      assert.deepEqual(reopened.drawn, [1600, 1200], 'the canvas draws the photo');
    } finally {
      await session.close();
    }
  },
);

// The width and height in a JPEG's frame header.
function jpegSize(bytes) {
  for (let i = 2; i + 9 < bytes.length;) {
    const marker = bytes[i + 1];
    if (marker >= 0xc0 && marker <= 0xc3) return [bytes.readUInt16BE(i + 7), bytes.readUInt16BE(i + 5)];
    i += 2 + bytes.readUInt16BE(i + 2);
  }
  return null;
}

// The same in WebKitGTK: a photo given to an image's field while the person
// opens another page at once lands on its image, as one undo step.
test(
  'in the desktop host a photo lands on its image after the person opened another page',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await startSession();
    try {
      const twoPages = structuredClone(project);
      twoPages.site.pages.push({ id: 'pg-2', name: 'About', sections: [] });
      const file = path.join(session.home, 'Two Pages.tavelune');
      fs.writeFileSync(file, JSON.stringify(twoPages));
      const driven = await session.drive([file]);
      const started = await waitFor(
        'the project open in the editor',
        () =>
          driven.executeAsync(`const done = arguments[arguments.length - 1];
            import(new URL('editor/state.js', document.baseURI).href).then(({ editor }) =>
              done(document.documentElement.dataset.startup === 'done' && editor.project.site.pages.length === 2));`),
        120000,
      );
      assert.equal(started, true);
      const chosen = await driven.executeAsync(`const done = arguments[arguments.length - 1];
        (async () => {
          const at = (name) => import(new URL(name, document.baseURI).href);
          const { editor, setSelection } = await at('editor/state.js');
          const { renderPanel } = await at('editor/panel/panel.js');
          const { switchPage } = await at('editor/pages/switch-page.js');
          const canvas = document.createElement('canvas');
          canvas.width = 2400;
          canvas.height = 1800;
          const x = canvas.getContext('2d');
          const g = x.createLinearGradient(0, 0, 2400, 1800);
          g.addColorStop(0, '#2b4a6f');
          g.addColorStop(1, '#e8c07a');
          x.fillStyle = g;
          x.fillRect(0, 0, 2400, 1800);
          const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', 0.95));
          setSelection(editor, 'element', 'el-img');
          renderPanel();
          const input = document.querySelector('#propBody input[type="file"][data-field="imgfile"]');
          const files = new DataTransfer();
          files.items.add(new File([blob], 'cake.jpg', { type: 'image/jpeg' }));
          input.files = files.files;
          const steps = editor.history.undo.length;
          input.dispatchEvent(new Event('change'));
          switchPage('pg-2');
          done({ steps, page: editor.currentPageId });
        })().catch((error) => done({ error: String(error) }));`);
      assert.deepEqual(chosen, { steps: chosen.steps, page: 'pg-2' });
      const landed = await waitFor(
        'the photo landed on its image',
        () =>
          driven.executeAsync(`const done = arguments[arguments.length - 1];
            Promise.all([
              import(new URL('editor/state.js', document.baseURI).href),
              import(new URL('media/intake.js', document.baseURI).href),
            ]).then(([{ editor }, { picturesInWork }]) => {
              if (picturesInWork() !== 0) return done(null);
              done({
                src: editor.project.site.pages[0].sections[0].rows[0].elements[0].props.src.slice(0, 23),
                steps: editor.history.undo.length,
                page: editor.currentPageId,
              });
            });`),
        60000,
      );
      assert.deepEqual(landed, { src: 'data:image/jpeg;base64,', steps: chosen.steps + 1, page: 'pg-2' });
    } finally {
      await session.close();
    }
  },
);
