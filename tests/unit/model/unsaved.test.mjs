import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createUnsaved, closeTexts, replaceTexts } from '../../../page/model/unsaved.js';

// A project whose unsaved flag, save outcome and backup are plain fields, and
// a dialog that records what it was asked to show.
function setUp({ dirty = true, saveWorks = true, name = '', system = 'Linux' } = {}) {
  const world = { dirty, backup: 'stored', shown: [], saves: 0, actions: [] };
  world.unsaved = createUnsaved({
    isDirty: () => world.dirty,
    save: async () => {
      world.saves += 1;
      if (saveWorks === 'throws') throw new Error('disk gone');
      if (saveWorks) world.dirty = false;
    },
    clearBackup: async () => {
      world.backup = null;
    },
    projectName: () => name,
    system: () => system,
    dialog: {
      show: (texts) => world.shown.push(texts),
      hide: () => world.shown.push('hidden'),
    },
  });
  world.action = (label) => () => world.actions.push(label);
  return world;
}

test('the close wording names the project or says "this page", with the Mac wording as a sheet', () => {
  const cases = [
    [
      'Corner Shop',
      'Linux',
      'Save before closing?',
      "Your changes to \u201cCorner Shop\u201d aren't saved. If you close without saving, they're lost.",
      false,
    ],
    [
      '',
      'Windows',
      'Save before closing?',
      "Your changes to this page aren't saved. If you close without saving, they're lost.",
      false,
    ],
    [
      'Corner Shop',
      'Mac',
      'Do you want to save the changes you made to \u201cCorner Shop\u201d?',
      "Your changes will be lost if you don't save them.",
      true,
    ],
    [
      '',
      'Mac',
      'Do you want to save the changes you made to this page?',
      "Your changes will be lost if you don't save them.",
      true,
    ],
  ];
  for (const [name, system, title, body, sheet] of cases) {
    assert.deepEqual(closeTexts(name, system), { title, body, main: 'Save', sheet }, `${name} on ${system}`);
  }
  assert.deepEqual(replaceTexts('Starting from a Blank Canvas replaces the page.', 'Linux'), {
    title: 'Save your changes first?',
    body: "Your changes to this page aren't saved. Starting from a Blank Canvas replaces the page.",
    main: 'Save First',
    sheet: false,
  });
});

test('with nothing unsaved, replacing runs at once and closing answers yes without a dialog', async () => {
  const w = setUp({ dirty: false });
  w.unsaved.confirmReplace('Opening “a.tavelune” replaces the page.', w.action('open'));
  assert.deepEqual(w.actions, ['open']);
  assert.equal(await w.unsaved.closeRequested(), true);
  assert.deepEqual(w.shown, []);
  assert.equal(w.unsaved.hasUnsavedChanges(), false);
});

test('the replace question: each answer does what it says', async () => {
  const cases = [
    // answer, save works, action runs, saves, still dirty
    ['cancel', true, false, 0, true],
    ['discard', true, true, 0, true],
    ['save', true, true, 1, false],
    ['save', false, false, 1, true], // picker cancelled: stay, do not open
    ['save', 'throws', false, 1, true],
  ];
  for (const [choice, saveWorks, runs, saves, dirtyAfter] of cases) {
    const w = setUp({ saveWorks });
    w.unsaved.confirmReplace('Starting from the Café / Restaurant template replaces the page.', w.action('start'));
    assert.equal(
      w.shown[0].body,
      "Your changes to this page aren't saved. Starting from the Café / Restaurant template replaces the page.",
    );
    assert.equal(w.actions.length, 0, 'nothing happens before the answer');
    await w.unsaved.answer(choice);
    const label = `${choice} (save ${saveWorks})`;
    assert.deepEqual(w.actions, runs ? ['start'] : [], label);
    assert.equal(w.saves, saves, label);
    assert.equal(w.dirty, dirtyAfter, label);
    assert.equal(w.backup, 'stored', `${label}: a replace question never touches the backup itself`);
    assert.equal(w.unsaved.isAsking(), false, label);
  }
});

test('a close request: one dialog however many requests, and one answer for all of them', async () => {
  const w = setUp({ name: 'Corner Shop' });
  const first = w.unsaved.closeRequested();
  const second = w.unsaved.closeRequested();
  const third = w.unsaved.closeRequested();
  assert.equal(w.shown.filter((s) => s !== 'hidden').length, 1);
  assert.equal(w.shown[0].title, 'Save before closing?');
  await w.unsaved.answer('cancel');
  assert.deepEqual(await Promise.all([first, second, third]), [false, false, false]);
  assert.equal(w.dirty, true);
  // The host may ask again later: a new question with a new dialog.
  const again = w.unsaved.closeRequested();
  assert.equal(w.shown.filter((s) => s !== 'hidden').length, 2);
  await w.unsaved.answer('discard');
  assert.equal(await again, true);
});

test("closing: Save answers by the outcome of the save, Don't Save clears the backup first", async () => {
  const cases = [
    ['save', true, true, 'stored'],
    ['save', false, false, 'stored'],
    ['save', 'throws', false, 'stored'],
    ['discard', true, true, null],
    ['cancel', true, false, 'stored'],
  ];
  for (const [choice, saveWorks, mayClose, backupAfter] of cases) {
    const w = setUp({ saveWorks });
    const answer = w.unsaved.closeRequested();
    await w.unsaved.answer(choice);
    assert.equal(await answer, mayClose, `${choice} (save ${saveWorks})`);
    assert.equal(w.backup, backupAfter, `${choice} (save ${saveWorks})`);
  }
});

test('a close request while the replace question is open replaces it and forgets the waiting open', async () => {
  const w = setUp();
  w.unsaved.confirmReplace("Opening “b.tavelune” replaces the page, and Undo can't bring it back.", w.action('open b'));
  const answer = w.unsaved.closeRequested();
  assert.deepEqual(
    w.shown.slice(1, 3).map((s) => s.title ?? s),
    ['hidden', 'Save before closing?'],
  );
  await w.unsaved.answer('cancel');
  assert.equal(await answer, false);
  assert.deepEqual(w.actions, []);
  // Don't Save on a later close request also leaves the forgotten open alone.
  const next = w.unsaved.closeRequested();
  await w.unsaved.answer('discard');
  assert.equal(await next, true);
  assert.deepEqual(w.actions, []);
});

test('a replace request while the close question is pending leaves the close question in place', async () => {
  const w = setUp();
  const answer = w.unsaved.closeRequested();
  w.unsaved.confirmReplace("Opening “c.tavelune” replaces the page, and Undo can't bring it back.", w.action('open c'));
  assert.equal(w.shown.length, 1);
  await w.unsaved.answer('save');
  assert.equal(await answer, true);
  assert.deepEqual(w.actions, []);
});
