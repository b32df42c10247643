// Undo and redo in the editor: the buttons, the keys, the pages they land on,
// what stays selected, and the 50-step limit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { selectionProject } from '../fixtures/editor/projects.mjs';

// A change on the page with the given id, through the editor's change cycle.
const changeText = (page, id, words) =>
  inEditor(
    page,
    ({ state, changes, walkers: doc }, { id, words }) => {
      changes.takeStep();
      doc.findElement(state.editor.project, state.editor.currentPageId, id).element.props.text = words;
      changes.markChanged();
    },
    { id, words },
  );

const editorNow = (page) =>
  inEditor(page, ({ state, walkers: doc }) => ({
    pageId: state.editor.currentPageId,
    selection: state.editor.selection,
    about: doc.findElement(state.editor.project, 'pg-2', 'el-about').element.props.text,
    undo: window.document.getElementById('btnUndo').disabled,
    redo: window.document.getElementById('btnRedo').disabled,
  }));

test('undo and redo land on the page where the change was made', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await openProject(page, selectionProject());
    await page.waitForSelector('#canvas [data-el-id="el-t"]');
    assert.deepEqual(await editorNow(page), {
      pageId: 'home',
      selection: null,
      about: 'About us',
      undo: true,
      redo: true,
    });

    await inEditor(page, ({ changes }) => changes.switchPage('pg-2'));
    await changeText(page, 'el-about', 'Changed on page two');
    await inEditor(page, ({ changes }) => changes.switchPage('home'));
    await page.click('#canvas [data-el-id="el-side"]');

    await page.click('#btnUndo');
    assert.deepEqual(await editorNow(page), {
      pageId: 'pg-2',
      selection: null,
      about: 'About us',
      undo: true,
      redo: false,
    });
    assert.equal(await page.locator('#canvas [data-el-id="el-about"]').count(), 1, 'the canvas shows page two');
    assert.equal(await page.locator('#status').textContent(), 'Unsaved changes', 'an undo is an unsaved change');

    await inEditor(page, ({ changes }) => changes.switchPage('home'));
    await page.keyboard.press('Control+y');
    assert.deepEqual(await editorNow(page), {
      pageId: 'pg-2',
      selection: null,
      about: 'Changed on page two',
      undo: false,
      redo: true,
    });
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+Shift+z');
    assert.equal((await editorNow(page)).about, 'Changed on page two');
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});

test('undo keeps the menu bar selected, clears any other selection, and a new change empties redo', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await openProject(page, selectionProject());
    await page.waitForSelector('#canvas [data-el-id="el-t"]');
    await changeText(page, 'el-t', 'One');
    await changeText(page, 'el-t', 'Two');
    await page.click('.pal-item[data-palette="menu"]');
    await page.click('#btnUndo');
    assert.deepEqual((await editorNow(page)).selection, { kind: 'menu', id: null });
    assert.equal(await page.locator('#propTitle').textContent(), 'Menu bar');

    await page.click('#canvas [data-el-id="el-side"]');
    await page.click('#btnUndo');
    assert.equal((await editorNow(page)).selection, null);
    assert.equal(await page.locator('#propTitle').textContent(), 'Your website');
    assert.equal((await editorNow(page)).redo, false);

    await changeText(page, 'el-t', 'Three');
    assert.equal((await editorNow(page)).redo, true, 'the redo list is empty again');
  } finally {
    await b.close();
  }
});

test('after 51 changes only the last 50 can be undone', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await openProject(page, selectionProject());
    await page.waitForSelector('#canvas [data-el-id="el-t"]');
    for (let i = 1; i <= 51; i++) await changeText(page, 'el-t', `Change ${i}`);
    for (let i = 0; i < 50; i++) await page.keyboard.press('Control+z');
    const words = () =>
      inEditor(
        page,
        ({ state, walkers: doc }) => doc.findElement(state.editor.project, 'home', 'el-t').element.props.text,
      );
    assert.equal(await words(), 'Change 1');
    assert.equal(await page.evaluate(() => document.getElementById('btnUndo').disabled), true);
    await page.keyboard.press('Control+z');
    assert.equal(await words(), 'Change 1', 'nothing more to undo');
    for (let i = 0; i < 50; i++) await page.keyboard.press('Control+y');
    assert.equal(await words(), 'Change 51');
  } finally {
    await b.close();
  }
});

test('a double click on a text starts its inline edit; two slow clicks only select', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await openProject(page, selectionProject());
    await page.waitForSelector('#canvas [data-el-id="el-side"]');
    await page.evaluate(async () => {
      const { hooks } = await import('/page/editor/state.js');
      window.edits = [];
      hooks.editText = (id) => window.edits.push(id);
    });
    await page.click('#canvas [data-el-id="el-side"]');
    await page.waitForTimeout(600);
    await page.click('#canvas [data-el-id="el-side"]');
    assert.deepEqual(await page.evaluate(() => window.edits), []);
    await page.click('#canvas [data-el-id="el-side"]');
    assert.deepEqual(await page.evaluate(() => window.edits), ['el-side']);
    assert.equal(await page.locator('#propTitle').textContent(), 'Text');
  } finally {
    await b.close();
  }
});
