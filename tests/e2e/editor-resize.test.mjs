// The column resize with Playwright's mouse on the selected element's handle:
// snapping, the free resize with a follower, and releases that change
// nothing.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { inEditor, openEditor } from '../support/editor-page.mjs';
import { history, pageLayout, pointIn, showLayout } from '../support/drag.mjs';

let b;
let page;
before(async () => {
  b = await openEditor({ width: 1400, height: 900 });
  page = b.page;
});
after(() => b.close());

const el = (id) => `#canvas [data-el-id="${id}"]`;

// Selects the element and presses its resize handle; answers a function
// that moves the pointer by a number of columns.
async function pressHandle(id) {
  await page.click(el(id));
  const start = await pointIn(page, `${el(id)} [data-resize]`);
  const pitch = await page.$eval(el(id), (box) => {
    const row = box.parentElement;
    const style = getComputedStyle(row);
    return (
      (row.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) + parseFloat(style.columnGap)) /
      12
    );
  });
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  return (columns) => page.mouse.move(start.x + columns * pitch, start.y);
}

// The row's elements as drawn: "span" or "/span" for one drawn starting a new line.
const drawn = (rowId) =>
  page.$$eval(`#canvas [data-row-id="${rowId}"] > [data-el-id]`, (boxes) =>
    boxes
      .map((box) => {
        const style = box.getAttribute('style') || '';
        const pushed = /grid-column:1 \/ span (\d+)/.exec(style);
        return pushed ? `/${pushed[1]}` : /span (\d+)/.exec(style)[1];
      })
      .join('+'),
  );

test('a snapping resize chooses 6 with the pointer exactly between 6 and 8 columns', async () => {
  // The second element is placed right, so the row snaps.
  await showLayout(page, 's: one6 two>6');
  const moveBy = await pressHandle('one');
  await moveBy(1);
  assert.equal(await drawn('s-r1'), '6+6');
  await moveBy(1.1);
  assert.equal(await drawn('s-r1'), '8+6');
  await moveBy(3.2);
  assert.equal(await drawn('s-r1'), '9+6');
  await moveBy(1);
  await page.mouse.up();
  assert.equal(await pageLayout(page), 's: one6 two>6');
  assert.deepEqual(await history(page), [0, 0], 'back where it began: no step');
});

test('the free resize of 6+6: the follower takes what is left, then a line of its own', async () => {
  await showLayout(page, 's: one6 two6');
  const moveBy = await pressHandle('one');
  await moveBy(2);
  assert.equal(await drawn('s-r1'), '8+4');
  await moveBy(3);
  assert.equal(await drawn('s-r1'), '9+3');
  // Past 24 pixels over the line the follower goes down at 3 columns.
  await moveBy(3.8);
  assert.equal(await drawn('s-r1'), '10+/3');
  const [first, second] = await page.$$eval('#canvas [data-row-id="s-r1"] > [data-el-id]', (boxes) =>
    boxes.map((box) => box.getBoundingClientRect().top),
  );
  assert.ok(second > first + 10, 'the follower is drawn on a line below');
  // It comes back up only once 48 pixels are free on the line.
  await moveBy(2.7);
  assert.equal(await drawn('s-r1'), '9+/3');
  await moveBy(2.2);
  assert.equal(await drawn('s-r1'), '8+4');
  // Released over the middle of the other element (10 columns for the
  // first): the click that follows selects nothing else.
  await page.mouse.move(...Object.values(await pointIn(page, el('two'))));
  assert.equal(await drawn('s-r1'), '10+/3');
  await page.mouse.up();
  assert.equal(await pageLayout(page), 's: one10 two3');
  assert.deepEqual(await inEditor(page, ({ state }) => state.editor.selection), { kind: 'element', id: 'one' });
  assert.equal(await page.locator('#status').textContent(), 'Unsaved changes');
  assert.deepEqual(await history(page), [1, 0]);
  await page.keyboard.press('Control+z');
  assert.equal(await pageLayout(page), 's: one6 two6');
});

test('pressing and releasing a resize handle leaves no undo step and starts no double click', async () => {
  await showLayout(page, 's: one6 two6');
  // Records the double clicks that would start editing the words.
  await inEditor(page, ({ actions }) => {
    window.doubleClicks = [];
    actions.defineActions([{ name: 'editText', perform: (project, state, args) => window.doubleClicks.push(args) }]);
  });
  await pressHandle('two');
  await page.mouse.up();
  assert.deepEqual(await page.evaluate(() => window.doubleClicks.length), 0);
  assert.deepEqual(await history(page), [0, 0]);
  assert.equal(await page.locator('#status').textContent(), 'No unsaved changes');
  assert.deepEqual(await inEditor(page, ({ state }) => state.editor.selection), { kind: 'element', id: 'two' });
  // The handle never starts a drag of the element or a text selection.
  assert.equal(await inEditor(page, ({ state }) => state.editor.dragState), null);
  assert.equal(await page.evaluate(() => String(getSelection())), '');
  assert.deepEqual(b.errors.map(String), []);
});
