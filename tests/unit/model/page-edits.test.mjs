import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  bringSectionTicksBack,
  copyPageAfter,
  deletePage,
  movePage,
  renamePage,
  setPageDescription,
} from '../../../page/model/page-edits.js';
import { moveSectionStep, moveSectionToPage, setSectionType, shareFooter } from '../../../page/model/section-edits.js';

const site = (n, extra = {}) => ({
  site: {
    settings: {},
    pages: Array.from({ length: n }, (_, i) => ({ id: `p${i}`, name: `P${i}`, sections: [{ id: `s${i}` }] })),
    ...extra,
  },
});

test('a page name is cut to 80 characters without splitting an emoji; an unchanged name is no change', () => {
  const project = site(2);
  assert.equal(renamePage(project, 'p1', 'x'.repeat(79) + '😀'), true);
  assert.equal(project.site.pages[1].name, 'x'.repeat(79));
  assert.equal(renamePage(project, 'p1', 'y'.repeat(100)), true);
  assert.equal(project.site.pages[1].name.length, 80);
  assert.equal(renamePage(project, 'p1', 'y'.repeat(90)), false);
  assert.equal(renamePage(project, 'gone', 'Name'), false);
});

test('moving a page by place: unreadable places count as 1, the home page never moves', () => {
  const cases = [
    ['p3', 'abc', ['p0', 'p3', 'p1', 'p2']],
    ['p3', '', ['p0', 'p3', 'p1', 'p2']],
    ['p3', Infinity, ['p0', 'p3', 'p1', 'p2']],
    ['p1', '1e9', ['p0', 'p2', 'p3', 'p1']],
    ['p1', ' 3 ', ['p0', 'p2', 'p1', 'p3']],
    ['p0', 3, ['p0', 'p1', 'p2', 'p3']],
    ['gone', 2, ['p0', 'p1', 'p2', 'p3']],
  ];
  for (const [id, place, expected] of cases) {
    const project = site(4);
    movePage(project, id, place);
    assert.deepEqual(
      project.site.pages.map((p) => p.id),
      expected,
      `${id} to ${String(place)}`,
    );
  }
});

test('operations on a page or section that is gone, or not allowed, change nothing', () => {
  const project = site(2, { footer: { id: 'f', sectionType: 'footer' } });
  const before = JSON.stringify(project);
  assert.equal(deletePage(project, 'p0'), null);
  assert.equal(deletePage(project, 'gone'), null);
  assert.equal(copyPageAfter(project, 'gone'), null);
  assert.equal(setPageDescription(project, 'p1', '   '), false);
  assert.equal(setPageDescription(project, 'gone', 'Words'), false);
  assert.equal(setSectionType(project, 'p0', 's0', 'custom'), false);
  assert.equal(setSectionType(project, 'p0', 's0', 'about'), false);
  assert.equal(setSectionType(project, 'p0', 's1', 'hero'), false, 'a section of another page');
  assert.equal(moveSectionStep(project, 'p0', 's0', -1), false);
  assert.equal(moveSectionStep(project, 'p0', 'f', 1), false);
  assert.equal(moveSectionToPage(project, 'p0', 's0', 'p0'), null);
  assert.equal(moveSectionToPage(project, 'p0', 'f', 'p1'), null);
  assert.equal(shareFooter(project, 'p0', 's0'), false);
  assert.equal(bringSectionTicksBack(project), false);
  assert.equal(JSON.stringify(project), before);
});

test('ticks come back only when no section is in the menu by then, and the key always goes', () => {
  const project = site(1);
  project.site.settings.nav = { sectionTicks: ['s0'] };
  project.site.pages[0].sections.push({ id: 'other', inNav: true });
  assert.equal(bringSectionTicksBack(project), false);
  assert.equal(project.site.pages[0].sections[0].inNav, undefined);
  assert.equal(Object.hasOwn(project.site.settings.nav, 'sectionTicks'), false);
});
