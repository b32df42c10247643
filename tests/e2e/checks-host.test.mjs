// The readability check in the real desktop host under Xvfb: WebKitGTK
// renders the pages off-screen, loads the style sheet and reads the photo's
// pixels as Chromium does, and the export dialog shows the same findings.
// Then a template's own name: typed over in the Website group, the offer to
// change the texts too taken by keyboard, and the checks counting what is left.
// Needs the host built (`make build`); TAVELUNE_BIN and TAVELUNE_TEST_BIN may
// point at another build.
import '../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { repoRoot } from '../support/server.mjs';
import { edgeCaseProject } from '../fixtures/checks/readability.mjs';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';

process.env.TAVELUNE_BIN ??= path.join(repoRoot, 'build', 'tavelune');
process.env.TAVELUNE_TEST_BIN ??= path.join(repoRoot, 'build', 'tavelune-automation');
const { startSession, waitFor } = await import('../../host/tests/integration/support.mjs');

const TAB = '\uE004';
const ENTER = '\uE007';
const keys = (...presses) => ({
  type: 'key',
  id: 'keyboard',
  actions: presses.flatMap((key) => [
    { type: 'keyDown', value: key },
    { type: 'keyUp', value: key },
  ]),
});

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
    // The dialog opens once its file list is made.
    const checking = await page.execute(`
      document.getElementById('btnExport').click();
      return new Promise((resolve) => {
        const opened = () => {
          if (!document.getElementById('exportDialog')?.open) return setTimeout(opened, 0);
          const line = document.getElementById('exportChecking');
          resolve(line.hidden ? '' : line.textContent);
        };
        opened();
      });`);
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
    await page.execute(`document.getElementById('exportCancel').click(); return true;`);

    await page.execute(
      'return Promise.resolve(window.Tavelune.openFile({ name: "Cafe.tavelune", text: arguments[0] })).then(() => true);',
      JSON.stringify(buildTemplateProject(TEMPLATES.find((t) => t.key === 'cafe'))),
    );
    await waitFor('the site settings', () =>
      page.execute(`return Boolean(document.querySelector('#propBody [data-field="sitename"]'));`),
    );
    await page.execute(`const input = document.querySelector('#propBody [data-field="sitename"]');
      input.focus();
      input.select();
      return true;`);
    await page.perform([keys(...'Cafe Luna', TAB)]);
    const offered = await page.execute(`return {
      focused: document.activeElement.dataset.action,
      words: document.activeElement.textContent,
    };`);
    assert.deepEqual(offered, { focused: 'use-site-name', words: 'Change them to "Cafe Luna"' });
    await page.perform([keys(ENTER)]);
    await waitFor('the texts to take the name', () =>
      page.execute(`return document.querySelector('#canvas h1')?.textContent === 'Cafe Luna';`),
    );
    // The dialog opens once its file list is made, its checks running.
    await page.execute(`
      document.getElementById('btnExport').click();
      return new Promise((resolve) => {
        const opened = () => (document.getElementById('exportDialog')?.open ? resolve(true) : setTimeout(opened, 0));
        opened();
      });`);
    await waitFor(
      'the checks to end',
      () => page.execute(`return document.getElementById('exportChecking').hidden;`),
      120000,
    );
    const left = await page.execute(
      `return [...document.querySelectorAll('#exportWarn li')].map((li) => li.textContent);`,
    );
    assert.ok(
      left.includes(
        `11 texts still hold the template's sample words, such as "A cozy place for coffee and cake". Put your own words in their place before your website goes online.`,
      ),
      left.join('\n'),
    );
    assert.equal(
      left.some((f) => f.includes('still named')),
      false,
      'the name is its own now',
    );
  } finally {
    await session.close();
  }
});
