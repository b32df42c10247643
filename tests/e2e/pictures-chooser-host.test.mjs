// The picture chooser of the desktop host under Xvfb, as a person meets it:
// a double click on an image opens it in the Pictures folder that the
// desktop's user folders name, showing only pictures with "All files"
// beside; the next run starts in the folder the last picture came from,
// even when that is no longer the Pictures folder. Answered from the
// keyboard with a bare file name, which only works when the chooser starts
// in the right folder. Needs the host built (build/ by default, or the
// TAVELUNE_BIN and TAVELUNE_TEST_BIN the host tests use).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';
import { tallImageProject } from '../fixtures/editor/projects.mjs';

const buildDir = process.env.TAVELUNE_BUILD_DIR || path.join(repoRoot, 'build');
process.env.TAVELUNE_BIN ||= path.join(buildDir, 'tavelune');
process.env.TAVELUNE_TEST_BIN ||= path.join(buildDir, 'tavelune-automation');
const built = fs.existsSync(process.env.TAVELUNE_BIN) && fs.existsSync(process.env.TAVELUNE_TEST_BIN);
const skip = !built && 'the desktop host is not built';
const { startSession, waitFor, dialogsShown } = built ? await import('../../host/tests/integration/support.mjs') : {};

const PHOTO = path.join(repoRoot, 'tests', 'fixtures', 'media', 'photo-2400x1800.jpg');
const TITLE = 'Cake Shop - Tavelune 2027';
const imageProject = tallImageProject();

test(
  'the picture chooser starts in the Pictures folder, on the next run in the folder last used for pictures, and shows only pictures',
  { skip },
  async () => {
    const session = await startSession();
    try {
      const report = path.join(session.home, 'dialogs.jsonl');
      // The person's Pictures folder is where their desktop's user folders say.
      const pictures = path.join(session.home, 'Photos');
      fs.mkdirSync(pictures);
      fs.writeFileSync(path.join(session.home, 'config', 'user-dirs.dirs'), 'XDG_PICTURES_DIR="$HOME/Photos"\n');
      fs.copyFileSync(PHOTO, path.join(pictures, 'cake.jpg'));
      const file = path.join(session.home, 'Cake Shop.tavelune');
      fs.writeFileSync(file, JSON.stringify(imageProject));

      // The program as a person runs it: no driver, which would answer file choosers itself.
      const start = async () => {
        const host = session.launch([file], {
          bin: process.env.TAVELUNE_TEST_BIN,
          extraEnv: { TAVELUNE_TEST_DIALOG_REPORT: report, TAVELUNE_TEST_UNDRIVEN: '1' },
        });
        const window = await waitFor(
          'the project in the window',
          async () => {
            if (host.exitCode !== null) throw new Error(`The host ended (${host.exitCode}): ${host.output}`);
            for (const id of await session.visibleWindows('Tavelune'))
              if ((await session.windowTitle(id)) === TITLE) return id;
            return null;
          },
          120000,
        );
        return { host, window };
      };
      // Double-clicks the image in the middle of the window, so the picture
      // chooser opens, and answers it with `answer`: what the chooser offered.
      const choosePicture = async (window, answer) => {
        const geometry = await session.run('xdotool', ['getwindowgeometry', '--shell', window]);
        const size = Object.fromEntries(
          geometry
            .trim()
            .split('\n')
            .map((line) => line.split('=')),
        );
        const before = dialogsShown(report).length;
        await session.run('xdotool', ['windowfocus', '--sync', window]);
        const x = String(Math.round(Number(size.WIDTH) / 2));
        const y = String(Math.round(Number(size.HEIGHT) / 2));
        await session.run('xdotool', ['mousemove', '--window', window, '--sync', x, y]);
        await session.run('xdotool', ['click', '--repeat', '2', '--delay', '80', '1']);
        await session.answerDialog('Select File', answer);
        await waitFor('the answered chooser described', () => dialogsShown(report).length > before, 30000);
        return dialogsShown(report).at(-1);
      };
      const title = (window) => session.windowTitle(window);
      const saved = async (window) => {
        await waitFor('the changed project', async () => (await title(window)).startsWith('*'), 60000);
        await session.run('xdotool', ['key', '--clearmodifiers', 'ctrl+s']);
        await waitFor('the saved project', async () => (await title(window)) === TITLE, 30000);
      };
      const picturesOnly = { title: 'Select File', filters: ['Images', 'All files'], filter: 'Images' };

      // A bare name opens only from the folder the chooser starts in.
      let { host, window } = await start();
      assert.deepEqual(await choosePicture(window, 'cake.jpg'), { ...picturesOnly, folder: pictures });
      await saved(window);

      // The next run starts where the last picture came from, though the
      // desktop now names another Pictures folder.
      fs.mkdirSync(path.join(session.home, 'Other'));
      fs.writeFileSync(path.join(session.home, 'config', 'user-dirs.dirs'), 'XDG_PICTURES_DIR="$HOME/Other"\n');
      await session.killHost(host.pid);
      ({ window } = await start());
      assert.deepEqual(await choosePicture(window, null), { ...picturesOnly, folder: pictures });
    } finally {
      await session.close();
    }
  },
);
