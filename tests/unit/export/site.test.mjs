import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blankProject } from '../../../page/model/factories.js';
import { zipFileName } from '../../../page/export/site.js';

test('the ZIP is named after the site, cleaned for a file name', () => {
  const cases = [
    ['Café Luna', 'Cafe Luna website.zip'],
    ['日本', 'tavelune-export.zip'],
    ['', 'tavelune-export.zip'],
    ['  A/B: "Best" <shop>?  ', 'AB Best shop website.zip'],
    [42, 'tavelune-export.zip'],
  ];
  for (const [siteName, name] of cases) {
    const p = blankProject();
    p.site.settings.siteName = siteName;
    assert.equal(zipFileName(p), name, String(siteName));
  }
  assert.equal(zipFileName({}), 'tavelune-export.zip');
});
