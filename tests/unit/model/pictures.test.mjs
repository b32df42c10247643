import { test } from 'node:test';
import assert from 'node:assert/strict';
import { isPicture, picturesIn, picturesOfHistory } from '../../../page/model/pictures.js';
import { createHistory, takeUndoStep, commitUndoStep, undoStep } from '../../../page/model/history.js';

const RED =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
const SVG = 'data:image/svg+xml;utf8,%3Csvg%3E%3C/svg%3E';
const JPEG = 'data:image/jpeg;base64,/9j/4AAQ';

function project(pictures) {
  return {
    formatVersion: 2,
    site: {
      settings: { nav: { logo: pictures.logo }, favicon: 'data:text/plain,not a picture' },
      pages: [
        {
          id: 'home',
          sections: [
            {
              id: 's',
              background: { type: 'image', image: pictures.background },
              rows: [
                {
                  id: 'r',
                  elements: [
                    { id: 'a', type: 'image', props: { src: pictures.src } },
                    {
                      id: 'c',
                      type: 'card',
                      props: { children: [{ id: 'b', type: 'image', props: { src: pictures.src } }] },
                    },
                    { id: 't', type: 'text', props: { text: 'See data:image/png in the text' } },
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

test('a picture is a data:image address; other text is not', () => {
  for (const [value, expected] of [
    [RED, true],
    [SVG, true],
    ['data:text/plain,x', false],
    ['See data:image/png', false],
    [42, false],
    [null, false],
  ])
    assert.equal(isPicture(value), expected, String(value));
});

test('every picture of a project is found once, wherever it sits', () => {
  const found = picturesIn(project({ logo: RED, background: SVG, src: JPEG }));
  assert.deepEqual([...found].sort(), [JPEG, RED, SVG].sort());
});

test('nesting of any depth is walked', () => {
  let deep = { src: RED };
  for (let i = 0; i < 50000; i++) deep = { inner: deep };
  assert.deepEqual([...picturesIn(deep)], [RED]);
});

test("the history's pictures: every step of both lists", () => {
  const h = createHistory();
  let current = project({ src: RED });
  takeUndoStep(h, current, 'home');
  current = project({ src: SVG });
  commitUndoStep(h);
  takeUndoStep(h, current, 'home');
  current = project({ src: JPEG });
  commitUndoStep(h);
  current = undoStep(h, current).project;
  // Undo list: the RED project; redo list: the JPEG one; current: SVG.
  assert.deepEqual([...picturesOfHistory(h)].sort(), [JPEG, RED].sort());
});
