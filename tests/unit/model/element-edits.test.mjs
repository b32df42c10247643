import { test } from 'node:test';
import assert from 'node:assert/strict';
import { duplicateElement, removeElement, removeRow, takeOutElement } from '../../../page/model/element-edits.js';
import { describe, layout } from '../../fixtures/model/layout.mjs';

test('removing an element: empty rows go, left-placed neighbours widen to fill the row', () => {
  const el = (id, colSpan, props = {}) => ({ id, type: 'text', colSpan, props: { text: id, ...props } });
  const run = (elements, remove) => {
    const project = { site: { pages: [{ id: 'home', sections: [{ id: 's', rows: [{ id: 'r', elements }] }] }] } };
    const removed = removeElement(project, 'home', remove);
    const rows = project.site.pages[0].sections[0].rows;
    return { removed, spans: rows.map((row) => row.elements.map((e) => `${e.id}:${e.colSpan}`)) };
  };
  const card = { id: 'c', type: 'card', colSpan: 6, props: { children: [el('child', 12)] } };
  const outcome = {
    thirdOfThree: run([el('a', 4), el('b', 4), el('c', 4)], 'c'),
    middleOfThree: run([el('a', 4), el('b', 4), el('c', 4)], 'b'),
    placedMiddle: run([el('a', 4, { blockPlace: 'middle' }), el('b', 4)], 'b'),
    stillFull: run([el('a', 8), el('b', 4), el('c', 6)], 'b'),
    onlyOne: run([el('a', 12)], 'a'),
    cardChild: run([card, el('d', 6)], 'child'),
    missing: run([el('a', 12)], 'nothing'),
  };
  assert.deepEqual(outcome, {
    thirdOfThree: { removed: true, spans: [['a:4', 'b:8']] },
    middleOfThree: { removed: true, spans: [['a:4', 'c:8']] },
    placedMiddle: { removed: true, spans: [['a:4']] },
    stillFull: { removed: true, spans: [['a:8', 'c:6']] },
    onlyOne: { removed: true, spans: [] },
    cardChild: { removed: true, spans: [['c:6', 'd:6']] },
    missing: { removed: false, spans: [['a:12']] },
  });
});

test('duplicating: right after the element, or alone in a new row below a full row', () => {
  const duplicate = (text, id) => {
    const project = layout(text);
    const copy = duplicateElement(project, 'home', id);
    return { page: describe(project), rows: project.site.pages[0].sections[0].rows, copy };
  };
  const cases = [
    ['beside in a row with room', 's: a8 b4', 'a', 's: a4 new4 b4'],
    ['inside a card', 's: c6[x y] d6', 'x', 's: c6[x new y] d6'],
    ['a card with its children', 's: c12[x]', 'c', 's: c6[x] new6[new-b]'],
    ['from a full row', 's: a3 b3 c3 d3 | e12', 'b', 's: a3 b3 c3 d3 | new12 | e12'],
  ];
  for (const [name, start, id, expected] of cases) assert.equal(duplicate(start, id).page, expected, name);
  assert.equal(duplicate('s: a12', 'gone').copy, null);

  // The new row below a full row lines up as that row does.
  const project = layout('s: a3 b3 c3 d3');
  project.site.pages[0].sections[0].rows[0].align = 'bottom';
  duplicateElement(project, 'home', 'd');
  assert.deepEqual(
    project.site.pages[0].sections[0].rows.map((r) => r.align),
    ['bottom', 'bottom'],
  );
  // A copy shares nothing with its original.
  const { copy, rows } = duplicate('s: c12[x]', 'c');
  copy.props.children[0].props.text = 'changed';
  assert.equal(rows[0].elements[0].props.children[0].props.text, 'x');
});

test('taking an element out to move it spreads what stays; deleting a row takes all in it', () => {
  const takeOut = (text, id) => {
    const project = layout(text);
    const out = takeOutElement(project, 'home', id);
    return [out && out.rowRemoved, describe(project)];
  };
  assert.deepEqual(takeOut('s: a4 b4 c4', 'c'), [false, 's: a6 b6']);
  assert.deepEqual(takeOut('s: a12 | b12', 'a'), [true, 's: b12']);
  assert.deepEqual(takeOut('s: c4[x y] d8', 'x'), [false, 's: c4[y] d8']);
  assert.deepEqual(takeOut('s: a12', 'gone'), [null, 's: a12']);

  const project = layout('s: a6 c6[x] | b12');
  assert.equal(removeRow(project, 'home', 's-r1'), true);
  assert.equal(describe(project), 's: b12');
  assert.equal(removeRow(project, 'home', 's-r1'), false);
});
