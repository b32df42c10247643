import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spotName } from '../../../../page/editor/panel/controls/spot-grid.js';
import { NINE_SPOTS } from '../../../../page/model/options.js';

test('the nine spots are named vertical word first, the centre "Middle"', () => {
  assert.deepEqual(NINE_SPOTS.map(spotName), [
    'Top left',
    'Top middle',
    'Top right',
    'Middle left',
    'Middle',
    'Middle right',
    'Bottom left',
    'Bottom middle',
    'Bottom right',
  ]);
});
