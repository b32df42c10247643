// Opening a project from the desktop (a double click runs the desktop entry
// for the project file type) hands it to the running editor.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync, readFileSync, copyFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startSession, waitFor, sleep, hostBin } from './support.mjs';

const desktopDir = resolve(fileURLToPath(import.meta.url), '..', '..', '..', '..', 'desktop');

test('a project opened from the desktop reaches the running editor', async () => {
  const session = await startSession();
  try {
    // Install the desktop entry and the file type into the session's data folder.
    const data = session.env.XDG_DATA_HOME;
    const entry = readFileSync(join(desktopDir, 'org.tavelune.Tavelune.desktop'), 'utf8').replace(
      /^Exec=tavelune /m,
      `Exec=${hostBin} `,
    );
    writeFileSync(join(data, 'applications', 'org.tavelune.Tavelune.desktop'), entry);
    mkdirSync(join(data, 'mime', 'packages'), { recursive: true });
    copyFileSync(
      join(desktopDir, 'org.tavelune.Tavelune.xml'),
      join(data, 'mime', 'packages', 'org.tavelune.Tavelune.xml'),
    );
    await session.run('update-mime-database', [join(data, 'mime')]);
    await session.run('update-desktop-database', [join(data, 'applications')]);
    assert.match(
      await session.run('gio', ['mime', 'application/x-tavelune']),
      /Default application for .application\/x-tavelune.: org\.tavelune\.Tavelune\.desktop/,
    );

    const project = join(session.home, 'My Café Site.tavelune');
    writeFileSync(project, '{"formatVersion":2}');
    const page = await session.drive([], { extraEnv: { TAVELUNE_TEST_START_PAGE: 'tavelune://app/waiting.html' } });
    await page.executeAsync(`const done = arguments[0]; window.__arrived = [];
      window.Tavelune = { openFile(file) { window.__arrived.push([file.name, file.text]); } };
      window.TaveluneHost.launchFile().then(() => done(true));`);

    await session.run('gio', ['open', project]);
    await waitFor(
      'the project to arrive',
      async () => (await page.execute('return window.__arrived.length')) > 0,
      30000,
    );
    await sleep(300);
    assert.deepEqual(await page.execute('return window.__arrived'), [['My Café Site.tavelune', '{"formatVersion":2}']]);
  } finally {
    await session.close();
  }
});
