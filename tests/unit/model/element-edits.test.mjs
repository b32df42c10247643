import { test } from 'node:test';
import assert from 'node:assert/strict';
import { removeElement } from '../../../page/model/element-edits.js';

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
