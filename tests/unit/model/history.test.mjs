import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  HISTORY_LIMIT,
  createHistory,
  takeUndoStep,
  cancelUndoStep,
  commitUndoStep,
  clearHistory,
  undoStep,
  redoStep,
  canUndo,
  canRedo,
} from '../../../page/model/history.js';

const project = (n) => ({
  formatVersion: 2,
  site: { settings: { siteName: `v${n}` }, pages: [{ id: 'home', sections: [] }] },
});
const nameOf = (p) => p.site.settings.siteName;

// Makes `count` committed changes, each preceded by its step, as the editor does.
function edit(history, current, count, pageId = 'home') {
  let now = current;
  for (let i = 0; i < count; i++) {
    takeUndoStep(history, now, pageId);
    now = project(Number(nameOf(now).slice(1)) + 1);
    commitUndoStep(history);
  }
  return now;
}

test('undo and redo walk back and forth between whole copies', () => {
  const h = createHistory();
  let current = edit(h, project(0), 3);
  assert.equal(nameOf(current), 'v3');
  for (const expected of ['v2', 'v1', 'v0']) {
    current = undoStep(h, current).project;
    assert.equal(nameOf(current), expected);
  }
  assert.equal(undoStep(h, current), null, 'nothing left to undo');
  assert.equal(canUndo(h), false);
  current = redoStep(h, current).project;
  current = redoStep(h, current).project;
  assert.equal(nameOf(current), 'v2');
  assert.equal(canRedo(h), true);
});

test('steps are copies: later changes to the project do not reach them', () => {
  const h = createHistory();
  const current = project(0);
  takeUndoStep(h, current, 'home');
  current.site.settings.siteName = 'changed in place';
  current.site.pages[0].sections.push({ id: 'sec-x' });
  const back = undoStep(h, current).project;
  assert.equal(nameOf(back), 'v0');
  assert.deepEqual(back.site.pages[0].sections, []);
  assert.equal(nameOf(redoStep(h, back).project), 'changed in place');
});

test('copies share the picture strings of the original', () => {
  const picture = `data:image/jpeg;base64,${'A'.repeat(1000)}`;
  const current = { site: { pages: [{ sections: [{ background: { image: picture } }] }] } };
  const h = createHistory();
  takeUndoStep(h, current, 'home');
  const copy = h.undo[0].project;
  assert.notEqual(copy.site.pages[0], current.site.pages[0]);
  assert.equal(copy.site.pages[0].sections[0].background.image, picture);
});

test('each list keeps at most the newest 50 steps', () => {
  const h = createHistory();
  let current = edit(h, project(0), HISTORY_LIMIT + 1);
  assert.equal(h.undo.length, HISTORY_LIMIT);
  let undone = 0;
  while (canUndo(h)) {
    current = undoStep(h, current).project;
    undone += 1;
  }
  assert.equal(undone, 50);
  assert.equal(nameOf(current), 'v1', 'the very first state was dropped');
  assert.equal(h.redo.length, HISTORY_LIMIT);
});

test('a new change after an undo empties the redo list', () => {
  const h = createHistory();
  let current = edit(h, project(0), 2);
  current = undoStep(h, current).project;
  assert.equal(canRedo(h), true);
  edit(h, current, 1);
  assert.equal(canRedo(h), false);
});

test('cancelling a pending step takes it back and restores the redo list', () => {
  const h = createHistory();
  let current = edit(h, project(0), 2);
  current = undoStep(h, current).project;
  const redoBefore = h.redo;
  takeUndoStep(h, current, 'home');
  assert.equal(canRedo(h), false);
  assert.equal(cancelUndoStep(h), true);
  assert.equal(h.undo.length, 1);
  assert.equal(h.redo, redoBefore);
  assert.equal(cancelUndoStep(h), false, 'nothing pending any more');
  assert.equal(h.undo.length, 1);
});

test('a committed step can no longer be cancelled', () => {
  const h = createHistory();
  takeUndoStep(h, project(0), 'home');
  commitUndoStep(h);
  assert.equal(cancelUndoStep(h), false);
  assert.equal(h.undo.length, 1);
});

test('both directions carry the page the step was taken on', () => {
  const h = createHistory();
  takeUndoStep(h, project(0), 'pg-two');
  commitUndoStep(h);
  const back = undoStep(h, project(1));
  assert.equal(back.pageId, 'pg-two');
  assert.equal(redoStep(h, back.project).pageId, 'pg-two');
});

test('clearing empties both lists and forgets a pending step', () => {
  const h = createHistory();
  let current = edit(h, project(0), 2);
  current = undoStep(h, current).project;
  takeUndoStep(h, current, 'home');
  clearHistory(h);
  assert.equal(canUndo(h), false);
  assert.equal(canRedo(h), false);
  assert.equal(cancelUndoStep(h), false);
});

test('a step shares the copies of unchanged pages with the step before it, and every step stays exact', () => {
  const page = (id, words) => ({ id, name: id, sections: [{ id: `s-${id}`, rows: [{ id: `r-${id}`, words }] }] });
  let current = {
    formatVersion: 6,
    site: { settings: { siteName: 'Café' }, pages: ['a', 'b', 'c'].map((id) => page(id, id)) },
  };
  const h = createHistory();
  const files = [];
  // Each change in place, as the editor's edits make them.
  const changes = [
    (p) => p.site.pages[1].sections[0].rows.push({ id: 'r-new' }),
    (p) => p.site.pages.splice(1, 0, page('copy', 'b')),
    (p) => {
      // The same keys in another order: a saved file would differ.
      const { id, ...rest } = p.site.pages[0];
      delete p.site.pages[0].id;
      Object.assign(p.site.pages[0], rest, { id });
    },
    (p) => (p.site.settings.siteName = 'Café Luna'),
    (p) => p.site.pages.pop(),
  ];
  for (const change of changes) {
    files.push(JSON.stringify(current));
    takeUndoStep(h, current, 'a');
    change(current);
    commitUndoStep(h);
  }
  const [first, second] = h.undo.map((step) => step.project.site.pages);
  assert.equal(second[0], first[0], 'an unchanged page is shared');
  assert.equal(second[2], first[2]);
  assert.notEqual(second[1], first[1], 'a changed page is copied');
  const last = JSON.stringify(current);
  for (const file of [...files].reverse()) {
    current = undoStep(h, current).project;
    assert.equal(JSON.stringify(current), file);
  }
  // Changes in place to what undo and redo give back reach no step.
  const spoil = (p) => {
    p.site.pages[0].sections.length = 0;
    p.site.pages.at(-1).name = 'changed in place';
  };
  spoil(current);
  const spoiled = JSON.stringify(current);
  for (const file of [...files.slice(1), last]) {
    current = redoStep(h, current).project;
    assert.equal(JSON.stringify(current), file);
  }
  spoil(current);
  for (const file of [...files.slice(1).reverse(), spoiled]) {
    current = undoStep(h, current).project;
    assert.equal(JSON.stringify(current), file);
  }
});
