// Undo and redo in the editor: the buttons, the keys, the pages they land on,
// what stays selected, and the 50-step limit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor, changeProject } from '../support/editor-page.mjs';
import { selectionProject } from '../fixtures/editor/projects.mjs';

// A change on the page with the given id, through the editor's change gate.
const changeText = (page, id, words) =>
  changeProject(
    page,
    (project, { id, words }, state, walkers) => {
      walkers.findElement(project, state.currentPageId, id).element.props.text = words;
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

    await inEditor(page, ({ pages }) => pages.switchPage('pg-2'));
    await changeText(page, 'el-about', 'Changed on page two');
    await inEditor(page, ({ pages }) => pages.switchPage('home'));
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

    await inEditor(page, ({ pages }) => pages.switchPage('home'));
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
      const { defineActions } = await import('/page/editor/actions.js');
      window.edits = [];
      defineActions([{ name: 'editText', perform: (project, state, { elementId }) => window.edits.push(elementId) }]);
    });
    await page.click('#canvas [data-el-id="el-side"]');
    await page.waitForTimeout(600);
    await page.click('#canvas [data-el-id="el-side"]');
    assert.deepEqual(await page.evaluate(() => window.edits), []);
    // One double click, its two clicks sent together: two separate clicks
    // may lie further apart than a double click on a busy machine.
    await page.dblclick('#canvas [data-el-id="el-side"]');
    assert.deepEqual(await page.evaluate(() => window.edits), ['el-side']);
    assert.equal(await page.locator('#propTitle').textContent(), 'Text');
  } finally {
    await b.close();
  }
});

test('the change gate: a change that changes nothing leaves no step, a run of changes is one step noting the day of the change, a quiet write marks nothing, a failed change can be undone', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await openProject(page, selectionProject());
    const after = (calls) =>
      inEditor(
        page,
        ({ state, actions }, calls) => {
          const settings = state.editor.project.site.settings;
          actions.defineActions([
            { name: 'changesNothing', step: 'step', perform: () => false },
            { name: 'typesNothing', step: 'run', perform: () => false },
            {
              name: 'typeName',
              step: 'run',
              perform: (project, editorState, { name }) => {
                project.site.settings.siteName = name;
                return true;
              },
            },
            {
              name: 'failsHalfway',
              step: 'step',
              perform: (project) => {
                project.site.settings.siteName = 'Half';
                throw new Error('failed halfway');
              },
            },
            {
              name: 'writeQuietly',
              perform: (project) => {
                project.site.settings.description = 'quiet';
              },
            },
          ]);
          for (const [name, args] of calls) actions.runAction(name, args);
          // The day of a change in local time, as the site map writes it.
          const today = new Date().toLocaleDateString('sv-SE');
          return {
            siteName: settings.siteName,
            description: settings.description,
            status: window.document.getElementById('status').textContent,
            undo: !window.document.getElementById('btnUndo').disabled,
            lastChanged: settings.lastChanged === today ? 'today' : (settings.lastChanged ?? null),
          };
        },
        calls,
      );

    // The project last changed on a day long ago: what changes nothing
    // keeps that day; a change notes today, in its own undo step.
    await inEditor(page, ({ state }) => {
      state.editor.project.site.settings.lastChanged = '2024-03-09';
    });
    assert.deepEqual(await after([['changesNothing'], ['typesNothing'], ['writeQuietly']]), {
      siteName: 'Corner Shop',
      description: 'quiet',
      status: 'No unsaved changes',
      undo: false,
      lastChanged: '2024-03-09',
    });
    assert.deepEqual(
      await after([
        ['typeName', { name: 'C' }],
        ['typeName', { name: 'Ca' }],
        ['typeName', { name: 'Caf' }],
      ]),
      { siteName: 'Caf', description: 'quiet', status: 'Unsaved changes', undo: true, lastChanged: 'today' },
    );
    await page.keyboard.press('Control+z');
    assert.deepEqual(await after([]), {
      siteName: 'Corner Shop',
      description: 'quiet',
      status: 'Unsaved changes',
      undo: false,
      lastChanged: '2024-03-09',
    });

    // An action that fails halfway leaves what it changed undoable.
    const failure = await page.evaluate(async () => {
      const { runAction } = await import('/page/editor/actions.js');
      try {
        runAction('failsHalfway');
        return 'no error';
      } catch (error) {
        return error.message;
      }
    });
    assert.equal(failure, 'failed halfway');
    assert.equal((await after([])).siteName, 'Half');
    await page.keyboard.press('Control+z');
    assert.equal((await after([])).siteName, 'Corner Shop');
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
  }
});

test('words typed into one panel field and then another are two undo steps; a list that rebuilds the panel stays one', async () => {
  const b = await openEditor();
  const { page } = b;
  const settings = () => inEditor(page, ({ state }) => state.editor.project.site.settings);
  const steps = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
  try {
    await openProject(page, selectionProject());
    await inEditor(page, async () => (await import('/page/editor/canvas/selection.js')).select(null));
    await page.locator('#propBody [data-field="sitename"]').fill('Corner Café');
    // A change that turns out to change nothing comes between.
    await inEditor(page, ({ actions }) => actions.runAction('deleteElement', { id: 'no-such-element' }));
    await page.locator('#propBody [data-field="sitedesc"]').fill('Fresh bread every morning.');
    assert.equal(await steps(), 2, 'each field typed into takes a step of its own');
    await page.click('#btnUndo');
    assert.deepEqual(
      [(await settings()).siteName, (await settings()).description ?? ''],
      ['Corner Café', ''],
      'the first undo takes back only the words of the last field',
    );
    await page.click('#btnUndo');
    assert.equal((await settings()).siteName, 'Corner Shop');

    // A text's Style rebuilds the panel and gives the focus back to the list:
    // choices made there are still one run.
    await inEditor(page, async () => (await import('/page/editor/canvas/selection.js')).select('element', 'el-t'));
    const before = await steps();
    const style = page.locator('#propBody [data-field="variant"]');
    await style.focus();
    await style.selectOption('heading');
    await page.waitForFunction(() => document.activeElement?.dataset.field === 'variant');
    await style.selectOption('subheading');
    assert.equal(await steps(), before + 1, 'two choices in the Style list are one step');
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});
