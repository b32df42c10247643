// Steady work in Chromium: nothing moves under the pointer while a drag is
// under way, a drop lands where it was aimed at the first try and becomes the
// selection, a card's contents are no target, the panel shows a new selection
// from its title and an opened group in view, the new page's name field is
// in view after "+ Add page", and the page tabs are right after Preview.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { inEditor, openEditor, openProject } from '../support/editor-page.mjs';
import { history, hover, lit, pageLayout, pointIn, release, showLayout, startDrag } from '../support/drag.mjs';

let b;
let page;
before(async () => {
  b = await openEditor({ width: 1400, height: 900 });
  page = b.page;
});
after(() => b.close());

const el = (id) => `#canvas [data-el-id="${id}"]`;
const palette = (item) => pointIn(page, `.pal-item[data-palette="${item}"]`);
const selection = () => inEditor(page, ({ state }) => state.editor.selection);

// Lets the page draw `count` frames, so work it does frame by frame is done.
const frames = (count) =>
  page.evaluate(
    (n) =>
      new Promise((done) => {
        const next = (left) => (left === 0 ? done() : requestAnimationFrame(() => next(left - 1)));
        next(n);
      }),
    count,
  );

// Where every element, row and section of the canvas is on screen.
const boxes = () =>
  page.$$eval('#canvas [data-el-id], #canvas [data-row-id], #canvas [data-section-id]', (nodes) =>
    Object.fromEntries(
      nodes.map((node) => {
        const key = node.dataset.elId ?? node.dataset.rowId ?? node.dataset.sectionId;
        const { x, y, width, height } = node.getBoundingClientRect();
        return [key, [x, y, width, height].map((n) => Math.round(n))];
      }),
    ),
  );

const LAYOUT = 's: one6 two6 | box6[kid other] empty6[] | three12 / t: four12 | five12';

test('nothing on the page moves when the drop zones appear, for every kind of drag', async () => {
  const cases = [
    ['a palette element', () => palette('text'), '#canvas .dz-rows'],
    ['a palette section', () => palette('section'), '#canvas .dz-secs'],
    ['the menu bar', () => palette('menu'), '#canvas [data-zone-menu]'],
    ['an element on the page', () => pointIn(page, el('three')), '#canvas [data-drag-self]'],
    ['a card on the page', () => pointIn(page, el('box'), 0.5, 0.97), '#canvas [data-drag-self].qm-el-card'],
  ];
  for (const [what, from, ready] of cases) {
    await showLayout(page, LAYOUT);
    const still = await boxes();
    await startDrag(page, await from(), ready);
    assert.deepEqual(await boxes(), still, `${what}: the page's boxes moved when the zones appeared`);
    // Released over the palette: no drop, and the page stays as it was.
    await hover(page, await palette('spacer'));
    await release(page);
    assert.deepEqual(await boxes(), still, `${what}: the page's boxes moved when the zones went`);
    assert.deepEqual(await history(page), [0, 0], what);
  }
});

test('a drop lands where the pointer was aimed before the drag began, and the dropped element is selected', async () => {
  // Points taken before the drag: between two rows, the right half of an
  // element, between a card's two children.
  const between = async (upper, lower) => {
    const a = await page.locator(upper).boundingBox();
    const z = await page.locator(lower).boundingBox();
    return { x: z.x + z.width / 2, y: (a.y + a.height + z.y) / 2 };
  };
  const cases = [
    [
      'between two rows',
      () => between('#canvas [data-row-id="s-r1"]', '#canvas [data-row-id="s-r2"]'),
      's: one6 two6 | new12 | box6[kid other] empty6[] | three12 / t: four12 | five12',
      'Text',
    ],
    [
      'beside an element',
      () => pointIn(page, el('two'), 0.85),
      's: one4 two4 new4 | box6[kid other] empty6[] | three12 / t: four12 | five12',
      'Text',
    ],
    [
      'between the children of a card',
      () => between(el('kid'), el('other')),
      's: one6 two6 | box6[kid new other] empty6[] | three12 / t: four12 | five12',
      'Text in a card',
    ],
  ];
  for (const [what, aim, expected, title] of cases) {
    await showLayout(page, LAYOUT);
    const point = await aim();
    await startDrag(page, await palette('text'));
    await hover(page, point);
    await release(page);
    assert.equal(await pageLayout(page), expected, what);
    const added = await selection();
    assert.equal(added?.kind, 'element', `${what}: the new text is selected`);
    assert.equal(await page.locator(`${el(added.id)}[data-selected]`).count(), 1, what);
    assert.equal(await page.locator('#propTitle').textContent(), title, what);
  }

  // A moved element is selected too, wherever the selection was.
  await showLayout(page, LAYOUT);
  await page.click(el('four'));
  const aim = await pointIn(page, el('one'), 0.1);
  await startDrag(page, await pointIn(page, el('three')), '#canvas [data-drag-self]');
  await hover(page, aim);
  await release(page);
  assert.equal(await pageLayout(page), 's: three4 one4 two4 | box6[kid other] empty6[] / t: four12 | five12');
  assert.deepEqual(await selection(), { kind: 'element', id: 'three' });
  assert.deepEqual(b.errors.map(String), []);
});

test("over a card's contents a drop has no target; the card's sides and zones still take it", async () => {
  await showLayout(page, LAYOUT);
  for (const [what, from] of [
    ['a palette text', () => palette('text')],
    ['a moved text', () => pointIn(page, el('three'))],
  ]) {
    await startDrag(page, await from());
    await hover(page, await pointIn(page, el('kid'), 0.3, 0.5));
    assert.deepEqual(await lit(page), [], `${what} over a child of the card`);
    await release(page);
    assert.equal(await pageLayout(page), 's: one6 two6 | box6[kid other] empty6[] | three12 / t: four12 | five12');
    assert.deepEqual(await history(page), [0, 0], what);
  }
  // The card's own edge, outside its children, is a side of the card; the
  // lit side shows a bar in the selection colour (its own shadow, which the
  // card's clipping leaves whole).
  await startDrag(page, await palette('text'));
  await hover(page, await pointIn(page, el('box'), 0.02, 0.5));
  assert.deepEqual(await lit(page), ['box dz-left']);
  const [shadow, sel] = await page.evaluate(() => [
    getComputedStyle(document.querySelector('#canvas [data-el-id="box"]')).boxShadow,
    getComputedStyle(document.body).getPropertyValue('--sel').trim(),
  ]);
  const rgb = await page.evaluate((colour) => {
    const probe = document.createElement('i');
    probe.style.color = colour;
    document.body.append(probe);
    const value = getComputedStyle(probe).color;
    probe.remove();
    return value;
  }, sel);
  assert.ok(shadow.startsWith(`${rgb} -12px`), `the lit left side's bar: ${shadow}`);
  await release(page);
  assert.equal(await pageLayout(page), 's: one6 two6 | new4 box4[kid other] empty4[] | three12 / t: four12 | five12');
});

test('a new selection shows its panel from the top; an opened group comes into view', async () => {
  await showLayout(page, LAYOUT);
  const panel = () =>
    page.evaluate(() => {
      const box = document.getElementById('propPanel');
      return { top: box.scrollTop, room: box.scrollHeight - box.clientHeight };
    });
  await page.click(el('one'));
  assert.ok((await panel()).room > 100, 'the text panel is taller than the window');
  await page.evaluate(() => (document.getElementById('propPanel').scrollTop = 10000));
  assert.ok((await panel()).top > 100);
  await page.click(el('two'));
  assert.equal((await panel()).top, 0, "the other text's panel starts at its title");
  assert.equal(await page.locator('#propTitle').textContent(), 'Text');

  // The site settings: the last group, opened at the panel's foot, comes into view.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.getElementById('propTitle').textContent === 'Your website');
  const last = page.locator('#propBody .pHead[aria-expanded="false"]').last();
  const key = await last.getAttribute('data-group');
  await last.evaluate((node) => node.scrollIntoView({ block: 'end' }));
  await last.click();
  const seen = await page.evaluate((name) => {
    const box = document.querySelector(`[data-group-box="${name}"]`).getBoundingClientRect();
    const view = document.getElementById('propPanel').getBoundingClientRect();
    return { box: [box.top, box.bottom], view: [view.top, Math.min(view.bottom, innerHeight)] };
  }, key);
  const fits = seen.box[1] - seen.box[0] <= seen.view[1] - seen.view[0];
  assert.ok(seen.box[0] >= seen.view[0] - 1, `the ${key} group's head is in view: ${JSON.stringify(seen)}`);
  if (fits) assert.ok(seen.box[1] <= seen.view[1] + 1, `the whole ${key} group is in view: ${JSON.stringify(seen)}`);
  else assert.ok(seen.box[0] <= seen.view[0] + 1, `the ${key} group starts at the top: ${JSON.stringify(seen)}`);
});

// Pages with long descriptions, whose rows in the page list are taller than
// the height the list guesses for rows out of view.
const manyPages = (count) => ({
  formatVersion: 2,
  site: {
    settings: {},
    pages: Array.from({ length: count }, (_, i) => ({
      id: `p${i}`,
      name: `A page called ${i + 1}`,
      description: `Page ${i + 1} of the site, `.repeat(8),
      sections: [{ id: `s${i}`, sectionType: 'custom', rows: [] }],
    })),
  },
});

test('"+ Add page" shows the new name field in view and focused', async () => {
  await page.evaluate(async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, manyPages(60));
  // The strip's button, with the Pages group closed: the group opens with
  // every row of the list new.
  await page.click('#ptAdd');
  await frames(12);
  const seen = await page.evaluate(() => {
    const field = document.activeElement;
    const box = field.getBoundingClientRect();
    const view = document.getElementById('propPanel').getBoundingClientRect();
    return {
      page: field.dataset.pagename ?? null,
      inside: box.top >= view.top - 1 && box.bottom <= Math.min(view.bottom, innerHeight) + 1,
      at: [box.top, box.bottom, view.top, view.bottom],
    };
  });
  assert.equal(seen.page, await inEditor(page, ({ state }) => state.editor.currentPageId));
  assert.equal(seen.inside, true, `the new page's name field is out of view: ${seen.at}`);
});

test('after Preview the current tab is in view and the arrows show the hidden tabs', async () => {
  await page.evaluate(async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, manyPages(40));
  await inEditor(page, ({ pages }) => pages.switchPage('p39'));
  const strip = () =>
    page.evaluate(() => {
      const view = document.getElementById('pageTabs').getBoundingClientRect();
      const tab = document.querySelector('#pageTabs [aria-selected="true"]').getBoundingClientRect();
      return {
        inside: tab.left >= view.left - 1 && tab.right <= view.right + 1,
        prev: !document.getElementById('ptPrev').classList.contains('off'),
      };
    });
  for (const [what, chosen] of [
    ['the same page', null],
    ['a page chosen in Preview', 'p30'],
  ]) {
    await page.click('#btnPreview');
    if (chosen) await page.selectOption('#previewPage', chosen);
    await page.click('#btnPreview');
    await frames(3);
    assert.deepEqual(await strip(), { inside: true, prev: true }, what);
  }
});
