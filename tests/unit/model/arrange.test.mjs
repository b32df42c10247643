import { test } from 'node:test';
import assert from 'node:assert/strict';
import { moveElement, moveRow, moveSection } from '../../../page/model/arrange.js';
import { describe, layout } from '../../fixtures/model/layout.mjs';

const run = (move, text, id, direction, options) => {
  const project = layout(text, options);
  const how = move(project, 'home', id, direction);
  return [how, describe(project)];
};

test('an element moves one place at a time', () => {
  const cases = [
    ['left in its row', 's: a4 b8', 'b', 'left', 'moved', 's: b8 a4'],
    ['right at the row end', 's: a4 b8', 'b', 'right', '', 's: a4 b8'],
    ['left in a card', 's: c12[x y]', 'y', 'left', '', 's: c12[x y]'],
    ['out of a shared row, upwards', 's: z12 | a4 b4 c4', 'b', 'up', 'own-row', 's: z12 | b12 | a6 c6'],
    ['out of a shared row, downwards', 's: a6 b6 | z12', 'a', 'down', 'own-row', 's: b12 | a12 | z12'],
    ['alone, past the row above', 's: z12 | a=4', 'a', 'up', 'moved', 's: a=4 | z12'],
    ['up within a card', 's: c12[x y]', 'y', 'up', 'moved', 's: c12[y x]'],
    ['out of a card at its top', 's: z12 | c6[x y] d6', 'x', 'up', 'out-of-card', 's: z12 | x12 | c6[y] d6'],
    ['out of a card at its bottom', 's: c6[x y] d6', 'y', 'down', 'out-of-card', 's: c6[x] d6 | y12'],
    ['with its row into the section above', 's: z12 / t: a=4', 'a', 'up', 'other-section', 's: z12 | a=4 / t:'],
    ['with its row into the section below', 's: a12 / t: z12', 'a', 'down', 'other-section', 's: / t: a12 | z12'],
    ['at the top of the page', 's: a12', 'a', 'up', '', 's: a12'],
    ['gone', 's: a12', 'gone', 'up', '', 's: a12'],
    ['no such direction', 's: a4 b8', 'a', 'toString', '', 's: a4 b8'],
  ];
  for (const [name, start, id, direction, how, expected] of cases) {
    assert.deepEqual(run(moveElement, start, id, direction), [how, expected], name);
  }
  // The last section of a page is followed by the shared footer.
  assert.deepEqual(run(moveElement, 's: a12', 'a', 'down', { footer: 'g*: z12' }), [
    'other-section',
    's: // g*: a12 | z12',
  ]);
});

test('rows move within their section; sections move past sections but never past a footer', () => {
  assert.deepEqual(run(moveRow, 's: a12 | b12', 's-r2', 'up'), ['moved', 's: b12 | a12']);
  assert.deepEqual(run(moveRow, 's: a12 / t: b12', 's-r1', 'down'), ['', 's: a12 / t: b12']);
  const cases = [
    ['down', 's: / t: / u:', 's', 'down', 'moved', 't: / s: / u:'],
    ['up at the top', 's: / t:', 's', 'up', '', 's: / t:'],
    ['down onto the footer', 's: / f*:', 's', 'down', '', 's: / f*:'],
    ['the footer itself', 's: / f*:', 'f', 'up', '', 's: / f*:'],
  ];
  for (const [name, start, id, direction, how, expected] of cases) {
    assert.deepEqual(run(moveSection, start, id, direction), [how, expected], name);
  }
  assert.deepEqual(run(moveSection, 's:', 'g', 'up', { footer: 'g*:' }), ['', 's: // g*:']);
});
