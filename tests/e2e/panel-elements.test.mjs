// The element and row panels in Chromium: each control of each kind writes
// its shortest form, changes the canvas and takes the undo steps its kind
// takes; the row panel, the place in the row, copy and delete, the card and
// its background block; axe-core and the keyboard over every panel.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor, changeProject } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';
import { elementsProject, PHOTO } from '../fixtures/editor/elements.mjs';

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
}

// Selects an element, a row or a section as a click on the canvas would.
function selectThing(kind, id) {
  return inEditor(
    page,
    async (m, { kind, id }) => (await import('/page/editor/canvas/selection.js')).select(kind, id),
    {
      kind,
      id,
    },
  );
}

const stored = (id) =>
  inEditor(
    page,
    ({ state, walkers }, id) => walkers.findElement(state.editor.project, 'home', id)?.element ?? null,
    id,
  );
const storedRow = (id) =>
  inEditor(page, ({ state, walkers }, id) => walkers.findRow(state.editor.project, 'home', id)?.row ?? null, id);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
const box = (id) => page.locator(`#canvas [data-el-id="${id}"]`);
const boxClass = (id) => box(id).getAttribute('class');
const visibleColour = (name) => page.locator(`#propBody .field > input[type="color"][data-field="${name}"]`);
const field = (name) => page.locator(`#propBody [data-field="${name}"]`).first();
const noteOf = (name) =>
  field(name).evaluate((node) => [...node.closest('.field').querySelectorAll('.slotNote')].map((n) => n.textContent));

// Each case selects an element, makes one choice and checks what is stored,
// what the canvas shows and the undo steps; `back` sets the default again,
// which removes the key.
const CASES = [
  {
    name: 'image fill style',
    id: 'el-img',
    field: 'fit',
    value: 'contain',
    props: (p) => p.fit === 'contain',
    canvas: (cls) => /\bfit-contain\b/.test(cls),
    back: 'cover',
    gone: (p) => !('fit' in p),
  },
  {
    name: 'social icons alignment',
    id: 'el-social',
    field: 'align',
    value: 'left',
    props: (p) => p.align === 'left',
    canvas: (cls) => /\balign-left\b/.test(cls),
    back: 'center',
    gone: (p) => !('align' in p),
  },
  {
    name: 'social icons size',
    id: 'el-social',
    field: 'iconsize',
    value: 'xlarge',
    props: (p) => p.size === 'xlarge',
    canvas: (cls) => /\bsize-xlarge\b/.test(cls),
    back: 'medium',
    gone: (p) => !('size' in p),
  },
  {
    name: 'text alignment',
    id: 'el-text',
    field: 'align',
    value: 'right',
    props: (p) => p.align === 'right',
    canvas: (cls) => /\balign-right\b/.test(cls),
    back: 'left',
    gone: (p) => !('align' in p),
  },
  {
    name: 'text size',
    id: 'el-text',
    field: 'textsize',
    value: 'xlarge',
    props: (p) => p.textSize === 'xlarge',
    canvas: (cls) => /\bts-xlarge\b/.test(cls),
    back: 'normal',
    gone: (p) => !('textSize' in p),
  },
  {
    name: 'text width',
    id: 'el-text',
    field: 'textwidth',
    value: 'narrow',
    props: (p) => p.textWidth === 'narrow',
    canvas: (cls) => /\btw-narrow\b/.test(cls),
    back: 'full',
    gone: (p) => !('textWidth' in p),
  },
  {
    name: 'spacer gap size',
    id: 'el-spacer',
    field: 'height',
    value: 'large',
    props: (p) => p.height === 'large',
    canvas: (cls) => /\bh-large\b/.test(cls),
    back: 'medium',
    gone: (p) => !('height' in p),
  },
  {
    name: 'card padding',
    id: 'el-card',
    field: 'padding',
    value: 'xsmall',
    props: (p) => p.padding === 'xsmall',
    canvas: (cls) => /\bpad-xsmall\b/.test(cls),
    back: 'medium',
    gone: (p) => !('padding' in p),
  },
  {
    name: 'card corners',
    id: 'el-card',
    field: 'radius',
    value: 'round',
    props: (p) => p.radius === 'round',
    canvas: (cls) => /\bcorner-round\b/.test(cls),
    back: 'soft',
    gone: (p) => !('radius' in p),
  },
  {
    name: 'card text colour by hand',
    id: 'el-card',
    field: 'texttone',
    value: 'light',
    props: (p) => p.textTone === 'light' && p.toneManual === true,
    canvas: (cls) => /\btone-light\b/.test(cls),
    back: 'dark',
    gone: (p) => !('textTone' in p) && p.toneManual === true,
  },
];

for (const c of CASES) {
  test(`${c.name}: stored, drawn, one undo step for the run`, async () => {
    await fresh();
    await selectThing('element', c.id);
    const before = await stored(c.id);
    await field(c.field).selectOption(c.value);
    const after = await stored(c.id);
    assert.ok(c.props(after.props), `stored props ${JSON.stringify(after.props)}`);
    assert.ok(c.canvas(await boxClass(c.id)), `canvas class ${await boxClass(c.id)}`);
    await field(c.field).selectOption(c.back);
    const back = (await stored(c.id)).props;
    assert.ok(c.gone(back), `the default is stored as no key: ${JSON.stringify(back)}`);
    assert.equal(await undoCount(), 1, 'both choices made with the list focused share one step');
    await page.click('#btnUndo');
    assert.deepEqual(await stored(c.id), before);
  });
}

test('place in the row: a full-width block moved off the left becomes half as wide, a narrower one keeps its width', async () => {
  await fresh();
  await selectThing('element', 'el-img');
  assert.deepEqual(await noteOf('blockplace'), [
    'Middle gives the block a line of its own. A block as wide as the row becomes half as wide, so it has room to move. Drag its handle to change the width.',
  ]);
  await field('blockplace').selectOption('middle');
  let img = await stored('el-img');
  assert.equal(img.props.blockPlace, 'middle');
  assert.equal(img.colSpan, 6);
  assert.match(await boxClass('el-img'), /^bp-middle /);
  await field('blockplace').selectOption('left');
  img = await stored('el-img');
  assert.equal('blockPlace' in img.props, false);
  assert.equal(img.colSpan, 6, 'going back to the left keeps the width');

  await selectThing('element', 'el-small');
  await field('blockplace').selectOption('right');
  assert.equal((await stored('el-small')).colSpan, 4);
  assert.equal((await stored('el-small')).props.blockPlace, 'right');

  // Neither spacers nor the things inside a card have a place in the row.
  for (const id of ['el-spacer', 'el-child']) {
    await selectThing('element', id);
    assert.equal(await page.locator('#propBody [data-field="blockplace"]').count(), 0, id);
    assert.equal(await page.locator('#propBody [data-action="delete-element"]').count(), 1, id);
  }
});

test('the row panel lines things up and tells whether there is anything to line up against', async () => {
  await fresh();
  await selectThing('row', 'row-card');
  assert.equal(await page.textContent('#propTitle'), 'Row');
  assert.deepEqual(await noteOf('rowalign'), [
    'Equal height makes everything in this row as tall as the tallest, which is what a row of cards wants.',
  ]);
  await field('rowalign').selectOption('equal');
  assert.equal((await storedRow('row-card')).align, 'equal');
  assert.match(await page.getAttribute('#canvas [data-row-id="row-card"]', 'class'), /\bv-equal\b/);
  await field('rowalign').selectOption('middle');
  assert.equal('align' in (await storedRow('row-card')), false);
  assert.equal(await undoCount(), 1);

  await selectThing('row', 'row-img');
  assert.deepEqual(await noteOf('rowalign'), [
    'This row holds one thing, so lining up has nothing to work against yet. Put something beside it first.',
  ]);
});

test('delete buttons: the element, the card with what is in it, the row; one undo step each, nothing selected', async () => {
  for (const { kind, id, action, text, gone } of [
    {
      kind: 'element',
      id: 'el-img',
      action: 'delete-element',
      text: 'Delete this element',
      gone: () => stored('el-img'),
    },
    {
      kind: 'element',
      id: 'el-card',
      action: 'delete-element',
      text: "Delete this card and what's in it",
      gone: () => stored('el-child'),
    },
    { kind: 'row', id: 'row-card', action: 'delete-row', text: 'Delete this row', gone: () => stored('el-beside') },
  ]) {
    await fresh();
    await selectThing(kind, id);
    const button = page.locator(`#propBody [data-action="${action}"]`);
    assert.equal(await button.textContent(), text);
    await button.click();
    assert.equal(await gone(), null, `${id} is gone`);
    assert.equal(await inEditor(page, ({ state }) => state.editor.selection), null);
    assert.equal(await undoCount(), 1);
    await page.click('#btnUndo');
    assert.notEqual(await gone(), null, `undo brings ${id} back`);
  }
});

test('the copy button copies the element, or the card with what is in it, as one undo step', async () => {
  for (const { id, text } of [
    { id: 'el-img', text: 'Copy this element' },
    { id: 'el-card', text: "Copy this card and what's in it" },
  ]) {
    await fresh();
    await selectThing('element', id);
    const button = page.locator('#propBody [data-action="duplicate-element"]');
    assert.equal(await button.textContent(), text);
    assert.equal(await button.getAttribute('title'), 'Ctrl+D');
    const count = () => page.locator('#canvas [data-el-id]').count();
    const before = await count();
    await button.click();
    assert.ok((await count()) > before, 'the copy is drawn');
    assert.equal(await undoCount(), 1);
    const selected = await inEditor(page, ({ state }) => state.editor.selection);
    assert.notEqual(selected.id, id, 'the copy is selected');
  }
});

test('an element that goes while its panel shows leaves an empty panel, and a change still on its way is ignored', async () => {
  await fresh();
  await selectThing('element', 'el-spacer');
  await changeProject(
    page,
    (project, id, state, walkers) => {
      const found = walkers.findElement(project, state.currentPageId, id);
      found.list.splice(found.index, 1);
    },
    'el-spacer',
  );
  assert.equal(await page.locator('#propBody > *').count(), 0);
  const changed = await inEditor(page, async (m) => {
    const { propBinding } = await import('/page/editor/panel/panels/element-bindings.js');
    return m.actions.runAction('setField', {
      binding: propBinding({ id: 'el-spacer', type: 'spacer' }, 'height', 'height', 'medium'),
      value: 'large',
    });
  });
  assert.equal(changed, false);
  // An element of another type under the same id is left alone too.
  await fresh();
  await selectThing('element', 'el-spacer');
  const other = await inEditor(page, async (m) => {
    const { propBinding } = await import('/page/editor/panel/panels/element-bindings.js');
    return m.actions.runAction('setField', {
      binding: propBinding({ id: 'el-spacer', type: 'image' }, 'fit', 'fit', 'cover'),
      value: 'contain',
    });
  });
  assert.equal(other, false);
  assert.deepEqual((await stored('el-spacer')).props, { height: 'medium' });
  assert.deepEqual(b.errors, []);
});

const options = (name) => field(name).evaluate((s) => [...s.options].map((o) => o.value));

test('text style: the alignment follows the style it had by default, and justify goes with body text', async () => {
  for (const { id, from, variant, align } of [
    { id: 'el-text', from: 'left', variant: 'heading', align: 'center' },
    { id: 'el-text', from: 'right', variant: 'heading', align: 'right' },
    { id: 'el-hero', from: 'left', variant: 'heading', align: 'left' },
    { id: 'el-text', from: 'justify', variant: 'subheading', align: 'left' },
    { id: 'el-hero', from: 'justify', variant: 'subheading', align: 'center' },
  ]) {
    await fresh();
    await selectThing('element', id);
    await field('align').selectOption(from);
    await field('variant').focus();
    await field('variant').selectOption(variant);
    const props = (await stored(id)).props;
    const label = `${id} ${from} to ${variant}`;
    assert.equal(props.variant, variant, label);
    assert.equal(props.align ?? 'left', align, label);
    assert.equal(await undoCount(), 1, `${label}: the open list's run is one step`);
    assert.match(await boxClass(id), new RegExp(`variant-${variant} align-${align}`), label);
    assert.equal(await field('align').inputValue(), align, label);
    assert.deepEqual(await options('align'), ['left', 'center', 'right'], `${label}: no justify`);
    assert.deepEqual(await options('textsize'), ['small', 'normal', 'large', 'xlarge'], label);
    assert.match(await page.getAttribute('#propBody .richBox', 'class'), new RegExp(`rich-${variant}`), label);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'variant', `${label}: focus stays`);
  }
  // Back to body text: justify and extra small are offered again.
  await field('variant').selectOption('body');
  assert.deepEqual(await options('align'), ['left', 'center', 'right', 'justify']);
  assert.equal((await options('textsize'))[0], 'xsmall');
  assert.equal('variant' in (await stored('el-hero')).props, false, 'body text is the default');
});

test('text notes: justify, the sizes on a phone, and the width', async () => {
  await fresh();
  await selectThing('element', 'el-text');
  assert.deepEqual(await noteOf('align'), ['']);
  await field('align').selectOption('justify');
  assert.match((await noteOf('align'))[0], /^Justify lines up both edges and splits long words with hyphens/);
  assert.deepEqual(await noteOf('textsize'), ['On a phone, Extra large comes a step closer to Large.']);
  assert.deepEqual(await noteOf('textwidth'), [
    'Narrow keeps a long paragraph easy to read. Photos and cards still use the whole row.',
  ]);
  await field('variant').selectOption('heading');
  assert.deepEqual(await noteOf('textsize'), [
    'On a phone, headings shrink to fit the screen, and Large and Extra large come close to Normal.',
  ]);
});

test('text colour: a swatch, automatic again, and the note that says which', async () => {
  await fresh();
  await selectThing('element', 'el-text');
  const colourNote = () => page.locator('#propBody [data-swatches="textcolor"] + .slotNote').textContent();
  assert.equal(await colourNote(), "Automatic uses the section's dark or light text.");
  assert.equal(
    await page.getAttribute('#propBody [data-textcolor="#c0392b"]', 'aria-label'),
    'Your accent color',
    'the accent joins the word colours',
  );
  await page.click('#propBody [data-textcolor="#8f3b2d"]');
  assert.equal((await stored('el-text')).props.color, '#8f3b2d');
  assert.match(await box('el-text').getAttribute('style'), /color:\s*(#8f3b2d|rgb\(143, 59, 45\))/);
  assert.match(await colourNote(), /^This color stays whatever the background does\./);
  await page.click('#propBody [data-swatches="textcolor"] .sw-auto');
  assert.equal('color' in (await stored('el-text')).props, false);
  assert.equal(await undoCount(), 2, 'each swatch is a step');
});

test('text font: the site font by style, headings-only fonts for headings only, and the notes', async () => {
  const project = elementsProject();
  project.site.settings.fonts = { heading: 'fraunces', body: 'inter' };
  const row = project.site.pages[0].sections[1].rows.find((r) => r.id === 'row-text');
  row.elements[0].props.font = 'oswald';
  await fresh(project);
  await selectThing('element', 'el-text');
  const first = () => field('font').evaluate((s) => s.options[0].textContent);
  assert.equal(await first(), 'Site font (Inter)');
  assert.equal((await options('font')).includes('oswald'), false);
  assert.equal(await field('font').inputValue(), '', 'a headings-only font reads as the site font on body text');
  assert.deepEqual(await noteOf('font'), ['Oswald is for headings only, so this body text uses the site font.']);
  await field('font').selectOption('poppins');
  assert.equal((await stored('el-text')).props.font, 'poppins');
  assert.match(await boxClass('el-text'), /\bfont-poppins\b/);
  assert.deepEqual(await noteOf('font'), []);
  await field('font').selectOption('poppins');
  assert.equal(await undoCount(), 1, 'the same font again takes no step');
  await field('variant').selectOption('heading');
  assert.equal(await first(), 'Site font (Fraunces)');
  assert.ok((await options('font')).includes('oswald'));
  await field('font').selectOption('cinzel');
  assert.deepEqual(await noteOf('font'), ['Cinzel has no italic, so slanted words stay upright.']);
  await field('font').selectOption('');
  assert.equal('font' in (await stored('el-text')).props, false);
});

test('image corners and shapes: tiles write their shortest form, the notes and the focal spot follow', async () => {
  await fresh();
  await selectThing('element', 'el-img');
  const img = async () => (await stored('el-img')).props;
  const shapeNote = () => page.locator('#propBody .imgShapes + .slotNote').textContent();
  assert.equal(await page.getAttribute('[data-imgcorners="rounded"]', 'aria-pressed'), 'true');
  assert.equal(await page.getAttribute('[data-imgshape="auto"]', 'aria-pressed'), 'true');
  assert.equal(await shapeNote(), 'Automatic keeps the photos in a row the same height, as Tavelune always has.');
  assert.equal(await page.locator('#propBody [data-action="img-focal"]').count(), 0, 'nothing is trimmed yet');

  await page.click('[data-imgshape="portrait"]');
  assert.equal((await img()).shape, 'portrait');
  assert.match(await boxClass('el-img'), /\bshape-portrait\b/);
  assert.equal(
    await shapeNote(),
    'This shape holds on every screen, phones too. Tall shapes work best in a narrow column.',
  );
  await page.click('#propBody [data-action="img-focal"][data-spot="center top"]');
  assert.equal((await img()).focal, 'center top');
  assert.match(await box('el-img').locator('img').getAttribute('style'), /object-position:\s*center top/);

  await field('fit').selectOption('contain');
  assert.equal(await page.locator('#propBody [data-action="img-focal"]').count(), 0, 'a whole picture is not trimmed');
  await field('fit').selectOption('cover');

  await page.click('[data-imgshape="original"]');
  assert.equal(await shapeNote(), 'Original shows the whole photo in its own shape, with nothing trimmed.');
  assert.equal(await page.locator('#propBody [data-field="fit"]').count(), 0, 'no fill style for the original shape');
  await page.click('[data-imgshape="auto"]');
  assert.equal('shape' in (await img()), false);

  await page.click('[data-imgcorners="circle"]');
  assert.equal((await img()).corners, 'circle');
  assert.match(await boxClass('el-img'), /\bcorners-circle\b/);
  assert.equal(await page.locator('#propBody [data-imgshape]').count(), 0, 'a circle has no shape');
  assert.deepEqual(
    await page
      .locator('#propBody [data-action="img-focal"]')
      .first()
      .evaluate((n) => n.closest('.field').querySelector('.slotNote').textContent),
    'A circle trims the photo to a square. Pick the part that has to stay in view.',
  );
  await page.click('[data-imgcorners="rounded"]');
  assert.equal('corners' in (await img()), false);
  await page.click('[data-imgcorners="rounded"]');
  assert.equal(
    await undoCount(),
    7,
    'each tile and spot is a step, the fill style run one; the pressed tile takes none',
  );

  await selectThing('element', 'el-small');
  await page.click('[data-imgcorners="circle"]');
  assert.ok(
    (await page.locator('#propBody').textContent()).includes(
      'A circle trims the photo to a square. Once there is a photo, you can pick which part stays.',
    ),
  );
});

test('image description and picture: typing is one step, a linked picture asks for where it leads, a new picture through the intake', async () => {
  const project = elementsProject();
  project.site.pages[0].sections[1].rows.find((r) => r.id === 'row-small').elements[0].props.link =
    'https://example.com/';
  await fresh(project);
  await selectThing('element', 'el-small');
  assert.match((await noteOf('alt'))[0], /^This picture is a link, so screen readers read this description out/);
  await field('alt').focus();
  await page.keyboard.type('Our bakery');
  assert.equal((await stored('el-small')).props.alt, 'Our bakery');
  assert.equal(await undoCount(), 1);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'alt');

  await field('imgfile').setInputFiles(photoFile());
  await page.waitForFunction(() =>
    /^Added|^Optimised/.test(document.querySelector('#propBody [data-intake]')?.textContent),
  );
  assert.match((await stored('el-small')).props.src, /^data:image\//);
  assert.equal(await box('el-small').locator('img').count(), 1);
  assert.equal(await undoCount(), 2);
  await field('imgfile').setInputFiles({ name: 'x.png', mimeType: 'image/png', buffer: Buffer.from('nope') });
  await page.waitForFunction(() =>
    /isn't a picture/.test(document.querySelector('#propBody [data-intake]')?.textContent),
  );
  assert.equal(await undoCount(), 2, 'an unreadable file changes nothing');
});

test('social icons: colour swatches and the addresses group with its summary and first-time opening', async () => {
  await fresh();
  await selectThing('element', 'el-social');
  await page.click('#propBody [data-iconcolor="#1f4e79"]');
  assert.equal((await stored('el-social')).props.color, '#1f4e79');
  await page.click('#propBody [data-swatches="iconcolor"] .sw-auto');
  assert.equal('color' in (await stored('el-social')).props, false);
  assert.equal(await page.textContent('[data-group="social"] .pSum'), '1 address, also at the bottom');
  assert.equal(
    await page.getAttribute('[data-group="social"]', 'aria-expanded'),
    'false',
    'closed while addresses exist',
  );
});

// Sets a visible colour input as the system chooser would, one reported
// colour after another.
async function chooseColours(name, colours) {
  const input = visibleColour(name);
  await input.focus();
  for (const colour of colours) {
    await input.evaluate((node, colour) => {
      node.value = colour;
      node.dispatchEvent(new Event('input', { bubbles: true }));
    }, colour);
  }
}

const cardBackground = async () => (await stored('el-card')).props;
const pressed = (name) =>
  page
    .locator(`#propBody [data-swatches="${name}"] [aria-pressed="true"]`)
    .evaluateAll((nodes) => nodes.map((n) => n.getAttribute(`data-${n.closest('[data-swatches]').dataset.swatches}`)));

test('the card background: colour by swatch and by chooser, the automatic text tone, and the colour kept under a photo', async () => {
  await fresh();
  await selectThing('element', 'el-card');
  assert.deepEqual(await field('bgtype').evaluate((s) => [...s.options].map((o) => o.value)), [
    'none',
    'color',
    'image',
  ]);
  await field('bgtype').selectOption('color');
  assert.deepEqual((await cardBackground()).background, { type: 'color' });
  assert.equal(await undoCount(), 1, 'the type steps by itself');

  await page.click('#propBody [data-bgcolor="#1f4e79"]');
  let props = await cardBackground();
  assert.deepEqual(props.background, { type: 'color', value: '#1f4e79' });
  assert.equal(props.textTone, 'light', 'navy takes light text by itself');
  assert.match(await boxClass('el-card'), /\btone-light\b/);
  assert.match(await box('el-card').getAttribute('style'), /#1f4e79|rgb\(31, 78, 121\)/);
  assert.equal(await field('texttone').inputValue(), 'light');
  assert.deepEqual(await pressed('bgcolor'), ['#1f4e79']);
  assert.equal(await undoCount(), 2);

  await chooseColours('bgcolor', ['#fafafa', '#f0e0d0']);
  props = await cardBackground();
  assert.equal(props.background.value, '#f0e0d0');
  assert.equal('textTone' in props, false, 'a pale colour goes back to dark text');
  assert.equal(await field('texttone').inputValue(), 'dark', 'the text colour select follows in place');
  assert.deepEqual(await pressed('bgcolor'), ['custom'], 'a colour outside the swatches presses the custom one');
  assert.equal(await undoCount(), 3, 'the chooser run is one step');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'bgcolor', 'the focus stays');

  await field('bgtype').selectOption('image');
  assert.deepEqual((await cardBackground()).background, { type: 'image', value: '#f0e0d0' });
  await field('bgtype').selectOption('color');
  assert.equal(await visibleColour('bgcolor').inputValue(), '#f0e0d0');

  await field('bgtype').selectOption('none');
  assert.deepEqual((await cardBackground()).background, { type: 'none', value: '#f0e0d0' });
  assert.equal(await page.locator('#propBody [data-field="bgcolor"]').count(), 0);
});

test("a background's type and the colour chosen next in the colour box are one undo step", async () => {
  await fresh();
  await selectThing('element', 'el-card');
  await field('bgtype').selectOption('color');
  await chooseColours('bgcolor', ['#336699', '#224488']);
  assert.deepEqual((await cardBackground()).background, { type: 'color', value: '#224488' });
  assert.equal(await undoCount(), 1, 'the type left its run open for the colour');
  await inEditor(page, ({ actions }) => actions.runAction('undo'));
  assert.equal('background' in (await cardBackground()), false, 'one undo takes back both');
});

test('after a new background type, a change to a field outside the background takes its own undo step', async () => {
  await fresh();
  await selectThing('element', 'el-card');
  await field('bgtype').selectOption('color');
  const steps = await undoCount();
  await field('padding').focus();
  await field('padding').selectOption('large');
  assert.equal(await undoCount(), steps + 1, 'the padding is a step of its own');
  await inEditor(page, ({ actions }) => actions.runAction('undo'));
  assert.equal((await cardBackground()).background?.type, 'color', 'undo keeps the background type');
});

test('a new link kind and the address typed next are one undo step; other words typed next take their own', async () => {
  await fresh();
  await selectThing('element', 'el-btn');
  const button = async () => (await stored('el-btn')).props;
  const steps = await undoCount();
  await field('linkkind').focus();
  await field('linkkind').selectOption('email');
  await field('linkvalue').fill('hello@example.com');
  assert.equal(await undoCount(), steps + 1, 'the kind and its address are one step');
  assert.equal((await button()).link, 'mailto:hello@example.com');

  await field('linkkind').focus();
  await field('linkkind').selectOption('web');
  await field('text').fill('Visit us');
  assert.equal(await undoCount(), steps + 3, 'the button’s words are a step of their own');
  await inEditor(page, ({ actions }) => actions.runAction('undo'));
  assert.deepEqual(
    [(await button()).text, (await button()).linkKind],
    ['Order now', 'web'],
    'undo takes back the words and keeps the new kind',
  );
});

test('a text tone chosen by hand stays whatever the background does', async () => {
  await fresh();
  await selectThing('element', 'el-card');
  await field('texttone').selectOption('light');
  await field('bgtype').selectOption('color');
  await page.click('#propBody [data-bgcolor="#ffffff"]');
  const props = await cardBackground();
  assert.equal(props.textTone, 'light');
  assert.equal(props.toneManual, true);
});

const photoFile = () => ({
  name: 'loaves.png',
  mimeType: 'image/png',
  buffer: Buffer.from(PHOTO.slice(PHOTO.indexOf(',') + 1), 'base64'),
});
const intakeNote = () => page.locator('#propBody [data-intake]').textContent();

test('a photo for the card background through the intake: colour kept, tone set by the first photo, unreadable files refused', async () => {
  const project = elementsProject();
  const card = project.site.pages[0].sections[1].rows.find((r) => r.id === 'row-card').elements[0];
  card.props.background = { type: 'color', value: '#fafafa', focal: 'left top' };
  await fresh(project);
  await selectThing('element', 'el-card');
  await field('bgtype').selectOption('image');
  assert.deepEqual(await noteOf('bgfile'), ['Choose a photo for this card.', '']);

  await field('bgfile').setInputFiles({
    name: 'notes.png',
    mimeType: 'image/png',
    buffer: Buffer.from('not a picture'),
  });
  await page.waitForFunction(() =>
    /isn't a picture/.test(document.querySelector('#propBody [data-intake]').textContent),
  );
  assert.equal(await intakeNote(), "That file isn't a picture this browser can read.");
  assert.deepEqual((await cardBackground()).background, { type: 'image', value: '#fafafa', focal: 'left top' });

  await field('bgfile').setInputFiles(photoFile());
  await page.waitForFunction(() =>
    /^Added|^Optimised/.test(document.querySelector('#propBody [data-intake]')?.textContent),
  );
  const props = await cardBackground();
  assert.match(props.background.image, /^data:image\//);
  assert.equal(props.background.value, '#fafafa');
  assert.equal(props.background.focal, 'left top');
  assert.equal(props.textTone, 'light', 'a first photo under the dark overlay takes light text');
  assert.equal(
    await page.locator('#propBody [data-action="bg-focal"]').count(),
    9,
    'the focal spots come with the photo',
  );
  // Once the panel shows another selection, the note tells the photo's size.
  await selectThing('element', 'el-text');
  await selectThing('element', 'el-card');
  assert.match((await noteOf('bgfile'))[0], /^Photo in place, \d+ KB\.$/);
});

function withPhotoCard() {
  const project = elementsProject();
  const card = project.site.pages[0].sections[1].rows.find((r) => r.id === 'row-card').elements[0];
  card.props.background = { type: 'image', value: '#ffffff', image: PHOTO };
  card.props.textTone = 'light';
  return project;
}

test('a photo background: focal spot, overlay colour and strength, each with the tone that suits it', async () => {
  await fresh(withPhotoCard());
  await selectThing('element', 'el-card');
  assert.deepEqual(await noteOf('ovcolor'), [
    'Darken with light text is the usual choice. Lighten suits a dark photo with dark text. Any other color tints the photo instead.',
  ]);
  assert.deepEqual(await pressed('ovcolor'), ['dark']);
  await page.click('#propBody [data-spot="right top"]');
  assert.equal((await cardBackground()).background.focal, 'right top');
  assert.equal(await page.getAttribute('#propBody [data-spot="right top"]', 'aria-pressed'), 'true');
  await page.click('#propBody [data-spot="center center"]');
  assert.equal('focal' in (await cardBackground()).background, false, 'the middle is the default');

  await page.click('#propBody [data-ovcolor="light"]');
  let props = await cardBackground();
  assert.deepEqual(props.background.overlay, { color: 'light' });
  assert.equal('textTone' in props, false, 'a lightened photo takes dark text');
  await page.click('#propBody [data-ovcolor="#8f3b2d"]');
  assert.deepEqual(await noteOf('ovcolor'), [
    'This color tints the photo. The strength below says how much of it shows.',
  ]);

  const steps = await undoCount();
  const slider = field('ovstrength');
  await slider.focus();
  for (const value of ['20', '65']) {
    await slider.evaluate((node, value) => {
      node.value = value;
      node.dispatchEvent(new Event('input', { bubbles: true }));
    }, value);
  }
  props = await cardBackground();
  assert.deepEqual(props.background.overlay, { color: '#8f3b2d', strength: 65 });
  assert.equal(await slider.evaluate((n) => n.labels[0].textContent), 'Overlay strength 65%');
  assert.equal(await undoCount(), steps + 1, 'the slider run is one step');
  await slider.evaluate((node) => {
    node.value = '45';
    node.dispatchEvent(new Event('input', { bubbles: true }));
  });
  assert.deepEqual((await cardBackground()).background.overlay, { color: '#8f3b2d' });
});

test('the background block on a section: colour and photo only, the hand-set tone kept', async () => {
  await fresh();
  // The section panel places the block; here a stand-in panel does.
  await inEditor(page, async () => {
    const { definePanels } = await import('/page/editor/panel/panel.js');
    const { backgroundBlock } = await import('/page/editor/panel/panels/background.js');
    const { findSection } = await import('/page/model/walkers.js');
    definePanels({
      section: (state) =>
        backgroundBlock(state, {
          owner: (project, s) => findSection(project, s.currentPageId, s.selection?.id)?.section ?? null,
          noun: 'section',
        }),
    });
  });
  await selectThing('section', 'sec-main');
  assert.deepEqual(await field('bgtype').evaluate((s) => [...s.options].map((o) => o.value)), ['color', 'image']);
  await page.click('#propBody [data-bgcolor="#2b2924"]');
  const section = () =>
    inEditor(page, ({ state }) => state.editor.project.site.pages[0].sections.find((s) => s.id === 'sec-main'));
  assert.deepEqual((await section()).background, { type: 'color', value: '#2b2924' });
  assert.equal((await section()).textTone, 'light');
  await inEditor(page, ({ state }) => {
    const s = state.editor.project.site.pages[0].sections.find((x) => x.id === 'sec-main');
    s.textTone = 'dark';
    s.toneManual = true;
  });
  await page.click('#propBody [data-bgcolor="#1f4e79"]');
  assert.equal((await section()).textTone, 'dark', 'the tone set by hand stays');
  await inEditor(page, async () => (await import('/page/editor/panel/panel.js')).definePanels({ section: () => [] }));
});

// Every panel of this file's fixture, by what is selected.
const PANELS = [
  ['element', 'el-img'],
  ['element', 'el-small'],
  ['element', 'el-social'],
  ['element', 'el-text'],
  ['row', 'row-card'],
  ['element', 'el-spacer'],
  ['element', 'el-card'],
  ['element', 'el-child'],
];

test('every panel passes axe-core, and every control is reached and used by keyboard', async () => {
  await fresh(withPhotoCard());
  for (const [kind, id] of PANELS) {
    await selectThing(kind, id);
    await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: `the panel of ${id}` });
    // Tab from the panel's title through the body reaches every control
    // the person can use.
    const reached = await page.evaluate(() => {
      const body = document.getElementById('propBody');
      const controls = [...body.querySelectorAll('button, select, input, textarea, [contenteditable="true"]')].filter(
        (n) => n.tabIndex >= 0 && !n.closest('[hidden]'),
      );
      return {
        count: controls.length,
        names: controls.map(
          (n) => n.dataset.field || n.dataset.action || n.dataset.spot || n.getAttribute('aria-label'),
        ),
      };
    });
    assert.ok(reached.count > 0);
    await page
      .locator('#propBody')
      .evaluate((n) => n.querySelector('button, select, input, textarea, [contenteditable="true"]').focus());
    const seen = [];
    for (let i = 0; i < reached.count; i++) {
      seen.push(
        await page.evaluate(() =>
          document.getElementById('propBody').contains(document.activeElement) ? 'in' : 'out',
        ),
      );
      await page.keyboard.press('Tab');
    }
    assert.ok(
      seen.every((s) => s === 'in'),
      `${id}: Tab stays in the panel through its ${reached.count} controls`,
    );
  }
  // A spot and a swatch answer the keyboard.
  await selectThing('element', 'el-card');
  await page.focus('#propBody [data-spot="left bottom"]');
  await page.keyboard.press('Enter');
  assert.equal((await cardBackground()).background.focal, 'left bottom');
  await page.focus('#propBody [data-ovcolor="light"]');
  await page.keyboard.press('Space');
  assert.equal((await cardBackground()).background.overlay.color, 'light');
});
