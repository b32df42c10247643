import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deleteSection, duplicateSection } from '../../../page/model/section-edits.js';
import { describe, layout } from '../../fixtures/model/layout.mjs';

test('copying a section: right after it, a footer copy above the footer as a plain section', () => {
  const copy = (text, id, options) => {
    const project = layout(text, options);
    const made = duplicateSection(project, 'home', id);
    return { page: describe(project), made };
  };
  assert.equal(copy('s: a12 | b6 c6 / t:', 's').page, 's: a12 | b6 c6 / new: new-b12 | new-c6 new-d6 / t:');
  assert.equal(copy('s: / f*: z12', 'f').page, 's: / new: new-b12 / f*: z12');
  assert.equal(copy('s:', 'f', { footer: 'f*: z12' }).made, null, 'the shared footer is not copied');
  assert.equal(copy('s:', 'gone').made, null);

  const project = layout('s: a12');
  Object.assign(project.site.pages[0].sections[0], { inNav: true, navLabel: 'Menu' });
  const made = duplicateSection(project, 'home', 's');
  assert.equal(made.inNav, undefined, 'the copy is out of the menu');
  assert.equal(made.navLabel, 'Menu');
  assert.notEqual(made.rows[0].id, 's-r1');
});

test('deleting a section: from the page, or the shared footer from every page', () => {
  const project = layout('s: a12 / t:', { footer: 'f*: z12' });
  assert.equal(deleteSection(project, 'home', 's'), true);
  assert.equal(describe(project), 't: // f*: z12');
  assert.equal(deleteSection(project, 'home', 'f'), true);
  assert.equal(describe(project), 't:');
  assert.equal(Object.hasOwn(project.site, 'footer'), false);
  assert.equal(deleteSection(project, 'home', 'f'), false);
});
