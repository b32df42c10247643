import { test } from 'node:test';
import assert from 'node:assert/strict';
import { applyDrop } from '../../../page/model/drops.js';
import { describe, layout } from '../../fixtures/model/layout.mjs';

const drop = (text, drag, target, options) => {
  const project = layout(text, options);
  const changed = applyDrop(project, 'home', drag, target);
  return { changed, page: describe(project) };
};
const paletteText = { kind: 'palette-element', elType: 'text' };
const moving = (elId) => ({ kind: 'move-element', elId });
const beside = (elId, side) => ({ zone: 'side', elId, side });
const rowsZone = (sectionId, index) => ({ zone: 'rows', sectionId, index });
const cardZone = (cardId, index) => ({ zone: 'card', cardId, index });

test('side drops spread the row evenly and a fifth element is refused', () => {
  const cases = [
    ['third beside two', 's: a6 b6', paletteText, beside('b', 'right'), 's: a4 b4 new4'],
    ['fourth beside three', 's: a4 b4 c4', paletteText, beside('a', 'left'), 's: new3 a3 b3 c3'],
    ['fifth beside four', 's: a3 b3 c3 d3', paletteText, beside('a', 'left'), null],
    ['moved out of a row of three', 's: a4 b4 c4 | d12', moving('b'), beside('d', 'right'), 's: a6 c6 | d6 b6'],
    ['the only one of a row', 's: a12 | b12', moving('a'), beside('b', 'left'), 's: a6 b6'],
    ['a card child beside', 's: c12[x y] | b12', moving('x'), beside('b', 'right'), 's: c12[y] | b6 x6'],
    ['reordered in its own row', 's: a4 b4 c4', moving('a'), beside('c', 'right'), 's: b4 c4 a4'],
    ['put back where it was', 's: a6 b6', moving('a'), beside('b', 'left'), null],
    ['beside itself', 's: a6 b6', moving('a'), beside('a', 'right'), null],
    ['beside a card child', 's: c12[x y]', paletteText, beside('x', 'right'), null],
    ['target gone', 's: a12', paletteText, beside('gone', 'right'), null],
    ['moved element gone', 's: a12', moving('gone'), beside('a', 'right'), null],
  ];
  for (const [name, start, drag, target, expected] of cases) {
    const { changed, page } = drop(start, drag, target);
    assert.equal(changed, expected !== null, name);
    assert.equal(page, expected ?? start, name);
  }
});

test('row zones take new rows; rows move only within their own section', () => {
  const row = (rowId, sectionId = 's') => ({ kind: 'move-row', rowId, sectionId });
  const cases = [
    ['palette text at the top', 's: a12 | b12', paletteText, rowsZone('s', 0), 's: new12 | a12 | b12'],
    ['index past the end', 's: a12', paletteText, rowsZone('s', 9), 's: a12 | new12'],
    ['moved out of a shared row', 's: a6 b6 | c12', moving('a'), rowsZone('s', 2), 's: b12 | c12 | a12'],
    // Its own row goes: the rows below it move up, and the element lands where it was dropped.
    ['alone, moved down past one row', 's: a4 | b12 | c12', moving('a'), rowsZone('s', 2), 's: b12 | a12 | c12'],
    ['alone, dropped right below itself', 's: a12 | b12', moving('a'), rowsZone('s', 1), null],
    ['alone and narrow, dropped on its place', 's: a=4 | b12', moving('a'), rowsZone('s', 0), 's: a=12 | b12'],
    ['to another section', 's: a6 b6 / t: c12', moving('b'), rowsZone('t', 1), 's: a12 / t: c12 | b12'],
    ['a card child out of its card', 's: c6[x] d6', moving('x'), rowsZone('s', 1), 's: c6[] d6 | x12'],
    ['row down', 's: a12 | b12 | c12', row('s-r1'), rowsZone('s', 3), 's: b12 | c12 | a12'],
    ['row up', 's: a12 | b12 | c12', row('s-r3'), rowsZone('s', 0), 's: c12 | a12 | b12'],
    ['row onto its own place', 's: a12 | b12', row('s-r1'), rowsZone('s', 1), null],
    ['row to another section', 's: a12 / t: b12', row('s-r1'), rowsZone('t', 0), null],
    ['section gone', 's: a12', paletteText, rowsZone('gone', 0), null],
  ];
  for (const [name, start, drag, target, expected] of cases) {
    const { changed, page } = drop(start, drag, target);
    assert.equal(changed, expected !== null, name);
    assert.equal(page, expected ?? start, name);
  }
});

test('card zones take any element but a card, full width and without a place', () => {
  const cases = [
    [
      'palette image into an empty card',
      's: c12[]',
      { kind: 'palette-element', elType: 'image' },
      cardZone('c', 0),
      's: c12[new]',
    ],
    ['moved in, losing its place', 's: c6[x] a>6', moving('a'), cardZone('c', 1), 's: c12[x a]'],
    ['down within its card', 's: c12[x y z]', moving('x'), cardZone('c', 2), 's: c12[y x z]'],
    ['onto its own place', 's: c12[x y z]', moving('y'), cardZone('c', 2), null],
    ['a palette card', 's: c12[]', { kind: 'palette-element', elType: 'card' }, cardZone('c', 0), null],
    ['a moved card into another', 's: c6[] d6[]', moving('d'), cardZone('c', 0), null],
    ['card gone', 's: a12', paletteText, cardZone('gone', 0), null],
    ['not a card', 's: a12', paletteText, cardZone('a', 0), null],
  ];
  for (const [name, start, drag, target, expected] of cases) {
    const { changed, page } = drop(start, drag, target);
    assert.equal(changed, expected !== null, name);
    assert.equal(page, expected ?? start, name);
  }
});

test('section zones and empty sections', () => {
  const section = (secId) => ({ kind: 'move-section', secId });
  const cases = [
    [
      'new plain section',
      's: a12 / t: b12',
      { kind: 'palette-section' },
      { zone: 'sections', index: 1 },
      's: a12 / new: / t: b12',
    ],
    ['section down', 's: / t: / u:', section('s'), { zone: 'sections', index: 2 }, 't: / s: / u:'],
    ['page footer up', 's: / f*:', section('f'), { zone: 'sections', index: 0 }, 'f*: / s:'],
    ['section onto its place', 's: / t:', section('s'), { zone: 'sections', index: 1 }, null],
    ['element into a section zone', 's:', paletteText, { zone: 'sections', index: 0 }, null],
    ['section into a row zone', 's: a12', { kind: 'palette-section' }, rowsZone('s', 0), null],
    ['into an empty section', 's: a6 b6 / t:', moving('b'), { zone: 'empty', sectionId: 't' }, 's: a12 / t: b12'],
  ];
  for (const [name, start, drag, target, expected] of cases) {
    const { changed, page } = drop(start, drag, target);
    assert.equal(changed, expected !== null, name);
    assert.equal(page, expected ?? start, name);
  }
  // The shared footer never moves and takes rows like any section.
  const footer = 'f*: z12';
  assert.deepEqual(drop('s: a12', section('f'), { zone: 'sections', index: 0 }, { footer }), {
    changed: false,
    page: 's: a12 // f*: z12',
  });
  assert.deepEqual(drop('s: a12', moving('a'), rowsZone('f', 0), { footer }), {
    changed: true,
    page: 's: // f*: a12 | z12',
  });
});

test('a text dropped into a hero starts centred; other sections leave it left-aligned', () => {
  const project = layout('h^: a12 / s: b12');
  applyDrop(project, 'home', paletteText, rowsZone('h', 0));
  applyDrop(project, 'home', paletteText, rowsZone('s', 0));
  const [hero, plain] = project.site.pages[0].sections.map((s) => s.rows[0].elements[0].props.align);
  assert.deepEqual([hero, plain], ['center', 'left']);
});

test('malformed drags and targets change nothing', () => {
  for (const [drag, target] of [
    [null, rowsZone('s', 0)],
    [paletteText, null],
    [paletteText, { zone: 'nowhere' }],
    [paletteText, { zone: '__proto__' }],
    [{ kind: 'palette-element', elType: 'video' }, rowsZone('s', 0)],
    [{ kind: 'palette-menu' }, rowsZone('s', 0)],
  ]) {
    assert.deepEqual(drop('s: a12', drag, target), { changed: false, page: 's: a12' });
  }
});
