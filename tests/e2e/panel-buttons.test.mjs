// The button panel in Chromium: the group of up to three buttons (add, pick,
// style, own look, remove), the group's alignment and phone width, and the
// site-wide block, each checked in the stored project, on the canvas and in
// the undo history; axe-core over the panel in its states.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';
import { elementsProject } from '../fixtures/editor/elements.mjs';

let b;
let page;
before(async () => {
  b = await openEditor();
  page = b.page;
});
after(() => b?.close());

async function fresh(project = elementsProject()) {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, project);
  await inEditor(page, async () => (await import('/page/editor/canvas/selection.js')).select('element', 'el-btn'));
}

const props = () =>
  inEditor(page, ({ state, walkers }) => walkers.findElement(state.editor.project, 'home', 'el-btn').element.props);
const settings = () => inEditor(page, ({ state }) => state.editor.project.site.settings);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
const field = (name) => page.locator(`#propBody [data-field="${name}"]`).first();
const action = (name) => page.locator(`#propBody [data-action="${name}"]`);
const chips = () =>
  action('btn-pick').evaluateAll((n) => n.map((c) => `${c.textContent}${c.ariaPressed === 'true' ? '*' : ''}`));
const canvasButtons = () =>
  page
    .locator('#canvas [data-el-id="el-btn"] .qm-btn')
    .evaluateAll((n) =>
      n.map((a) => ({ text: a.textContent, cls: a.className, style: a.getAttribute('style') || '' })),
    );

test('adding buttons: outline after solid, the words ready to type in the same step, three at most', async () => {
  await fresh();
  assert.equal(await action('btn-pick').count(), 0, 'a lone button has no chips');
  assert.equal(await action('btn-remove').count(), 0);
  await action('btn-add').click();
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'text');
  assert.equal(
    await page.evaluate(
      () =>
        window.getSelection().toString() ||
        document.activeElement.value.slice(document.activeElement.selectionStart, document.activeElement.selectionEnd),
    ),
    'Click Here',
  );
  await page.keyboard.type('Book a table');
  let p = await props();
  assert.deepEqual(p.more, [{ text: 'Book a table', link: '', style: 'secondary', openInNewTab: false }]);
  assert.equal(await undoCount(), 1, 'adding and typing the words are one step');
  assert.deepEqual(await chips(), ['Order now', 'Book a table*'], 'the chip follows the typing');
  assert.deepEqual(
    (await canvasButtons()).map((x) => x.text),
    ['Order now', 'Book a table'],
  );
  assert.match((await canvasButtons())[1].cls, /style-secondary/);

  await action('btn-add').click();
  p = await props();
  assert.equal(p.more[1].style, 'primary', 'solid after an outline one');
  assert.deepEqual(await chips(), ['Order now', 'Book a table', 'Click Here*']);
  assert.equal(await action('btn-add').count(), 0);
  assert.match(await page.locator('#propBody').textContent(), /Three buttons is the most one block holds\./);

  await page.click('#btnUndo');
  assert.equal((await props()).more.length, 1);
  await page.click('#btnUndo');
  assert.equal('more' in (await props()), false, 'one undo takes the button and its words away');
});

test('picking a button by chip, its style and words, and removing the first of three', async () => {
  const project = elementsProject();
  const btn = project.site.pages[0].sections[1].rows.find((r) => r.id === 'row-btn').elements[0];
  btn.props.look = { shape: 'pill' };
  btn.props.more = [
    { text: 'Write', link: 'mailto:a@example.com', style: 'secondary', look: { color: '#1f4e79' } },
    { text: '  ', link: '', style: 'link' },
  ];
  await fresh(project);
  assert.deepEqual(await chips(), ['Order now*', 'Write', 'Button 3']);
  await action('btn-pick').nth(1).click();
  assert.deepEqual(await chips(), ['Order now', 'Write*', 'Button 3']);
  assert.equal(await field('text').inputValue(), 'Write');
  assert.match((await canvasButtons())[1].cls, /qm-btn-picked/);
  assert.equal(await undoCount(), 0, 'picking changes nothing');

  await field('style').focus();
  await field('style').selectOption('link');
  assert.equal((await props()).more[0].style, 'link');
  assert.equal(await page.locator('#propBody [data-field="ownshape"]').count(), 0, 'a text link has no shape');
  await field('style').selectOption('primary');
  assert.equal('style' in (await props()).more[0], false, 'solid is the default');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'style');

  await action('btn-pick').nth(0).click();
  await action('btn-remove').click();
  const p = await props();
  assert.equal(p.text, 'Write');
  assert.equal(p.link, 'mailto:a@example.com');
  assert.deepEqual(p.look, { color: '#1f4e79' });
  assert.equal('style' in p, false);
  assert.equal(p.more.length, 1);
  assert.deepEqual(await chips(), ['Write*', 'Button 2']);
  await action('btn-pick').nth(1).click();
  await action('btn-remove').click();
  assert.equal('more' in (await props()), false);
  assert.equal(await action('btn-pick').count(), 0);
});

test("a button's own look: opened, each choice kept in the look, matched back to the others in one step", async () => {
  await fresh();
  await action('btn-own-open').click();
  assert.equal(
    await page.evaluate(() => document.activeElement.dataset.field),
    'ownshape',
    'the first control takes the focus',
  );
  assert.match(await page.locator('#propBody [data-block="btnOwn"]').textContent(), /This button only/);
  await field('ownsize').selectOption('xlarge');
  assert.deepEqual((await props()).look, { size: 'xlarge' });
  assert.match((await canvasButtons())[0].style, /font-size:\s*1\.5rem/);
  await page.click('#propBody [data-btnowncolor="#2b2924"]');
  assert.deepEqual((await props()).look, { color: '#2b2924', size: 'xlarge' });
  await field('ownsize').selectOption('');
  assert.deepEqual((await props()).look, { color: '#2b2924' });
  assert.equal(await page.locator('#propBody [data-field="ownoutline"]').count(), 0, 'outline is for outline buttons');
  assert.equal(await undoCount(), 3);
  await action('btn-own-clear').click();
  assert.equal('look' in (await props()), false);
  assert.equal(await undoCount(), 4);
  assert.equal(await action('btn-own-open').count(), 1, 'the block is closed again');
  await action('btn-own-open').click();
  await action('btn-own-clear').click();
  assert.equal(await undoCount(), 4, 'closing a block without a look takes no step');
});

test('alignment and full width on a phone move the whole group', async () => {
  await fresh();
  await field('align').selectOption('center');
  assert.equal((await props()).align, 'center');
  assert.match(await page.getAttribute('#canvas [data-el-id="el-btn"]', 'class'), /\balign-center\b/);
  await field('phonefull').check();
  assert.equal((await props()).phoneFull, true);
  assert.match(await page.getAttribute('#canvas [data-el-id="el-btn"]', 'class'), /\bphone-full\b/);
  await field('phonefull').uncheck();
  assert.equal('phoneFull' in (await props()), false);
});

test('every button on the website: shape, colour, font, size and outline, in their shortest form', async () => {
  await fresh();
  const shared = page.locator('#propBody [data-block="btnShared"]');
  assert.match(await shared.textContent(), /These change all your buttons at once\.(?! A button)/);
  await page.click('[data-btnshape="pill"]');
  assert.equal((await settings()).buttonShape, 'pill');
  assert.equal(await page.getAttribute('[data-btnshape="pill"]', 'aria-pressed'), 'true');
  await page.click('[data-btnshape="rounded"]');
  assert.equal('buttonShape' in (await settings()), false);

  const colourNote = () => page.locator('#propBody [data-swatches="btncolor"] + .slotNote').textContent();
  assert.match(await colourNote(), /^Buttons are the same color as links\./);
  await page.click('#propBody [data-btncolor="#2b2924"]');
  assert.equal((await settings()).buttonColor, '#2b2924');
  assert.match(await colourNote(), /^Every button on your website takes this color\./);
  assert.equal(
    await page.locator('[data-btnshape="square"] .btnSample').evaluate((n) => getComputedStyle(n).backgroundColor),
    'rgb(43, 41, 36)',
    'the samples show the button colour',
  );
  await page.click('#propBody [data-swatches="btncolor"] .sw-links');
  assert.equal('buttonColor' in (await settings()), false);

  const steps = await undoCount();
  await field('btnsize').selectOption('xlarge');
  await field('btnsize').selectOption('xlarge');
  assert.equal((await settings()).buttonSize, 'xlarge');
  assert.equal(await undoCount(), steps + 1, 'the same size again takes no step');
  await field('btnoutline').selectOption('thick');
  await field('btnfont').selectOption('poppins');
  const s = await settings();
  assert.deepEqual([s.buttonOutline, s.buttonFont], ['thick', 'poppins']);
  await field('btnsize').selectOption('normal');
  await field('btnoutline').selectOption('medium');
  await field('btnfont').selectOption('');
  const back = await settings();
  assert.deepEqual(
    ['buttonSize', 'buttonOutline', 'buttonFont'].filter((k) => k in back),
    [],
  );
});

test('the button panel passes axe-core with the group and the own look open', async () => {
  const project = elementsProject();
  const btn = project.site.pages[0].sections[1].rows.find((r) => r.id === 'row-btn').elements[0];
  btn.props.more = [{ text: 'Write', link: '', style: 'secondary', look: { outline: 'thick' } }];
  await fresh(project);
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the button panel' });
  await action('btn-pick').nth(1).click();
  assert.match(await page.locator('#propBody').textContent(), /A button with a look of its own keeps it\./);
  assert.equal(await field('ownoutline').inputValue(), 'thick');
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the own look of the second button' });
  // The chips answer the keyboard.
  await action('btn-pick').nth(0).focus();
  await page.keyboard.press('Enter');
  assert.equal(await field('text').inputValue(), 'Order now');
});
