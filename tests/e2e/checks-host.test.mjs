// The readability check in the real desktop host under Xvfb: WebKitGTK
// renders the pages off-screen, loads the style sheet and reads the photo's
// pixels as Chromium does, and the export dialog shows the same findings.
// Needs the host built (`make build`); TAVELUNE_BIN and TAVELUNE_TEST_BIN may
// point at another build.
import '../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';
import { edgeCaseProject } from '../fixtures/checks/readability.mjs';

process.env.TAVELUNE_BIN ??= path.join(repoRoot, 'build', 'tavelune');
process.env.TAVELUNE_TEST_BIN ??= path.join(repoRoot, 'build', 'tavelune-automation');
const { startSession, waitFor } = await import('../../host/tests/integration/support.mjs');

test('the export dialog of the desktop host shows what the readability check found', async () => {
  const session = await startSession();
  try {
    const page = await session.drive();
    await waitFor('the main window', () => session.visibleWindows('Tavelune'), 120000);
    await waitFor(
      'the editor to start',
      () => page.execute('return document.documentElement.dataset.startup === "done"'),
      60000,
    );
    await page.execute(
      'return Promise.resolve(window.Tavelune.openFile({ name: "Edge.tavelune", text: arguments[0] })).then(() => true);',
      JSON.stringify(edgeCaseProject()),
    );
    const checking = await page.execute(`
      document.getElementById('btnExport').click();
      const line = document.getElementById('exportChecking');
      return line.hidden ? '' : line.textContent;`);
    assert.equal(checking, 'Checking that your words are easy to read…', 'the line shows while the check runs');
    await waitFor(
      'the readability check to end',
      () => page.execute(`return document.getElementById('exportChecking').hidden;`),
      120000,
    );
    const found = await page.execute(
      `return [...document.querySelectorAll('#exportWarn li')].map((li) => li.textContent);`,
    );
    const readability = found.slice(found.findIndex((f) => f.startsWith('On the Home page, "')));
    assert.deepEqual(readability, [
      'On the Home page, "Grey words on white" in the top section is hard to read on its background.',
      'On the Home page, the "Small button" button in section 2 from the top is hard to read.',
      'On the Home page, "White words on a pale photo" in the About section is hard to read on the photo behind it.',
      '"Grey footer words" in the footer is hard to read on its background.',
      'On the Home page, the heading "Supercalifragilisticexpialidocious" in the top section is too wide for a phone screen. Try a smaller Text size or a shorter word.',
    ]);
    assert.equal(await page.execute(`return document.querySelectorAll('iframe[aria-hidden="true"]').length;`), 0);
  } finally {
    await session.close();
  }
});
