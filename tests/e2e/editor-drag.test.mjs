// Drag and drop with Chromium's own drag and drop under Playwright's mouse:
// palette items and moved elements, rows and sections, their zones and
// highlights, and drags that end without a drop.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { changeProject, inEditor, openEditor } from '../support/editor-page.mjs';
import {
  dragTo,
  history,
  hover,
  lit,
  pageLayout,
  pointIn,
  release,
  showLayout,
  startDrag,
  zoneCount,
} from '../support/drag.mjs';

let b;
let page;
before(async () => {
  b = await openEditor({ width: 1400, height: 900 });
  page = b.page;
});
after(() => b.close());

const el = (id) => `#canvas [data-el-id="${id}"]`;
const palette = (item) => pointIn(page, `.pal-item[data-palette="${item}"]`);
// Inside an element, near its left or right edge.
const side = (id, where) => () => pointIn(page, el(id), where === 'left' ? 0.1 : 0.9, 0.5);
const zone = (selector) => () => pointIn(page, `#canvas ${selector}`);

test('palette items dropped beside elements spread the row 4-4-4 and 3-3-3-3; a fifth is refused', async () => {
  await showLayout(page, 's: one6 two6 | three12');
  await startDrag(page, await palette('text'));
  await hover(page, await side('two', 'right')());
  assert.deepEqual(await lit(page), ['two dz-right']);
  await release(page);
  assert.equal(await pageLayout(page), 's: one4 two4 new4 | three12');

  await dragTo(page, await palette('image'), side('one', 'left'));
  assert.equal(await pageLayout(page), 's: new3 one3 two3 new-b3 | three12');
  assert.deepEqual(await history(page), [2, 0]);

  // The full row offers no sides; dropping on it places nothing and takes no step.
  await startDrag(page, await palette('button'));
  assert.equal(await page.locator('#canvas .qm-row.dz-sides').count(), 1, 'only the row of one has side zones');
  await hover(page, await side('one', 'left')());
  assert.deepEqual(await lit(page), []);
  await release(page);
  assert.equal(await pageLayout(page), 's: new3 one3 two3 new-b3 | three12');
  assert.deepEqual(await history(page), [2, 0]);
  assert.equal(await zoneCount(page), 0);
  assert.deepEqual(b.errors.map(String), []);
});

test('moved elements: out of a row of three, out of a card at 12 columns, into a card without a place', async () => {
  await showLayout(page, 's: one4 two4 three4 | box6[kid other] four>6');
  // Into the row zone between the two rows.
  await dragTo(page, await pointIn(page, el('two')), zone('[data-zone-section="s"][data-zone-index="1"]'));
  assert.equal(await pageLayout(page), 's: one6 three6 | two12 | box6[kid other] four>6');

  await dragTo(page, await pointIn(page, el('kid')), zone('[data-zone-section="s"][data-zone-index="0"]'));
  assert.equal(await pageLayout(page), 's: kid12 | one6 three6 | two12 | box6[other] four>6');

  // The moved element shows as the dragged one and offers no sides of its own.
  await startDrag(page, await pointIn(page, el('four')));
  assert.equal(await page.locator(`${el('four')}[data-drag-self]`).count(), 1);
  await hover(page, await zone('[data-zone-card="box"][data-zone-index="1"]')());
  assert.deepEqual(await lit(page), ['qm-dz dz-card hot']);
  await release(page);
  assert.equal(await pageLayout(page), 's: kid12 | one6 three6 | two12 | box12[other four]');

  // A card never goes into a card: no card zones while a card is dragged.
  await startDrag(page, await palette('card'));
  assert.equal(await page.locator('#canvas [data-zone-card]').count(), 0);
  await release(page);
  assert.deepEqual(b.errors.map(String), []);
});

test('sections and rows move by their handles, rows only within their section; no text gets selected', async () => {
  await showLayout(page, 's: one12 | two12 / t: three12 | four12');
  await page.hover('#canvas [data-section-id="t"]');
  await dragTo(
    page,
    await pointIn(page, '#canvas [data-sec-handle="t"]'),
    zone('[data-zone-sec-index="0"]'),
    '#canvas .dz-secs',
  );
  assert.equal(await pageLayout(page), 't: three12 | four12 / s: one12 | two12');

  await page.hover('#canvas [data-row-id="s-r2"]');
  await startDrag(page, await pointIn(page, '#canvas [data-row-handle="s-r2"]'), '#canvas .dz-rows');
  // Row zones stand only in the row's own section.
  const zones = await page.$$eval('#canvas .dz-rows', (nodes) => [...new Set(nodes.map((n) => n.dataset.zoneSection))]);
  assert.deepEqual(zones, ['s']);
  await hover(page, await zone('[data-zone-section="s"][data-zone-index="0"]')());
  await release(page);
  assert.equal(await pageLayout(page), 't: three12 | four12 / s: two12 | one12');
  assert.equal(await page.evaluate(() => String(getSelection())), '');
  assert.deepEqual(await history(page), [2, 0]);
});

test('a drag that ends elsewhere or is cancelled with Escape changes nothing and leaves no zones', async () => {
  await showLayout(page, 's: one6 two6');
  await dragTo(page, await pointIn(page, el('one')), () => palette('text'));
  await startDrag(page, await palette('text'));
  await hover(page, await side('two', 'right')());
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => import('/page/editor/state.js').then(({ editor }) => editor.dragState === null));
  await page.mouse.up();
  assert.equal(await pageLayout(page), 's: one6 two6');
  assert.deepEqual(await history(page), [0, 0]);
  assert.equal(await zoneCount(page), 0);
  assert.deepEqual(await lit(page), []);
  assert.equal(await page.locator('#canvas .dz-sides, #canvas [data-drag-self]').count(), 0);
});

test('a drop whose dragged element vanished meanwhile does nothing and leaves no undo step', async () => {
  await showLayout(page, 's: one12 | two12');
  await dragTo(page, await palette('text'), side('two', 'right'));
  const added = await inEditor(
    page,
    ({ state }) => state.editor.project.site.pages[0].sections[0].rows[1].elements[1].id,
  );
  await startDrag(page, await pointIn(page, el(added)));
  // Undone while the drag is under way: the dragged text is gone.
  await inEditor(page, ({ actions }) => actions.runAction('undo'));
  await hover(page, await side('one', 'right')());
  await release(page);
  assert.equal(await pageLayout(page), 's: one12 | two12');
  assert.deepEqual(await history(page), [0, 1], 'the redo step is still there');
});

test('the Menu bar item dropped on the page switches the bar on and selects it', async () => {
  await showLayout(page, 'h^: / a: one12 | two12 | three12 | four12 | five12 | six12');
  await changeProject(page, (project) => (project.site.pages[0].sections[1].sectionType = 'about'));
  await page.evaluate(() => window.scrollTo(0, document.scrollingElement.scrollHeight));
  await startDrag(page, await palette('menu'), '#canvas [data-zone-menu]');
  await hover(page, await pointIn(page, el('six')));
  assert.deepEqual(await lit(page), ['qm-dz dz-menu hot'], 'the menu zone lights wherever the pointer is');
  await release(page);
  await page.waitForSelector('#canvas [data-menu-bar][data-selected]');
  assert.equal(await page.locator('#menuState').textContent(), 'On');
  assert.equal(await page.locator('#propTitle').textContent(), 'Menu bar');
  assert.equal(await page.evaluate(() => document.scrollingElement.scrollTop), 0);
  assert.deepEqual(
    await inEditor(page, ({ state }) => state.editor.project.site.pages[0].sections.map((s) => s.navLabel ?? null)),
    [null, 'About'],
  );
  // Dropped again while the bar is on: it stays selected and no step is taken.
  await dragTo(page, await palette('menu'), () => pointIn(page, el('one')), '#canvas [data-menu-bar]');
  assert.deepEqual(await history(page), [2, 0]);
});

test('the view stays in place while the zones appear and vanish', async () => {
  const rows = (name) => Array.from({ length: 12 }, (_, i) => `${name}${'abcdefghijkl'[i]}12`).join(' | ');
  await showLayout(page, `s: ${rows('up')} / t: ${rows('dn')} / u: ${rows('lo')}`);
  await page.evaluate(() => document.querySelector('#canvas [data-el-id="dne"]').scrollIntoView({ block: 'center' }));
  const before = await pointIn(page, el('dne'));
  await startDrag(page, await palette('text'));
  const during = await pointIn(page, el('dne'));
  assert.ok(Math.abs(during.y - before.y) < 2, `the text near the middle moved from ${before.y} to ${during.y}`);
  // Released over the palette: no drop, the zones go, the view stays.
  await hover(page, await palette('spacer'));
  await release(page);
  const afterwards = await pointIn(page, el('dne'));
  assert.ok(Math.abs(afterwards.y - before.y) < 2, `the text moved from ${before.y} to ${afterwards.y}`);
});
