// Editing words straight on the canvas with the real mouse and keyboard: the
// double click, typing stored without drawing the canvas again, every way an
// edit ends, the undo step of a typing run, and pasting plain words only.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { wordsProject, selectionProject } from '../fixtures/editor/projects.mjs';

let b;
let page;

before(async () => {
  b = await openEditor();
  page = b.page;
  await b.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: b.address });
});

after(async () => {
  await b?.close();
});

// Opens the project as a new start: the changes of the test before are
// given up without the question about saving them.
async function fresh(project = wordsProject()) {
  await inEditor(page, ({ state }) => {
    state.editor.dirty = false;
  });
  await openProject(page, project);
  await page.waitForSelector('#canvas [data-el-id]');
}

const stored = (id, key = 'text') =>
  inEditor(
    page,
    ({ state, walkers }, [id, key]) => walkers.findElement(state.editor.project, null, id)?.element.props[key],
    [id, key],
  );

const editing = () => page.evaluate(() => document.querySelector('#canvas [contenteditable]')?.outerHTML ?? null);

async function startEdit(selector) {
  await page.dblclick(selector);
  await page.waitForFunction(() => document.activeElement?.isContentEditable);
}

// Waits until the queued look at the focus has run (it runs a moment after
// the focus left, on a timer queued before this one).
const afterFocusCheck = () => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));

test('a double click edits a heading in place; typing is stored at once without drawing the canvas again', async () => {
  await fresh();
  await startEdit('#canvas [data-el-id="el-head"] h1');
  const node = await page.evaluateHandle(() => document.activeElement);
  assert.equal(await node.evaluate((n) => n.tagName), 'H1');
  assert.equal(await node.evaluate((n) => n.contentEditable), 'true');
  assert.equal(await node.evaluate((n) => n.closest('#canvas') !== null), true, 'the node is on the page');
  assert.equal(await page.getAttribute('#canvas [data-el-id="el-head"]', 'draggable'), 'false');
  assert.equal(await page.evaluate(() => document.activeElement.closest('[data-el-id]').dataset.elId), 'el-head');

  await page.keyboard.type(' and cakes');
  assert.equal(await stored('el-head'), 'Fresh bread and cakes', 'the caret started at the end');
  assert.equal(await node.evaluate((n) => n.isConnected), true, 'the canvas was not drawn again');
  assert.equal(await page.textContent('#status'), 'Unsaved changes');
  assert.equal(await page.innerHTML('#propBody .richBox'), 'Fresh bread and cakes', 'the panel box follows');

  await page.keyboard.press('Escape');
  assert.equal(await editing(), null);
  assert.equal(await node.evaluate((n) => n.isConnected), false, 'finishing draws the canvas');
  assert.equal(await page.textContent('#canvas [data-el-id="el-head"] h1'), 'Fresh bread and cakes');
  assert.equal(await page.getAttribute('#canvas [data-el-id="el-head"]', 'draggable'), 'true');

  // The whole typing run is one undo step, taken when the edit started.
  await page.click('#btnUndo');
  assert.equal(await stored('el-head'), 'Fresh bread');
  assert.equal(await page.isDisabled('#btnUndo'), true);
  await page.click('#btnRedo');
  assert.equal(await stored('el-head'), 'Fresh bread and cakes');
  assert.deepEqual(b.errors.map(String), []);
});

test('Enter makes a line break in a text and finishes the edit of a button', async () => {
  await fresh();
  await startEdit('#canvas [data-el-id="el-plain"] p');
  await page.keyboard.press('Enter');
  await page.keyboard.type('second line');
  assert.equal(await stored('el-plain'), 'Plain words here<br>second line');
  assert.notEqual(await editing(), null, 'Enter in a text keeps the edit open');
  // Enter twice leaves one empty line, and the words stay where they were
  // typed when the edit ends, in a body text and in a heading alike.
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  await page.keyboard.type('fourth');
  const typed = await page.evaluate(() => document.activeElement.innerHTML);
  assert.equal(await stored('el-plain'), 'Plain words here<br>second line<br><br>fourth');
  await page.keyboard.press('Escape');
  assert.equal(await page.innerHTML('#canvas [data-el-id="el-plain"] p'), typed, 'the drawn words are as typed');
  await startEdit('#canvas [data-el-id="el-head"] h1');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  await page.keyboard.type('more');
  assert.equal(await stored('el-head'), 'Fresh bread<br><br>more');
  await page.keyboard.press('Escape');

  // The second button of the group: the first click picks it, the second edits it.
  await startEdit('#canvas [data-el-id="el-btn"] .qm-btn >> nth=1');
  const node = await page.evaluate(() => ({
    words: document.activeElement.textContent,
    icons: document.activeElement.querySelectorAll('.qm-ico').length,
    mode: document.activeElement.contentEditable,
  }));
  assert.deepEqual(node, { words: 'Write', icons: 0, mode: 'plaintext-only' });
  await page.keyboard.type(' to us');
  assert.equal(await stored('el-btn', 'more').then((more) => more[0].text), 'Write to us');
  await page.keyboard.press('Enter');
  assert.equal(await editing(), null);
  assert.equal(await stored('el-btn', 'more').then((more) => more[0].text), 'Write to us');
  assert.equal(await stored('el-btn'), 'Call us', 'the first button keeps its words');
  assert.equal(await page.textContent('#canvas [data-el-id="el-btn"] .qm-btn >> nth=1'), 'Write to us');
});

test('an edit that changes no words stores nothing and leaves no undo step', async () => {
  // Stored forms that the drawn words differ from: a heading keeps a list
  // (drawn as lines), a text from another program holds <b> and <i>, a
  // button's words carry spaces the canvas does not show.
  const project = wordsProject();
  const rows = project.site.pages[0].sections[0].rows;
  rows[0].elements[0].props.text = 'Menu<ul><li>Bread</li><li>Rolls</li></ul>';
  rows[2].elements[0].props.text = 'Plain <b>bold</b> and <i>slanted</i> words';
  await fresh(project);
  const before = await inEditor(page, ({ state }) => JSON.stringify(state.editor.project));

  for (const selector of ['#canvas [data-el-id="el-head"] h1', '#canvas [data-el-id="el-plain"] p']) {
    await startEdit(selector);
    await page.keyboard.press('Escape');
    assert.equal(await editing(), null);
  }
  // Words typed and taken back again are no change either.
  await startEdit('#canvas [data-el-id="el-plain"] p');
  await page.keyboard.type('xy');
  assert.equal(await stored('el-plain'), 'Plain <strong>bold</strong> and <em>slanted</em> wordsxy');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  assert.equal(await stored('el-plain'), 'Plain <b>bold</b> and <i>slanted</i> words', 'the stored text as it was');
  await page.keyboard.press('Escape');

  assert.equal(await stored('el-head'), 'Menu<ul><li>Bread</li><li>Rolls</li></ul>', 'the heading keeps its list');
  // Passing through the edits changed nothing else either.
  await inEditor(page, ({ state }) => (state.editor.dirty = false));
  const steps = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
  const stepsBefore = await steps();
  await startEdit('#canvas [data-el-id="el-btn"] .qm-btn >> nth=0');
  await page.keyboard.press('Escape');
  await startEdit('#canvas [data-el-id="el-head"] h1');
  await page.keyboard.press('Escape');
  // The typing run above is a change of its own and notes the day of it;
  // apart from that the project is as it was.
  const after = await inEditor(page, ({ state }) => {
    const copy = JSON.parse(JSON.stringify(state.editor.project));
    delete copy.site.settings.lastChanged;
    return JSON.stringify(copy);
  });
  assert.equal(after, before);
  assert.equal(await inEditor(page, ({ state }) => state.editor.dirty), false);
  assert.equal(await steps(), stepsBefore, 'no undo step');

  // An edit that does change the words still takes its step.
  await startEdit('#canvas [data-el-id="el-head"] h1');
  await page.keyboard.type('!');
  await page.keyboard.press('Escape');
  assert.equal(await stored('el-head'), 'Menu<br>Bread<br>Rolls!');
  await page.click('#btnUndo');
  assert.equal(await stored('el-head'), 'Menu<ul><li>Bread</li><li>Rolls</li></ul>');
  assert.deepEqual(b.errors.map(String), []);
});

test("on a dark band the caret keeps the words' colour and the edit outline shows above the selection", async () => {
  const project = wordsProject();
  const section = project.site.pages[0].sections[0];
  section.background = { type: 'color', value: '#14161a' };
  section.textTone = 'light';
  await fresh(project);
  await startEdit('#canvas [data-el-id="el-body"] p');
  const looks = await page.evaluate(() => {
    const node = document.activeElement;
    const coloured = node.querySelector('span[style*="color"]');
    const box = node.closest('[data-el-id]');
    const outline = (n) => {
      const style = getComputedStyle(n);
      return `${style.outlineStyle} ${style.outlineColor}`;
    };
    return {
      words: getComputedStyle(node).color,
      caret: getComputedStyle(node).caretColor,
      caretInColouredWords: getComputedStyle(coloured).caretColor,
      colouredWords: getComputedStyle(coloured).color,
      selected: box.hasAttribute('data-selected'),
      boxOutline: outline(box),
      editOutline: outline(node),
    };
  });
  assert.equal(looks.words, 'rgb(255, 255, 255)', 'light words on the dark band');
  assert.equal(looks.caret, looks.words);
  assert.equal(looks.colouredWords, 'rgb(31, 78, 121)', 'the navy words keep their colour');
  assert.equal(looks.caretInColouredWords, looks.words, 'the caret in navy words stays light');
  assert.equal(looks.selected, true);
  assert.equal(looks.boxOutline.split(' ')[0], 'none', 'no selection outline over the edited words');
  assert.equal(looks.editOutline, 'solid rgb(224, 138, 30)');
  await page.keyboard.press('Escape');
  // Once the edit ends the selection outline is back, and the caret's colour goes.
  const after = await page.evaluate(() => {
    const box = document.querySelector('#canvas [data-el-id="el-body"]');
    return { box: getComputedStyle(box).outlineStyle, style: box.querySelector('p').getAttribute('style') };
  });
  assert.equal(after.box, 'solid');
  assert.equal(after.style, null);

  // The Words box keeps one caret colour as well, inside coloured words too.
  const box = await page.evaluate(() => {
    const field = document.querySelector('#propBody .richBox');
    const coloured = field.querySelector('span[style*="color"]');
    return { field: getComputedStyle(field).color, caret: getComputedStyle(coloured).caretColor };
  });
  assert.equal(box.caret, box.field);
});

test('focus that leaves and comes back at once keeps the edit; focus that goes elsewhere ends it', async () => {
  await fresh();
  await startEdit('#canvas [data-el-id="el-plain"] p');
  await page.evaluate(() => {
    const node = document.activeElement;
    node.blur();
    node.focus();
  });
  await afterFocusCheck();
  assert.notEqual(await editing(), null, 'still editing');
  await page.keyboard.type('!');
  assert.equal(await stored('el-plain'), 'Plain words here!');

  // A press on the rich bar keeps the focus in the node.
  await page.click('#propBody [data-rich="italic"]');
  await afterFocusCheck();
  assert.notEqual(await editing(), null, 'the rich bar does not end the edit');

  // Another element: the edit ends keeping the words, and that element is selected.
  await page.click('#canvas [data-el-id="el-head"]');
  await page.waitForFunction(() => !document.querySelector('#canvas [contenteditable]'));
  assert.equal(await stored('el-plain'), 'Plain words here!');
  assert.equal(await page.textContent('#propTitle'), 'Text');
  assert.notEqual(await page.getAttribute('#canvas [data-el-id="el-head"]', 'data-selected'), null);

  // Focus moving to the panel's Words box ends the edit too.
  await startEdit('#canvas [data-el-id="el-head"] h1');
  await page.click('#propBody .richBox');
  await page.waitForFunction(() => !document.querySelector('#canvas [contenteditable]'));
  assert.equal(await page.evaluate(() => document.activeElement.classList.contains('richBox')), true);
});

test('undo or redo during an edit finishes it first, and the words typed so far are one step', async () => {
  await fresh();
  await page.click('#canvas [data-el-id="el-plain"]');
  await startEdit('#canvas [data-el-id="el-plain"] p');
  await page.keyboard.type(' typed');
  await page.click('#btnUndo');
  assert.equal(await editing(), null);
  assert.equal(await stored('el-plain'), 'Plain words here');
  assert.equal(await page.isDisabled('#btnUndo'), true, 'the start took exactly one step');

  // Redo pressed during a new edit finishes it first; nothing was typed, so
  // the edit took no step and the redo list is still there.
  await startEdit('#canvas [data-el-id="el-plain"] p');
  await page.click('#btnRedo');
  assert.equal(await editing(), null);
  assert.equal(await stored('el-plain'), 'Plain words here typed');
});

test('an edit that changes nothing leaves no undo step and no unsaved change', async () => {
  await fresh();
  await startEdit('#canvas [data-el-id="el-head"] h1');
  await page.keyboard.press('Escape');
  assert.equal(await editing(), null);
  assert.equal(await page.isDisabled('#btnUndo'), true);
  assert.equal(await page.textContent('#status'), 'No unsaved changes');
});

test('switching the page finishes the edit first, keeping its words', async () => {
  await fresh(selectionProject());
  await startEdit('#canvas [data-el-id="el-side"] p');
  await page.keyboard.type(' and more');
  await inEditor(page, ({ pages }) => pages.switchPage('pg-2'));
  assert.equal(await editing(), null);
  const words = await inEditor(
    page,
    ({ state, walkers }) => walkers.findElement(state.editor.project, 'home', 'el-side').element.props.text,
  );
  assert.equal(words, 'Beside the card and more');
  assert.equal(await page.isVisible('#canvas [data-el-id="el-about"]'), true);
});

test('a paste brings plain words only, however deep the markup; a very long one is cut with a note', async () => {
  await fresh();
  const paste = async (html, plain) => {
    await page.evaluate(
      ([html, plain]) =>
        navigator.clipboard.write([
          new ClipboardItem({
            'text/html': new Blob([html], { type: 'text/html' }),
            'text/plain': new Blob([plain], { type: 'text/plain' }),
          }),
        ]),
      [html, plain],
    );
    await page.keyboard.press('Control+V');
  };

  await startEdit('#canvas [data-el-id="el-plain"] p');
  const wordProcessor =
    '<meta charset="utf-8"><b style="mso-bidi-font-weight:normal"><span style="font-size:14pt;color:red">Daily</span></b>' +
    '<p class="MsoNormal"><i>specials</i><o:p></o:p></p><table><tr><td>tea</td></tr></table>';
  await paste(wordProcessor, ' Daily specials & tea');
  assert.equal(await stored('el-plain'), 'Plain words here Daily specials &amp; tea');
  assert.equal(await page.evaluate(() => document.activeElement.querySelectorAll('*').length), 0);

  // Deeply nested markup from a web page: the words and nothing else.
  const deep = `${'<div><b><i>'.repeat(5000)}deep${'</i></b></div>'.repeat(5000)}`;
  await paste(deep, ' deep');
  assert.equal(await stored('el-plain'), 'Plain words here Daily specials &amp; tea deep');
  await page.keyboard.press('Escape');

  // Fifty thousand characters of plain text with their lines go in whole.
  const line = 'A line of plain words pasted from a spreadsheet\t42\n';
  const long = line.repeat(Math.ceil(50_000 / line.length));
  await startEdit('#canvas [data-el-id="el-head"] h1');
  await page.keyboard.press('Control+A');
  await paste(`<table>${'<tr><td>x</td></tr>'.repeat(10)}</table>`, long);
  const text = await stored('el-head');
  assert.equal(text.replace(/<br>/g, '\n').replace(/\n+$/, ''), long.replace(/\n+$/, ''));
  assert.doesNotMatch(text, /<(?!br>)/, 'line breaks are the only markup');
  await page.keyboard.press('Escape');

  // A megabyte is cut at a word's end after 100,000 characters, with a note.
  const big = line.repeat(Math.ceil(1_000_000 / line.length));
  // The notes shown, kept as they come (a note goes after 4 seconds).
  await page.evaluate(() => {
    window.notesShown = [];
    const note = document.getElementById('flashNote');
    new MutationObserver(() => window.notesShown.push(note.textContent)).observe(note, {
      childList: true,
      characterData: true,
      subtree: true,
    });
  });
  await startEdit('#canvas [data-el-id="el-head"] h1');
  await page.keyboard.press('Control+A');
  await paste('', big);
  const cut = (await stored('el-head')).replace(/<br>/g, '\n').replace(/\n+$/, '');
  assert.ok(cut.length <= 100_000 && cut.length > 99_000, `${cut.length} characters kept`);
  assert.ok(big.startsWith(cut), 'the beginning of the paste, in order');
  await page.waitForFunction(() => window.notesShown.some((n) => n.includes('only its first 100,000 characters')));
  await page.keyboard.press('Escape');
  assert.equal(await editing(), null, 'the editor still answers');
  assert.deepEqual(b.errors.map(String), []);
});
