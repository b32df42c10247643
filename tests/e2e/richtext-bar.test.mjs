// The rich bar with the real mouse and keyboard, on the canvas's inline edit
// and in the panel's Words box: bold, italic, lists, the colour of words and
// its clearing, making selected words a link, the messages when a command
// cannot act, and the Words box and the canvas staying in step.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { wordsProject } from '../fixtures/editor/projects.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';

let b;
let page;

before(async () => {
  b = await openEditor();
  page = b.page;
});

after(async () => {
  await b?.close();
});

// Opens the project as a new start, giving up the changes of the test before.
async function fresh() {
  await inEditor(page, ({ state }) => {
    state.editor.dirty = false;
  });
  await openProject(page, wordsProject());
  await page.waitForSelector('#canvas [data-el-id]');
}

const stored = (id) =>
  inEditor(
    page,
    ({ state, walkers }, id) => walkers.findElement(state.editor.project, null, id)?.element.props.text,
    id,
  );

async function startEdit(selector) {
  await page.dblclick(selector);
  await page.waitForFunction(() => document.activeElement?.isContentEditable);
}

// Double-clicks the word `word` inside `selector`, which selects it.
async function pickWord(selector, word) {
  const spot = await page.evaluate(
    ([selector, word]) => {
      const root = document.querySelector(selector);
      const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const at = node.data.indexOf(word);
        if (at < 0) continue;
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + word.length);
        const box = range.getBoundingClientRect();
        return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      }
      return null;
    },
    [selector, word],
  );
  assert.ok(spot, `"${word}" in ${selector}`);
  await page.mouse.dblclick(spot.x, spot.y);
  assert.equal(await page.evaluate(() => String(document.getSelection())), word);
}

// Selects from the start of the word `first` to the end of `last` inside
// `selector`, as the arrow keys would; with no `last`, puts the caret inside
// `first`.
async function selectWords(selector, first, last = null) {
  const found = await page.evaluate(
    ([selector, first, last]) => {
      const place = (word, end) => {
        const walker = document.createTreeWalker(document.querySelector(selector), NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          const at = node.data.indexOf(word);
          if (at >= 0) return [node, end ? at + word.length : at];
        }
        return null;
      };
      const start = place(first, false);
      const end = last ? place(last, true) : start && [start[0], start[1] + 1];
      if (!start || !end) return false;
      const range = document.createRange();
      range.setStart(...(last ? start : end));
      range.setEnd(...end);
      const selection = document.getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
      return true;
    },
    [selector, first, last],
  );
  assert.ok(found, `"${first}" to "${last}" in ${selector}`);
}

// The bar as a person reads it: the pressed buttons and the colour bar.
const barShows = () =>
  page.evaluate(() => {
    const bar = document.querySelector('#propBody .richBar');
    const pressed = [...bar.querySelectorAll('[aria-pressed="true"]')].map((button) => button.dataset.rich);
    return { pressed, colour: getComputedStyle(bar.querySelector('.colorBar')).backgroundColor };
  });

const pressed = (rich) => page.getAttribute(`#propBody [data-rich="${rich}"]`, 'aria-pressed');

async function message() {
  await page.waitForSelector('#msgDialog[open]');
  const shown = { title: await page.textContent('#msgTitle'), body: await page.textContent('#msgBody') };
  await page.click('#msgOk');
  return shown;
}

test('bold, italic and lists act on the words edited on the canvas, and the bar follows the caret', async () => {
  await fresh();
  await startEdit('#canvas [data-el-id="el-plain"] p');
  for (let i = 0; i < 'here'.length; i++) await page.keyboard.press('Shift+ArrowLeft');
  await page.click('#propBody [data-rich="bold"]');
  assert.equal(await stored('el-plain'), 'Plain words <strong>here</strong>');
  assert.equal(await pressed('bold'), 'true');
  await page.click('#propBody [data-rich="italic"]');
  assert.equal(await stored('el-plain'), 'Plain words <strong><em>here</em></strong>');
  await page.keyboard.press('Home');
  // The bar follows the caret on the browser's selection change, which
  // arrives after the key.
  await page
    .waitForFunction(
      () => document.querySelector('#propBody [data-rich="bold"]').getAttribute('aria-pressed') === 'false',
      null,
      { timeout: 10000 },
    )
    .catch(() => {});
  assert.equal(await pressed('bold'), 'false', 'the caret left the bold words');
  assert.equal(await pressed('italic'), 'false');

  await page.click('#propBody [data-rich="bullets"]');
  assert.equal(await stored('el-plain'), '<ul><li>Plain words <strong><em>here</em></strong></li></ul>');
  assert.equal(await pressed('bullets'), 'true');
  await page.click('#propBody [data-rich="numbers"]');
  assert.equal(await stored('el-plain'), '<ol><li>Plain words <strong><em>here</em></strong></li></ol>');
  assert.deepEqual([await pressed('bullets'), await pressed('numbers')], ['false', 'true']);
  assert.notEqual(await page.$('#canvas [contenteditable]'), null, 'the edit is still open');
  await page.keyboard.press('Escape');
  assert.equal(
    await page.innerHTML('#canvas [data-el-id="el-plain"] ol'),
    '<li>Plain words <strong><em>here</em></strong></li>',
  );

  // One undo takes the whole edit back, commands and all.
  await page.click('#btnUndo');
  assert.equal(await stored('el-plain'), 'Plain words here');
  assert.deepEqual(b.errors.map(String), []);
});

test('the bar follows the caret and the selection through words already formatted', async () => {
  await fresh();
  await inEditor(page, ({ state, walkers }) => {
    walkers.findElement(state.editor.project, null, 'el-plain').element.props.text =
      'Plain <strong>strong</strong> <em>slanted <strong>both</strong></em> <span style="color:#1f4e79">blue</span>' +
      '<ul><li>listed <strong>thick</strong></li></ul><ol><li>counted</li></ol>';
  });
  await page.evaluate(async () => (await import('/page/editor/canvas/draw.js')).drawCanvas());
  const words = '#canvas [data-el-id="el-plain"] .qm-text-flow';
  await startEdit(words);
  const BLACK = 'rgb(43, 41, 36)';
  // [the word with the caret in it, or [first, last] selected; the pressed buttons; the colour bar]
  const cases = [
    [['strong', 'strong'], ['bold'], BLACK],
    ['slanted', ['italic'], BLACK],
    [['both', 'both'], ['bold', 'italic'], BLACK],
    ['blue', [], 'rgb(31, 78, 121)'],
    ['Plain', [], BLACK],
    [['thick', 'thick'], ['bold', 'bullets'], BLACK],
    ['counted', ['numbers'], BLACK],
    // Words of which only some are bold do not show Bold pressed.
    [['Plain', 'strong'], [], BLACK],
  ];
  for (const [where, pressed, colour] of cases) {
    const [first, last] = Array.isArray(where) ? where : [where, null];
    await selectWords(words, first, last);
    const expected = { pressed, colour };
    await page
      .waitForFunction(
        (expected) => {
          const bar = document.querySelector('#propBody .richBar');
          const on = [...bar.querySelectorAll('[aria-pressed="true"]')].map((button) => button.dataset.rich);
          const shown = getComputedStyle(bar.querySelector('.colorBar')).backgroundColor;
          return JSON.stringify(on) === JSON.stringify(expected.pressed) && shown === expected.colour;
        },
        expected,
        { timeout: 10000 },
      )
      .catch(() => {});
    assert.deepEqual(await barShows(), expected, JSON.stringify(where));
  }
  await page.keyboard.press('Escape');
  assert.deepEqual(b.errors.map(String), []);
});

test('a command that cannot act says why and changes nothing', async () => {
  await fresh();
  await startEdit('#canvas [data-el-id="el-head"] h1');
  await page.click('#propBody [data-rich="bullets"]');
  assert.deepEqual(await message(), {
    title: 'Lists are for body text',
    body: 'A heading holds no list. Set the Style to Body text, then press the list button again.',
  });
  await page.click('#propBody [data-rich="color"]');
  assert.deepEqual(await message(), {
    title: 'Select some words first',
    body: 'Highlight the words you want to color, then press the A.',
  });
  await page.click('#propBody [data-rich="link"]');
  assert.deepEqual(await message(), {
    title: 'Select some words first',
    body: 'Highlight the words you want to turn into a link, then press Link.',
  });
  assert.equal(await stored('el-head'), 'Fresh bread');
  assert.equal(await page.isDisabled('#btnUndo'), true, 'no undo step');
  // The messages did not end the edit: the words typed now still go in.
  await page.keyboard.type('!');
  assert.equal(await stored('el-head'), 'Fresh bread!');
  await page.keyboard.press('Escape');
});

test('colouring words, and "no color" returning exactly the chosen words to the text\'s own colour', async () => {
  await fresh();
  await startEdit('#canvas [data-el-id="el-body"] p');
  await pickWord('#canvas [data-el-id="el-body"] p', 'rolls');
  await page.click('#propBody [data-rich="color"]');
  const swatches = await page.$$eval('#propBody .colorPop [data-word-color]', (nodes) =>
    nodes.map((n) => `${n.dataset.wordColor} ${n.title}`),
  );
  assert.deepEqual(swatches, [
    "none No color: back to the text's own color",
    '#2b2924 Near black',
    '#6b665c Warm grey',
    '#ffffff White',
    '#8f3b2d Brick red',
    '#b3541e Burnt orange',
    '#8a6a10 Mustard',
    '#2b6a4f Forest green',
    '#1f4e79 Navy blue',
    '#5b3a7a Plum',
    '#c0392b Your accent color',
    'custom Any other color',
  ]);
  assert.equal(await page.getAttribute('#propBody .colorPop', 'title'), 'Color for the selected words');
  await assertNoSeriousAxeViolations(page, {
    selector: '#propBody',
    label: 'the Words field with the colour pop-up open',
  });
  await page.click('#propBody .colorPop [data-word-color="none"]');
  assert.equal(await page.isVisible('#propBody .colorPop'), false, 'the pop-up closes');
  const cleared = await stored('el-body');
  assert.match(cleared, /<span style="color:#1f4e79">warm <\/span>rolls and pies\.$/, cleared);

  // A colour, then "none" on part of it: the rest keeps the colour.
  await pickWord('#canvas [data-el-id="el-body"] p', 'pies');
  await page.click('#propBody [data-rich="color"]');
  await page.click('#propBody .colorPop [data-word-color="#8f3b2d"]');
  assert.match(await stored('el-body'), /and <span style="color:#8f3b2d">pies<\/span>\.$/);
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.querySelector('#propBody .colorBar')).backgroundColor),
    'rgb(143, 59, 45)',
    "the bar under the A shows the caret's colour",
  );

  // The person's own "#fe01fe" from the chooser is kept, one step off the marker.
  await pickWord('#canvas [data-el-id="el-body"] p', 'Open');
  await page.click('#propBody [data-rich="color"]');
  await page.click('#propBody .colorPop [data-word-color="custom"]');
  assert.equal(await page.inputValue('#propBody .colorChooser'), '#2b2924', 'the chooser starts at the caret colour');
  await page.evaluate(() => {
    const chooser = document.querySelector('#propBody .colorChooser');
    chooser.value = '#fe01fe';
    chooser.dispatchEvent(new Event('change', { bubbles: true }));
  });
  assert.match(await stored('el-body'), /^<span style="color:#fe01fd">Open<\/span> /);
  await page.keyboard.press('Escape');
  assert.match(await page.innerHTML('#canvas [data-el-id="el-body"] p'), /^<span style="color:#fe01fd">Open<\/span>/);
});

test('linking part of an existing link gives two links, and the new link is selected', async () => {
  await fresh();
  await startEdit('#canvas [data-el-id="el-body"] p');
  await pickWord('#canvas [data-el-id="el-body"] p', 'morning');
  await page.click('#propBody [data-rich="link"]');
  await page.waitForSelector('#linkDialog[open]');
  await page.fill('#linkInput', 'https://example.com/new');
  await page.click('#linkApply');
  const linked = await page.evaluate(() => ({
    made: !document.querySelector('#linkDialog[open]'),
    selected: String(document.getSelection()),
    focus: document.activeElement.tagName,
  }));
  assert.deepEqual(linked, { made: true, selected: 'morning', focus: 'P' });
  assert.match(
    await stored('el-body'),
    /^Open <a href="https:\/\/example\.com\/hours">every <\/a><a href="https:\/\/example\.com\/new">morning<\/a><a href="https:\/\/example\.com\/hours"> from six<\/a> with /,
  );
  // Unlink takes the new link off the selected words again.
  await page.click('#propBody [data-rich="unlink"]');
  assert.match(await stored('el-body'), /every <\/a>morning<a href="https:\/\/example\.com\/hours"> from six/);
  await page.keyboard.press('Escape');
  assert.equal(await page.$$eval('#canvas [data-el-id="el-body"] a', (links) => links.length), 2);
});

test('the Words box and the canvas stay in step', async () => {
  await fresh();
  await page.click('#canvas [data-el-id="el-plain"]');
  await page.click('#propBody .richBox');
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  await page.keyboard.type('next line');
  assert.equal(await stored('el-plain'), 'Plain words here<br>next line', 'Enter is a line break');
  assert.equal(await page.innerHTML('#canvas [data-el-id="el-plain"] p'), 'Plain words here<br>next line');

  await page.keyboard.press('Shift+Home');
  await page.click('#propBody [data-rich="numbers"]');
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  await page.keyboard.type('item two');
  assert.equal(await stored('el-plain'), 'Plain words here<br><ol><li>next line</li><li>item two</li></ol>');
  assert.equal(await page.$$eval('#canvas [data-el-id="el-plain"] ol li', (items) => items.length), 2);

  // Pasted markup arrives as plain words here too.
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/html', '<h1 style="color:red">Big</h1>');
    data.setData('text/plain', ' big');
    document.activeElement.dispatchEvent(
      new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }),
    );
  });
  assert.equal(await stored('el-plain'), 'Plain words here<br><ol><li>next line</li><li>item two big</li></ol>');

  // The typing in the box is one undo step.
  await page.click('#btnUndo');
  assert.equal(await stored('el-plain'), 'Plain words here');
  assert.equal(await page.innerHTML('#canvas [data-el-id="el-plain"] p'), 'Plain words here');

  // Typing on the canvas fills the box, which does not have the focus.
  await startEdit('#canvas [data-el-id="el-plain"] p');
  await page.keyboard.type(' and there');
  assert.equal(await page.innerHTML('#propBody .richBox'), 'Plain words here and there');
  await page.keyboard.press('Escape');
  assert.deepEqual(b.errors.map(String), []);
});
