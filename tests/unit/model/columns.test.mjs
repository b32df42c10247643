import { test } from 'node:test';
import assert from 'node:assert/strict';
import { evenSpan, finishResize, placeInLines, resizeTo, snapSpan, startResize } from '../../../page/model/columns.js';

const PITCH = 100;

// Drags the handle through `columns` (pointer distances in columns) and
// answers what was drawn at each stop: spans joined by "+", and "/" before
// the element drawn starting a new line.
function drag(spans, index, columns, options = {}) {
  const state = startResize({ spans, index, free: true, pitch: PITCH, ...options });
  const drawn = columns.map((c) => {
    const { spans: now, push } = resizeTo(state, c * state.pitch);
    return now.map((s, i) => (i === push ? `/${s}` : `${s}`)).join('+');
  });
  return { drawn, kept: finishResize(state).join('+') };
}

test('even spreads and snapping widths', () => {
  assert.deepEqual([0, 1, 2, 3, 4, 5].map(evenSpan), [12, 12, 6, 4, 3, 3]);
  // Exactly between two widths, the smaller one wins.
  assert.deepEqual([7, 7.01, 5, 10.5, 2, 15, -4].map(snapSpan), [6, 8, 4, 9, 3, 12, 3]);
});

test('spans flow into lines of 12', () => {
  const spans = [6, 6, 4, 9, 3];
  assert.deepEqual(
    spans.map((_, i) => placeInLines(spans, i)),
    [
      { before: 0, previous: 0, line: 0 },
      { before: 6, previous: 0, line: 0 },
      { before: 0, previous: 12, line: 1 },
      { before: 0, previous: 4, line: 2 },
      { before: 9, previous: 4, line: 2 },
    ],
  );
});

test('a snapping resize moves by the element placement', () => {
  const snap = (place, columns) => drag([6, 6], 0, columns, { free: false, place });
  assert.deepEqual(snap('left', [1, 1.01, 3, -2.5, 99]).drawn, ['6+6', '8+6', '9+6', '3+6', '12+6']);
  // Placed in the middle, it grows on both sides; placed right, its handle is on the left.
  assert.deepEqual(snap('middle', [0.5, 1.01]).drawn, ['6+6', '8+6']);
  assert.deepEqual(snap('right', [-1.01, 1.5]).drawn, ['8+6', '4+6']);
  assert.equal(snap('left', [1, 0]).kept, '6+6');
});

test('a free resize of 6+6: the follower absorbs the change, then goes down a line at 3 columns', () => {
  const { drawn, kept } = drag([6, 6], 0, [2, 3, 3.2, 3.3, 2.7, 2.5, 1, -1]);
  // 9.3 columns overflow the line by 30 pixels with the follower at 3: it
  // goes down; it comes back once 48 pixels are free again.
  assert.deepEqual(drawn, ['8+4', '9+3', '9+3', '9+/3', '9+/3', '9+3', '7+5', '5+7']);
  assert.equal(kept, '5+7');
  assert.equal(drag([6, 6], 0, [3.3]).kept, '9+3', 'released pushed down: the line start is dropped');
  assert.equal(drag([6, 6], 0, [6]).kept, '12+3');
});

test('the last element of a row is pushed down and comes back up', () => {
  const { drawn, kept } = drag([6, 6], 1, [0.2, 0.25, 1, 6, -0.45, -0.5, -1.5]);
  // Past 24 pixels over the line it starts a new line, at most 12 wide;
  // back at 48 pixels short of the line's end it returns.
  assert.deepEqual(drawn, ['6+6', '6+/6', '6+/7', '6+/12', '6+/6', '6+6', '6+5']);
  assert.equal(kept, '6+5');
  // Alone on its own line from the start, it counts as pushed down.
  assert.deepEqual(drag([8, 8], 1, [-3, -4.45, -4.5]).drawn, ['8+/5', '8+/4', '8+4']);
  // The first element of its row is never pushed.
  assert.deepEqual(drag([6], 0, [9, -9]).drawn, ['12', '3']);
});

test('followers that do not all share the line come up and go down one by one', () => {
  // 5 3 | 5: shrinking the first brings the third up 48 pixels before the
  // line's end, and the row is pinned again.
  assert.deepEqual(drag([5, 3, 5], 0, [0, -1, -1.5]), { drawn: ['5+3+/5', '4+3+/5', '4+3+5'], kept: '4+3+5' });
  // 6 3 3: growing the first sends the last sharer down a line, then the next.
  assert.deepEqual(drag([6, 3, 3], 0, [1.5, 2.3, 3.3]).drawn, ['8+3+/3', '8+3+/3', '9+/3+3']);
  // Released unpinned with room on the line, the first follower takes it.
  assert.deepEqual(drag([6, 3, 4], 0, [-2], { pitch: 40 }), { drawn: ['4+3+/4'], kept: '4+4+4' });
});

test('a release without a change keeps every span', () => {
  for (const [spans, index, options] of [
    [[6, 6], 0, {}],
    [[6, 6], 1, {}],
    [[4, 4, 4], 1, {}],
    [[6, 6], 0, { free: false, place: 'middle' }],
  ]) {
    assert.equal(drag(spans, index, [0], options).kept, spans.join('+'));
  }
});
