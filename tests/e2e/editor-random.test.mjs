// Random sequences of the editor's actions, with a fixed seed, on the real
// editor page: each action is checked against a model of the undo history,
// and each sequence ends with everything undone and redone, a save and an
// open; a few sequences' exports go through the Nu HTML Checker with every
// internal link followed. bench/random runs the same far longer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openEditor, withoutPickers } from '../support/editor-page.mjs';
import { runRandomEditing } from '../support/editor-model.mjs';
import { nuCheckerErrors } from '../support/nu-checker.mjs';

const SEED = 20271215;

test('random sequences of editor actions keep undo, redo, saving, opening, the canvas and the export sound', async () => {
  const b = await openEditor({ before: withoutPickers });
  try {
    const result = await runRandomEditing(b, {
      seed: SEED,
      runs: 10,
      actions: 12,
      nuEvery: 5,
      nuCheck: nuCheckerErrors,
      outDir: path.join(b.outDir, 'editor-random'),
    });
    assert.ok(!result.failed, result.report);
    assert.ok(result.actionsRun >= 10, `only ${result.actionsRun} actions ran`);
  } finally {
    await b.close();
  }
});
