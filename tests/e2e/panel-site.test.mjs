// The site settings panel in Chromium: what each setting writes, the undo
// steps it takes, the notes and summaries that follow typing in place, the
// groups by keyboard, the offer to put a new website name where the
// template's name is still written, and axe-core over the panel with each
// group open.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';
import { selectionProject } from '../fixtures/editor/projects.mjs';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';

let b;
let page;
before(async () => {
  b = await openEditor();
  page = b.page;
});
after(() => b?.close());

// A fresh copy of the two-page fixture, with an empty history and the given
// groups open.
async function fresh(project = selectionProject(), open = ['website']) {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, project);
  await inEditor(
    page,
    async (m, open) => {
      const { panelState } = await import('/page/editor/panel/panel-state.js');
      const { renderPanel } = await import('/page/editor/panel/panel.js');
      for (const key of Object.keys(panelState.open)) panelState.open[key] = open.includes(key);
      renderPanel();
    },
    open,
  );
}

const settings = () => inEditor(page, ({ state }) => state.editor.project.site.settings);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
const summary = (group) => page.locator(`[data-group="${group}"] .pSum`).textContent();
const noteUnder = (field) =>
  page
    .locator(`[data-field="${field}"]`)
    .evaluate((node) => node.closest('.field').querySelector('.slotNote').textContent);

test('the website name: ten letters are one undo step, and the summary follows without a rebuild', async () => {
  await fresh({ ...selectionProject(), site: { ...selectionProject().site, settings: { siteName: '' } } });
  assert.equal(await summary('website'), 'No name yet');
  const input = page.locator('[data-field="sitename"]');
  await input.focus();
  await page.keyboard.type('Café Lunas');
  const during = await page.evaluate(() => {
    const node = document.activeElement;
    return { field: node.dataset.field, caret: node.selectionStart, value: node.value };
  });
  assert.deepEqual(during, { field: 'sitename', caret: 10, value: 'Café Lunas' });
  assert.equal(await summary('website'), 'Café Lunas');
  assert.equal((await settings()).siteName, 'Café Lunas');
  assert.equal(await undoCount(), 1, 'ten letters take one step');
  await page.locator('[data-field="sitedesc"]').focus();
  await page.click('#btnUndo');
  assert.equal((await settings()).siteName, '');
  assert.equal(await undoCount(), 0);
  assert.equal(await input.inputValue(), '', 'the rebuilt panel shows the undone name');
});

test("a new website name is offered to the texts that still hold the template's name, as one undo step, by keyboard", async () => {
  await fresh(buildTemplateProject(TEMPLATES.find((t) => t.key === 'cafe')));
  const offer = page.locator('#propBody .templateNameOffer');
  const button = page.locator('#propBody [data-action="use-site-name"]');
  assert.equal(await offer.isHidden(), true, 'no offer while the name is still the template name');
  const input = page.locator('[data-field="sitename"]');
  await input.focus();
  await input.selectText();
  await page.keyboard.type('Café Luna');
  assert.equal(await offer.isVisible(), true, 'the offer shows as the name is typed');
  assert.equal(
    await page.locator('#propBody [data-note="templateName"]').textContent(),
    'The template\'s name "Your Café\'s Name" is still in 2 texts and a page name.',
  );
  assert.equal(await button.textContent(), 'Change them to "Café Luna"', 'the button follows the typing');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'sitename', 'typing kept its focus');
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the website group with the offer' });

  const steps = await undoCount();
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.action), 'use-site-name');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Change them to "Café Luna"');
  await page.keyboard.press('Enter');
  assert.equal(await undoCount(), steps + 1, 'the change is one undo step');
  const site = () => inEditor(page, ({ state }) => state.editor.project.site.pages[0]);
  const heroAndFooter = async () => {
    const home = await site();
    return [
      home.name,
      home.sections[0].rows[0].elements[0].props.text,
      home.sections.at(-1).rows[0].elements[0].props.text,
    ];
  };
  assert.deepEqual(await heroAndFooter(), ['Café Luna', 'Café Luna', '© Café Luna']);
  assert.equal(await page.locator('#canvas .qm-section').first().locator('h1').textContent(), 'Café Luna');
  assert.equal(await offer.isHidden(), true, 'nothing left to offer');
  assert.equal(
    await page.evaluate(() => document.activeElement.dataset.field),
    'sitename',
    'the focus goes back to the name',
  );

  await page.click('#btnUndo');
  assert.deepEqual(await heroAndFooter(), ["Your Café's Name", 'Your Café&#39;s Name', '© Your Café&#39;s Name']);
  assert.equal((await settings()).siteName, 'Café Luna', 'one undo takes back the texts, the name stays');
});

test('passing through a field takes no step and keeps Redo', async () => {
  await fresh();
  await page.locator('[data-field="sitename"]').fill('Shop');
  await page.click('#btnUndo');
  assert.equal(await undoCount(), 0);
  await page.locator('[data-field="sitename"]').focus();
  await page.locator('[data-field="sitedesc"]').focus();
  await page.click('#canvas [data-el-id="el-t"]');
  assert.equal(await undoCount(), 0);
  assert.equal(await page.locator('#btnRedo').isDisabled(), false, 'Redo still brings the name back');
});

test('the description stops at 160 characters, and its counter and the page notes follow', async () => {
  await fresh();
  const area = page.locator('[data-field="sitedesc"]');
  await area.focus();
  await page.keyboard.type('x'.repeat(158));
  assert.match(await noteUnder('sitedesc'), /^158\/160 characters\. This is the grey line under your home page/);
  await page.keyboard.type('abcd');
  assert.equal(await area.inputValue(), `${'x'.repeat(158)}ab`);
  assert.equal((await settings()).description.length, 160);
  assert.match(await noteUnder('sitedesc'), /^160\/160 characters\. /);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'sitedesc');
  assert.equal(await undoCount(), 1);

  const onePage = selectionProject();
  onePage.site.pages.pop();
  await fresh(onePage);
  assert.equal(
    await noteUnder('sitedesc'),
    '0/160 characters. This is the grey line under your name in Google results.',
  );
});

test('the language: a choice writes the code, English removes it, undo goes back', async () => {
  await fresh();
  const select = page.locator('[data-field="sitelang"]');
  await select.selectOption('hu');
  assert.equal((await settings()).lang, 'hu');
  assert.equal(await page.locator('#canvas').evaluate((node) => node.closest('[lang]')?.getAttribute('lang')), 'hu');
  await select.selectOption('en');
  assert.equal('lang' in (await settings()), false, 'English is the default: no key');
  assert.equal(await undoCount(), 1, 'both choices made while the list had the focus share one step');
  await page.click('#btnUndo');
  assert.equal('lang' in (await settings()), false);

  // A value from outside the list is written as the default.
  await fresh();
  await inEditor(page, () => {
    const select = document.querySelector('[data-field="sitelang"]');
    select.append(new Option('Klingon', 'tlh'));
    select.value = 'tlh';
    select.dispatchEvent(new Event('change'));
  });
  assert.equal('lang' in (await settings()), false);
});

const fontsNote = () => page.locator('#pGroup-fonts > .slotNote').first().textContent();

// Opens a font list by its button and clicks the option of `value`.
async function chooseFont(field, value) {
  await page.click(`#propBody [data-field="${field}"]`);
  await page.click(`#propBody [data-field="${field}"] + [role="listbox"] [data-value="${value}"]`);
}

test('font pairs and font selects write both fonts, and a choice that changes nothing takes no step', async () => {
  await fresh(undefined, ['fonts']);
  assert.equal(await summary('fonts'), 'Classic');
  assert.equal(await page.getAttribute('[data-fontpair="classic"]', 'aria-pressed'), 'true');
  await page.click('[data-fontpair="classic"]');
  assert.equal(await undoCount(), 0, 'the pair in use takes no step');

  await page.click('[data-fontpair="warm"]');
  assert.deepEqual((await settings()).fonts, { heading: 'fraunces', body: 'figtree' });
  assert.equal(await summary('fonts'), 'Warm');
  assert.equal(await page.getAttribute('[data-fontpair="warm"]', 'aria-pressed'), 'true');
  assert.match(await fontsNote(), /^Warm suits cafés, bakeries, restaurants\. These cover/);
  assert.equal(await undoCount(), 1);

  await chooseFont('headfont', 'oswald');
  assert.deepEqual((await settings()).fonts, { heading: 'oswald', body: 'figtree' });
  assert.equal(await summary('fonts'), 'Your own mix');
  assert.match(
    await fontsNote(),
    /^Your own mix\. These cover the whole website, and a text block can still pick its own\. Oswald has no italic, so slanted words in headings stay upright\.$/,
  );
  assert.equal(await undoCount(), 2, 'a font list steps by itself');
  assert.equal(
    await page.evaluate(() => document.activeElement.dataset.field),
    'headfont',
    'the focus is back on the list’s button',
  );
  assert.equal(
    await page
      .locator('[data-field="bodyfont"] + [role="listbox"] [role="option"]')
      .evaluateAll((options) => options.some((o) => o.dataset.value === 'oswald')),
    false,
    'headings-only fonts are not offered for body text',
  );

  await chooseFont('headfont', 'georgia');
  await chooseFont('bodyfont', 'georgia');
  assert.equal('fonts' in (await settings()), false, 'Georgia for both removes the key');
  await chooseFont('bodyfont', 'georgia');
  assert.equal(await undoCount(), 4);
});

test('a palette colours everything as one step, and one undo restores it all', async () => {
  const project = selectionProject();
  project.site.settings.buttonColor = '#123456';
  project.site.settings.linkColor = '#654321';
  await fresh(project, ['colors']);
  const beforeProject = await inEditor(page, ({ state }) => state.editor.project);
  assert.equal(await page.locator('label[for]').filter({ hasText: 'color' }).first().textContent(), 'Accent color');
  await page.click('[data-palette="espresso"]');
  const painted = await inEditor(page, ({ state }) => state.editor.project);
  assert.equal(painted.site.settings.accent, '#b83d0b');
  assert.equal(painted.site.settings.buttonColor, undefined);
  assert.equal(painted.site.pages[0].sections[0].background.value, '#3b2418');
  assert.equal(await summary('colors'), 'Espresso');
  assert.equal(await page.getAttribute('[data-palette="espresso"]', 'aria-pressed'), 'true');
  assert.equal(
    await page.locator('[data-field="accent"]').evaluate((n) => n.labels[0].textContent),
    'Button and link color',
  );
  await page.click('[data-palette="espresso"]');
  assert.equal(await undoCount(), 1, 'the palette in use takes no step');
  await page.click('#btnUndo');
  assert.deepEqual(await inEditor(page, ({ state }) => state.editor.project), beforeProject);
});

test('the accent follows the chooser within one run, and the palette and summary follow in place', async () => {
  await fresh(undefined, ['colors']);
  await page.click('[data-palette="teal"]');
  const accent = page.locator('[data-field="accent"]');
  await accent.focus();
  for (const colour of ['#102030', '#112233']) {
    await accent.evaluate((node, colour) => {
      node.value = colour;
      node.dispatchEvent(new Event('input', { bubbles: true }));
    }, colour);
  }
  assert.equal((await settings()).accent, '#112233');
  assert.equal(await undoCount(), 2, 'the palette, then one step for the run');
  const wrote = await inEditor(page, async ({ actions }) => {
    const { accentBinding } = await import('/page/editor/panel/panels/site-colors.js');
    return actions.runAction('typeField', { binding: accentBinding, value: 'rgb(nope)' });
  });
  assert.equal(wrote, false, 'an invalid colour is ignored');
  assert.equal((await settings()).accent, '#112233');
  assert.equal(await summary('colors'), 'Your own colors');
  assert.equal(await page.getAttribute('[data-palette="teal"]', 'aria-pressed'), 'false');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'accent');
});

test('the groups open and close by keyboard, and the focus stays on the header', async () => {
  await fresh(undefined, ['website']);
  const head = page.locator('[data-group="fonts"]');
  await head.focus();
  await page.keyboard.press('Enter');
  assert.equal(await head.getAttribute('aria-expanded'), 'true');
  assert.equal(await page.locator('[data-group="fonts"] .pArrow').textContent(), '▾');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.group), 'fonts');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.fontpair), 'classic');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  assert.deepEqual(
    (await settings()).fonts,
    { heading: 'fraunces', body: 'figtree' },
    'Space on the second tile chose Warm',
  );
  assert.equal(await page.evaluate(() => document.activeElement.dataset.fontpair), 'warm');
  await page.locator('[data-group="fonts"]').focus();
  await page.keyboard.press('Space');
  assert.equal(await page.locator('[data-group="fonts"]').getAttribute('aria-expanded'), 'false');
  assert.equal(await page.locator('#pGroup-fonts').isHidden(), true);
  assert.equal(await page.locator('[data-fontpair]').count(), 0, 'a closed group builds no body');
});

test('axe-core finds no serious or critical problem with each group open in turn, in both themes', async () => {
  await fresh(undefined, []);
  for (const theme of ['dark', 'light']) {
    await page.evaluate((theme) => (document.documentElement.dataset.theme = theme), theme);
    for (const group of ['website', 'pages', 'fonts', 'colors']) {
      await fresh(undefined, [group]);
      await page.evaluate((theme) => (document.documentElement.dataset.theme = theme), theme);
      await assertNoSeriousAxeViolations(page, { label: `the ${theme} editor with the ${group} group open` });
    }
  }
});
