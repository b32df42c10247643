// The swatch row control in Chromium, put into the site panel for the
// accent: a swatch writes its colour as one undo step, the custom swatch and
// its chooser are there, and the plain browser, which has no screen pipette,
// shows no "Pick from screen"; axe-core over the row.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';
import { selectionProject } from '../fixtures/editor/projects.mjs';

let b;
let page;
before(async () => {
  b = await openEditor();
  page = b.page;
  await openProject(page, selectionProject());
  // The site panel with two swatch rows of the accent after its own groups:
  // one with the custom swatch and one without.
  await page.evaluate(async () => {
    const { definePanels, renderPanel } = await import('/page/editor/panel/panel.js');
    const { sitePanel } = await import('/page/editor/panel/panels/site.js');
    const { accentBinding } = await import('/page/editor/panel/panels/site-colors.js');
    const { swatchRow } = await import('/page/editor/panel/controls/swatch-row.js');
    const swatches = [
      { value: '#1f4e79', name: 'Navy blue' },
      { value: '#5b3a7a', name: 'Plum' },
    ];
    const fixed = { ...accentBinding, name: 'accentfixed' };
    definePanels({
      site: (state) => [
        ...sitePanel(state),
        swatchRow(accentBinding, { swatches, label: 'Accent swatches' }),
        swatchRow(fixed, { swatches, label: 'Fixed accent swatches', custom: false }),
      ],
    });
    renderPanel();
  });
});
after(() => b?.close());

const accent = () => inEditor(page, ({ state }) => state.editor.project.site.settings.accent);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);

test('a swatch writes its colour as one undo step and shows as pressed; undo brings the old colour back', async () => {
  const before = await accent();
  await page.click('[data-swatches="accent"] [data-accent="#5b3a7a"]');
  assert.equal(await accent(), '#5b3a7a');
  assert.equal(await undoCount(), 1);
  assert.equal(await page.getAttribute('[data-swatches="accent"] [data-accent="#5b3a7a"]', 'aria-pressed'), 'true');
  await page.click('[data-swatches="accent"] [data-accent="#5b3a7a"]');
  assert.equal(await undoCount(), 1, 'the same colour again takes no step');
  await page.click('#btnUndo');
  assert.equal(await accent(), before);
  assert.equal(await page.getAttribute('[data-swatches="accent"] .sw-custom', 'aria-pressed'), 'true');
});

test('the plain browser has no screen pipette: the row offers its own colour but no "Pick from screen"', async () => {
  assert.equal(await page.evaluate(() => typeof window.TaveluneHost), 'undefined');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.host), 'browser');
  const rows = {
    accent: { custom: 1, chooser: 1 },
    accentfixed: { custom: 0, chooser: 1 },
  };
  for (const [name, expected] of Object.entries(rows)) {
    const row = page.locator(`[data-swatches="${name}"]`);
    assert.equal(await row.locator('.sw-custom').count(), expected.custom, name);
    assert.equal(await row.locator('input[type="color"]').count(), expected.chooser, name);
  }
  assert.equal(await page.getByRole('button', { name: 'Pick from screen' }).count(), 0);
  assert.equal(await page.getByText('Pick from screen').count(), 0);
});

test('axe-core finds nothing serious in the swatch rows', async () => {
  await assertNoSeriousAxeViolations(page, { selector: '#propBody', label: 'the swatch rows' });
});
