import { test } from 'node:test';
import assert from 'node:assert/strict';
import { placeInRow, setRowAlign, writeProp } from '../../../page/model/prop-edits.js';

function project() {
  const element = (id, type, colSpan, props) => ({ id, type, colSpan, props });
  return {
    formatVersion: 6,
    site: {
      settings: {},
      pages: [
        {
          id: 'home',
          sections: [
            {
              id: 's',
              rows: [
                {
                  id: 'r',
                  align: 'top',
                  elements: [
                    element('wide', 'image', 12, {}),
                    element('narrow', 'image', 4, {}),
                    element('sp', 'spacer', 12, {}),
                  ],
                },
              ],
            },
          ],
        },
      ],
    },
  };
}
const elementOf = (p, id) => p.site.pages[0].sections[0].rows[0].elements.find((e) => e.id === id);

test('placing a block off the left halves a full-width one and keeps a narrower one', () => {
  const p = project();
  assert.equal(placeInRow(elementOf(p, 'wide'), 'middle'), true);
  assert.deepEqual(elementOf(p, 'wide'), { id: 'wide', type: 'image', colSpan: 6, props: { blockPlace: 'middle' } });
  assert.equal(placeInRow(elementOf(p, 'narrow'), 'right'), true);
  assert.equal(elementOf(p, 'narrow').colSpan, 4);
  assert.equal(placeInRow(elementOf(p, 'narrow'), 'right'), false, 'the same place changes nothing');
  assert.equal(placeInRow(elementOf(p, 'narrow'), 'left'), true);
  assert.deepEqual(elementOf(p, 'narrow').props, {}, 'left is the default');
});

test('a prop is written only to an element still of the expected type, in its shortest form', () => {
  const p = project();
  assert.equal(writeProp(p, 'home', { id: 'sp', type: 'spacer' }, 'height', 'large', 'medium'), true);
  assert.equal(elementOf(p, 'sp').props.height, 'large');
  assert.equal(writeProp(p, 'home', { id: 'sp', type: 'spacer' }, 'height', 'medium', 'medium'), true);
  assert.deepEqual(elementOf(p, 'sp').props, {});
  assert.equal(writeProp(p, 'home', { id: 'sp', type: 'spacer' }, 'height', 'medium', 'medium'), false);
  assert.equal(writeProp(p, 'home', { id: 'sp', type: 'image' }, 'height', 'large', 'medium'), false, 'wrong type');
  assert.equal(writeProp(p, 'home', { id: 'gone', type: 'spacer' }, 'height', 'large', 'medium'), false, 'gone');
  assert.deepEqual(elementOf(p, 'sp').props, {});
});

test('a row lines up its elements; middle is no key and the same value changes nothing', () => {
  const p = project();
  const row = p.site.pages[0].sections[0].rows[0];
  assert.equal(setRowAlign(p, 'home', 'r', 'top'), false);
  assert.equal(setRowAlign(p, 'home', 'r', 'middle'), true);
  assert.equal('align' in row, false);
  assert.equal(setRowAlign(p, 'home', 'r', 'equal'), true);
  assert.equal(row.align, 'equal');
  assert.equal(setRowAlign(p, 'home', 'nope', 'top'), false);
});
