import { test } from 'node:test';
import assert from 'node:assert/strict';
import { addFromPalette } from '../../../page/model/palette-add.js';
import { describe, layout } from '../../fixtures/model/layout.mjs';

const add = (text, selection, item, options) => {
  const project = layout(text, options);
  const selected = addFromPalette(project, 'home', selection, item);
  return { page: describe(project), selected: selected && selected.kind };
};
const element = (id) => ({ kind: 'element', id });
const section = (id) => ({ kind: 'section', id });

test('an element goes into a row of its own below the selection', () => {
  // Every page here shares the footer "g" with a second page.
  const cases = [
    ['below a selected element', 's: a6 b6 | c12', element('b'), 'text', 's: a6 b6 | new12 | c12 // g*:'],
    ['below a selected row', 's: a12 | c12', { kind: 'row', id: 's-r1' }, 'button', 's: a12 | new12 | c12 // g*:'],
    ['at the end of a selected section', 's: a12 / t: b12', section('s'), 'text', 's: a12 | new12 / t: b12 // g*:'],
    ['into the selected shared footer', 's: a12', section('g'), 'text', 's: a12 // g*: new12'],
    // Nothing selected: the last section above the page's own footer.
    ['nothing selected', 's: a12 / t: / f*: z12', null, 'image', 's: a12 / t: new12 / f*: z12 // g*:'],
    ['only a footer', 'f*: z12', null, 'text', 'new: new-b12 / f*: z12 // g*:'],
    ['an empty page', '', null, 'spacer', 'new: new-b12 // g*:'],
    ['a selection that is gone', 's: a12', element('gone'), 'text', 's: a12 | new12 // g*:'],
    // In a card: after the selected child; a card goes below the card's row.
    ['image into a card', 's: c6[x y] d6', element('x'), 'image', 's: c6[x new y] d6 // g*:'],
    ['card below a card', 's: c6[x y] d6', element('x'), 'card', 's: c6[x y] d6 | new12[] // g*:'],
  ];
  for (const [name, start, selection, item, expected] of cases) {
    assert.deepEqual(add(start, selection, item, { footer: 'g*:' }), { page: expected, selected: 'element' }, name);
  }
});

test('a section goes below the selection, never below the page footer', () => {
  const cases = [
    ['nothing selected', 's: / f*:', null, 's: / new: / f*:'],
    ['below the selected section', 's: / t:', section('s'), 's: / new: / t:'],
    ['above a selected page footer', 's: / f*:', section('f'), 's: / new: / f*:'],
    ['below an element', 's: a12 / t:', element('a'), 's: a12 / new: / t:'],
    ['shared footer selected', 's:', section('g'), 's: / new:'],
  ];
  for (const [name, start, selection, expected] of cases) {
    const { page, selected } = add(start, selection, 'section', { footer: 'g*:' });
    assert.equal(page, `${expected} // g*:`, name);
    assert.equal(selected, 'section', name);
  }
});

test('a text added to a hero starts centred; unknown items add nothing', () => {
  const project = layout('h^:');
  const { id } = addFromPalette(project, 'home', null, 'text');
  assert.equal(project.site.pages[0].sections[0].rows[0].elements[0].id, id);
  assert.equal(project.site.pages[0].sections[0].rows[0].elements[0].props.align, 'center');
  assert.deepEqual(add('s: a12', null, 'menu'), { page: 's: a12', selected: null });
  assert.deepEqual(add('s: a12', null, 'toString'), { page: 's: a12', selected: null });
});
