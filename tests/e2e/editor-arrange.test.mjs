// Arranging the page without dragging: palette items clicked or pressed
// with Enter and Space, duplicating and deleting with the keyboard, and Alt
// with the arrow keys, each one undo step.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { inEditor, openEditor } from '../support/editor-page.mjs';
import { history, hover, pageLayout, pointIn, release, showLayout, startDrag } from '../support/drag.mjs';
import { seriousViolations } from '../support/axe.mjs';

let b;
let page;
before(async () => {
  b = await openEditor({ width: 1400, height: 900 });
  page = b.page;
});
after(() => b.close());

const el = (id) => `#canvas [data-el-id="${id}"]`;
const selected = () => inEditor(page, ({ state }) => state.editor.selection);
const flash = () => page.locator('#flashNote').textContent();

test('palette items add below the selection, by click, Enter or Space', async () => {
  // Nothing selected on a page whose only section is a footer: a new section above it.
  await showLayout(page, 'f*: end12');
  await page.click('.pal-item[data-palette="text"]');
  assert.equal(await pageLayout(page), 'new: new-b12 / f*: end12');
  const text = await selected();
  assert.equal(text.kind, 'element');
  assert.equal(await page.locator(`${el(text.id)}[data-selected]`).count(), 1);
  assert.equal(await page.locator('#propTitle').textContent(), 'Text');

  // In a card, an image goes right after the selected child; a card goes below the card's row.
  await showLayout(page, 's: box6[kid other] side6');
  await page.click(el('kid'));
  await page.focus('.pal-item[data-palette="image"]');
  await page.keyboard.press('Enter');
  assert.equal(await pageLayout(page), 's: box6[kid new other] side6');
  assert.equal(await page.locator('#propTitle').textContent(), 'Image in a card');
  await page.click(el('kid'));
  await page.focus('.pal-item[data-palette="card"]');
  await page.keyboard.press(' ');
  assert.equal(await pageLayout(page), 's: box6[kid new other] side6 | new-b12[]');
  assert.deepEqual(await history(page), [2, 0]);

  // A section goes below the selected one, and the new thing is scrolled into view.
  await showLayout(
    page,
    Array.from({ length: 14 }, (_, i) => `s${'abcdefghijklmn'[i]}: t${'abcdefghijklmn'[i]}12`).join(' / '),
  );
  await page.click(el('ta'));
  await page.click('.pal-item[data-palette="section"]');
  const sections = await inEditor(page, ({ state }) => state.editor.project.site.pages[0].sections.map((s) => s.id));
  assert.equal(sections[0], 'sa');
  assert.deepEqual(await selected(), { kind: 'section', id: sections[1] });
  await page.click(el('tn'));
  await page.click('.pal-item[data-palette="button"]');
  const button = await selected();
  assert.ok(await page.locator(el(button.id)).isVisible());
  const box = await page.locator(el(button.id)).boundingBox();
  assert.ok(box.y >= 0 && box.y + box.height <= 900, `the new button is in view at ${box.y}`);
  assert.deepEqual(b.errors.map(String), []);
});

test('the Menu bar item selects the menu and goes to the top of the page', async () => {
  await showLayout(
    page,
    Array.from({ length: 14 }, (_, i) => `s${'abcdefghijklmn'[i]}: t${'abcdefghijklmn'[i]}12`).join(' / '),
  );
  await page.evaluate(() => window.scrollTo(0, document.scrollingElement.scrollHeight));
  await page.click('.pal-item[data-palette="menu"]');
  assert.equal(await page.locator('#propTitle').textContent(), 'Menu bar');
  assert.equal(await page.evaluate(() => document.scrollingElement.scrollTop), 0);
  assert.deepEqual(await history(page), [0, 0], 'selecting the menu changes nothing');
});

test('Delete and Ctrl+D on elements: the row rules', async () => {
  // Deleting the third of 4-4-4 leaves 4 and 8.
  await showLayout(page, 's: one4 two4 three4 | a3 b3 c3 d3');
  await page.click(el('three'));
  await page.keyboard.press('Delete');
  assert.equal(await pageLayout(page), 's: one4 two8 | a3 b3 c3 d3');
  assert.equal(await selected(), null);

  // Duplicating in a row with room spreads it; in a full row the copy gets a new row below.
  await page.click(el('one'));
  await page.keyboard.press('Control+d');
  assert.equal(await pageLayout(page), 's: one4 new4 two4 | a3 b3 c3 d3');
  await page.click(el('b'));
  await page.keyboard.press('Control+d');
  assert.equal(await pageLayout(page), 's: one4 new4 two4 | a3 b3 c3 d3 | new-b12');
  const copy = await selected();
  assert.equal(await page.locator(`${el(copy.id)}[data-selected]`).count(), 1, 'the copy is selected');
  assert.deepEqual(await history(page), [3, 0]);
});

test('sections: Ctrl+D copies the selected one, the delete action removes it, Delete does not', async () => {
  await showLayout(page, 's: one12 / t: two12 / f*: end12');
  await page.click('#canvas [data-section-id="t"]', { position: { x: 30, y: 10 } });
  await page.keyboard.press('Control+d');
  assert.equal(await pageLayout(page), 's: one12 / t: two12 / new: new-b12 / f*: end12');
  const copy = await selected();
  assert.equal(copy.kind, 'section');
  await page.keyboard.press('Delete');
  assert.equal(await pageLayout(page), 's: one12 / t: two12 / new: new-b12 / f*: end12');
  await inEditor(page, ({ actions }) => actions.runAction('deleteSection'));
  assert.equal(await pageLayout(page), 's: one12 / t: two12 / f*: end12');
  assert.equal(await selected(), null);

  // A footer's copy goes above it as a plain section; the shared footer has none.
  await page.click('#canvas [data-section-id="f"]', { position: { x: 30, y: 10 } });
  await page.keyboard.press('Control+d');
  assert.equal(await pageLayout(page), 's: one12 / t: two12 / new: new-b12 / f*: end12');
  await showLayout(page, 's: one12', { footer: 'g*: shared12' });
  await page.click('#canvas [data-section-id="g"]', { position: { x: 30, y: 10 } });
  await page.keyboard.press('Control+d');
  assert.deepEqual(await history(page), [0, 0]);
});

test('Alt and the arrow keys move the selection one place and say so', async () => {
  await showLayout(page, 's: one6 two6 | three12 / t: four12');
  await page.click(el('two'));
  await page.keyboard.press('Alt+ArrowLeft');
  assert.equal(await pageLayout(page), 's: two6 one6 | three12 / t: four12');
  assert.equal(await flash(), 'Moved the text left.');
  await page.keyboard.press('Alt+ArrowDown');
  assert.equal(await pageLayout(page), 's: one12 | two12 | three12 / t: four12');
  assert.equal(await flash(), 'Moved the text down, onto a row of its own.');
  await page.keyboard.press('Alt+ArrowDown');
  await page.keyboard.press('Alt+ArrowDown');
  assert.equal(await pageLayout(page), 's: one12 | three12 / t: two12 | four12');
  assert.equal(await flash(), 'Moved the text down, into the section below.');
  assert.deepEqual(await selected(), { kind: 'element', id: 'two' });

  await page.click('#canvas [data-section-id="t"]', { position: { x: 30, y: 10 } });
  await page.keyboard.press('Alt+ArrowUp');
  assert.equal(await pageLayout(page), 't: two12 | four12 / s: one12 | three12');
  assert.equal(await flash(), 'Moved the section up.');
  await page.keyboard.press('Alt+ArrowUp');
  assert.equal(await flash(), "The section can't move further up.");
  assert.deepEqual(await history(page), [5, 0], 'one step per move, none for the refused one');

  // Each move is one undo step.
  await page.keyboard.press('Control+z');
  assert.equal(await pageLayout(page), 's: one12 | three12 / t: two12 | four12');

  // In a text field the keys stay the field's.
  await page.click(el('one'));
  await page.evaluate(() => {
    const field = document.createElement('input');
    field.id = 'scratchField';
    document.getElementById('propBody').append(field);
    field.focus();
  });
  const steps = await history(page);
  await page.keyboard.press('Alt+ArrowDown');
  assert.deepEqual(await history(page), steps);
});

const paletteAndCanvasFaults = async () => [
  ...(await seriousViolations(page, '#palette')),
  ...(await seriousViolations(page, '#canvasWrap')),
];

test('the palette and the canvas during a drag have no serious accessibility faults', async () => {
  await showLayout(page, 's: one6 two6 | box12[kid]');
  await page.click(el('one'));
  await page.hover('#canvas [data-row-id="s-r1"]');
  assert.deepEqual(await paletteAndCanvasFaults(), []);
  await startDrag(page, await pointIn(page, '.pal-item[data-palette="text"]'));
  await hover(page, await pointIn(page, el('two'), 0.9));
  assert.deepEqual(await paletteAndCanvasFaults(), []);
  await release(page);
});
