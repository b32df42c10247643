import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileLabelFor, windowTitleFor } from '../../../../page/editor/files/file-label.js';

const file = (fields) => ({
  handle: null,
  name: null,
  openedFrom: null,
  downloaded: false,
  recovered: false,
  template: null,
  ...fields,
});
const ASK = 'Save asks where to keep this project.';
const DOWNLOAD = 'Save downloads a copy, usually into your Downloads folder.';

test('the file label takes the first row that matches', () => {
  const handle = { name: 'Shop.tavelune' };
  const rows = [
    [
      file({ handle, name: 'Shop.tavelune', openedFrom: 'Shop.tavelune' }),
      true,
      { text: 'Shop', tooltip: 'Save writes to Shop.tavelune.', shortName: 'Shop' },
    ],
    [
      file({ downloaded: true, name: 'Shop.tavelune', recovered: true }),
      false,
      {
        text: 'Downloaded as Shop',
        tooltip: 'Saved as Shop.tavelune. Each Save downloads a new copy, usually into your Downloads folder.',
        shortName: 'Shop',
      },
    ],
    [
      file({ name: 'Shop.tavelune', openedFrom: 'Shop.quillmere' }),
      true,
      {
        text: 'Opened from Shop.quillmere',
        tooltip: `Opened from Shop.quillmere. ${ASK}`,
        shortName: 'Shop.quillmere',
      },
    ],
    [
      file({ openedFrom: 'Shop.tavelune' }),
      false,
      { text: 'Opened from Shop', tooltip: `Opened from Shop.tavelune. ${DOWNLOAD}`, shortName: 'Shop' },
    ],
    [
      file({ template: { name: 'Café / Restaurant' } }),
      true,
      {
        text: 'Café template, not saved yet',
        tooltip: `Café template, not saved yet. Started from the Café / Restaurant template. ${ASK}`,
        shortName: null,
      },
    ],
    [
      file({ recovered: true }),
      false,
      { text: 'Recovered work, not saved yet', tooltip: `Recovered work, not saved yet. ${DOWNLOAD}`, shortName: null },
    ],
    [file({}), true, { text: 'Not saved yet', tooltip: `Not saved yet. ${ASK}`, shortName: null }],
    [file({ handle, name: null }), true, { text: 'Not saved yet', tooltip: `Not saved yet. ${ASK}`, shortName: null }],
  ];
  for (const [state, canAsk, expected] of rows) assert.deepEqual(fileLabelFor(state, canAsk), expected, expected.text);
});

test('the window title carries the short name and a star while unsaved', () => {
  assert.equal(windowTitleFor('Corner Shop', true, 'Tavelune 2027'), '*Corner Shop - Tavelune 2027');
  assert.equal(windowTitleFor('Corner Shop', false, 'Tavelune 2027'), 'Corner Shop - Tavelune 2027');
  assert.equal(windowTitleFor(null, true, 'Tavelune 2027'), 'Tavelune 2027');
});
