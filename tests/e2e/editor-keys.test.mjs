// The editor's own keys with the real keyboard in Chromium: Ctrl+B, Ctrl+I
// and Ctrl+U while typing on the canvas and in the Words box, Ctrl+O, Ctrl+N
// and Escape with no edit open; and the tooltips that name them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor, withoutPickers } from '../support/editor-page.mjs';
import { wordsProject } from '../fixtures/editor/projects.mjs';

let b;
let page;

before(async () => {
  b = await openEditor({ before: withoutPickers });
  page = b.page;
});

after(async () => {
  await b?.close();
});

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

const steps = () => inEditor(page, ({ state }) => state.editor.history.undo.length);

async function selectLastWord() {
  await page.keyboard.press('End');
  for (let i = 0; i < 'here'.length; i++) await page.keyboard.press('Shift+ArrowLeft');
}

test('Ctrl+B and Ctrl+I make the selected words bold and italic, on the canvas and in the Words box; Ctrl+U explains', async () => {
  await fresh();
  // On the canvas: the words are stored as the bar's buttons store them, as
  // one undo step with the typing of the edit.
  await page.dblclick('#canvas [data-el-id="el-plain"] p');
  await page.waitForFunction(() => document.activeElement?.isContentEditable);
  const stepsBefore = await steps();
  await selectLastWord();
  await page.keyboard.press('Control+b');
  assert.equal(await stored('el-plain'), 'Plain words <strong>here</strong>');
  assert.equal(await page.getAttribute('#propBody [data-rich="bold"]', 'aria-pressed'), 'true');
  await page.keyboard.press('Control+i');
  assert.equal(await stored('el-plain'), 'Plain words <strong><em>here</em></strong>');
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
  await page.keyboard.press('Control+u');
  assert.equal(await stored('el-plain'), 'Plain words <strong><em>here</em></strong>', 'no underline is stored');
  assert.equal(await page.innerHTML('#canvas [data-el-id="el-plain"] p'), 'Plain words <b><i>here</i></b>');
  await page.waitForFunction(() => window.notesShown.some((n) => n.includes('underlines for links')));
  await page.keyboard.press('Escape');
  assert.equal(await steps(), stepsBefore + 1, 'the edit is one undo step');

  // In the Words box: the canvas follows.
  await page.click('#propBody .richBox');
  await selectLastWord();
  await page.keyboard.press('Control+b');
  assert.equal(await stored('el-plain'), 'Plain words <em>here</em>');
  assert.equal(await page.innerHTML('#canvas [data-el-id="el-plain"] p'), 'Plain words <em>here</em>');
  await page.keyboard.press('Control+i');
  assert.equal(await stored('el-plain'), 'Plain words here');

  // Outside rich words the keys do nothing to the project.
  await page.click('#canvas [data-el-id="el-head"]');
  const project = await inEditor(page, ({ state }) => JSON.stringify(state.editor.project));
  await page.keyboard.press('Control+b');
  await page.keyboard.press('Control+i');
  assert.equal(await inEditor(page, ({ state }) => JSON.stringify(state.editor.project)), project);
  assert.deepEqual(b.errors.map(String), []);
});

test('Ctrl+B acts on the words selected now, even before the browser has told of the selection', async () => {
  await fresh();
  await page.dblclick('#canvas [data-el-id="el-plain"] p');
  await page.waitForFunction(() => document.activeElement?.isContentEditable);
  // The caret placed at the start of the edit has been told of.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
  // The selection moves and the key comes in the same task, as a fast hand
  // on a busy machine gives them: the selection change is told only later.
  await page.evaluate(() => {
    const node = document.activeElement;
    const words = node.firstChild;
    const range = document.createRange();
    range.setStart(words, words.data.length - 'here'.length);
    range.setEnd(words, words.data.length);
    document.getSelection().removeAllRanges();
    document.getSelection().addRange(range);
    node.dispatchEvent(
      new KeyboardEvent('keydown', { key: 'b', code: 'KeyB', ctrlKey: true, bubbles: true, cancelable: true }),
    );
  });
  assert.equal(await stored('el-plain'), 'Plain words <strong>here</strong>');
  await page.keyboard.press('Escape');
});

test('the tooltips name the keys', async () => {
  await fresh();
  await page.click('#canvas [data-el-id="el-plain"]');
  const titles = await page.evaluate(() =>
    Object.fromEntries(
      [
        '#btnNew',
        '#btnOpen',
        '#btnSave',
        '#btnSaveAs',
        '#propBody [data-rich="bold"]',
        '#propBody [data-rich="italic"]',
      ].map((selector) => [selector, document.querySelector(selector).title]),
    ),
  );
  assert.deepEqual(titles, {
    '#btnNew': 'New (Ctrl+N)',
    '#btnOpen': 'Open (Ctrl+O)',
    '#btnSave': 'Save (Ctrl+S)',
    '#btnSaveAs': 'Save As (Ctrl+Shift+S)',
    '#propBody [data-rich="bold"]': 'Bold (Ctrl+B)',
    '#propBody [data-rich="italic"]': 'Italic (Ctrl+I)',
  });
  assert.equal(await page.getAttribute('#propBody [data-rich="bold"]', 'aria-label'), 'Bold');
});

test('Escape with no edit open shows the website settings; Ctrl+N shows the start screen; Ctrl+O opens', async () => {
  await fresh();
  // Escape in an inline edit only finishes it; the next Escape leaves the text.
  await page.dblclick('#canvas [data-el-id="el-plain"] p');
  await page.waitForFunction(() => document.activeElement?.isContentEditable);
  await page.keyboard.press('Escape');
  assert.equal(await page.textContent('#propTitle'), 'Text');
  await page.keyboard.press('Escape');
  assert.equal(await page.textContent('#propTitle'), 'Your website');
  assert.equal(await inEditor(page, ({ state }) => state.editor.selection), null);
  assert.equal(await page.locator('#canvas [data-selected]').count(), 0);

  // Escape in a panel field is the field's.
  await page.click('#canvas [data-el-id="el-plain"]');
  await page.focus('#propBody .richBox');
  await page.keyboard.press('Escape');
  assert.equal(await page.textContent('#propTitle'), 'Text');

  // Ctrl+N is New: the start screen, whose choice asks about unsaved work.
  await page.click('#canvas [data-el-id="el-plain"]');
  await page.keyboard.press('Control+n');
  await page.waitForSelector('#galleryOverlay:not([hidden])');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#galleryOverlay', { state: 'hidden' });
  assert.equal(await page.textContent('#propTitle'), 'Text', "the start screen's Escape only closes it");

  // Ctrl+O is Open, from a text field too.
  await page.focus('#propBody .richBox');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Control+o')]);
  const other = wordsProject();
  other.site.settings.siteName = 'Opened by key';
  await chooser.setFiles({
    name: 'Keyed.tavelune',
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify(other)),
  });
  await page.waitForFunction(async () => {
    const { editor } = await import('/page/editor/state.js');
    return editor.project.site.settings.siteName === 'Opened by key';
  });
  assert.deepEqual(b.errors.map(String), []);
});
