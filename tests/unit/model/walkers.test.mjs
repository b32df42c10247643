import test from 'node:test';
import assert from 'node:assert/strict';
import {
  allSections,
  currentPage,
  findElement,
  findRow,
  findSection,
  findSectionAnywhere,
  forEachElement,
  pagesOf,
  sectionsOfPage,
  sharedFooter,
} from '../../../page/model/walkers.js';
import { shareFooterIfManyPages, unshareFooterIfOnePage } from '../../../page/model/footer.js';
import { twoPageProject } from '../../fixtures/model/two-pages.mjs';

test('walkers list pages, then the shared footer', () => {
  const p = twoPageProject();
  assert.equal(pagesOf(p).length, 2);
  assert.equal(sharedFooter(p).id, 'sec-foot');
  assert.deepEqual(
    allSections(p).map((s) => s.id),
    ['sec-a', 'sec-b', 'sec-c', 'sec-foot'],
  );
  assert.deepEqual(
    sectionsOfPage(p, p.site.pages[1]).map((s) => s.id),
    ['sec-c', 'sec-foot'],
  );
  assert.equal(currentPage(p, 'pg-2').id, 'pg-2');
  assert.equal(currentPage(p, 'gone').id, 'home');

  assert.deepEqual(findSection(p, 'home', 'sec-b'), { section: p.site.pages[0].sections[1], index: 1, shared: false });
  assert.equal(findSection(p, 'home', 'sec-c'), null, 'another page is not searched');
  assert.deepEqual(findSection(p, 'home', 'sec-foot'), { section: p.site.footer, index: -1, shared: true });
  const anywhere = findSectionAnywhere(p, 'home', 'sec-c');
  assert.equal(anywhere.page.id, 'pg-2');
  assert.equal(anywhere.index, 0);
  assert.equal(findSectionAnywhere(p, 'pg-2', 'sec-foot').page.id, 'pg-2');
  assert.equal(findSectionAnywhere(p, 'home', 'nope'), null);

  assert.equal(findRow(p, 'home', 'row-b').index, 0);
  assert.equal(findRow(p, 'home', 'row-f').section.id, 'sec-foot');
  assert.equal(findRow(p, 'home', 'row-c'), null);

  const child = findElement(p, 'home', 'el-child');
  assert.equal(child.card.id, 'el-card');
  assert.equal(child.list, p.site.pages[0].sections[1].rows[0].elements[0].props.children);
  assert.equal(child.index, 0);
  assert.equal(child.section.id, 'sec-b');
  const direct = findElement(p, 'home', 'el-card');
  assert.equal(direct.card, null);
  assert.equal(direct.list, direct.row.elements);
  assert.equal(direct.rowIndex, 0);
  assert.equal(findElement(p, 'pg-2', 'el-f').section.id, 'sec-foot');
  assert.equal(findElement(p, 'home', 'el-c'), null);

  const seen = [];
  forEachElement(p, (el, row, section, card, page) =>
    seen.push([el.id, row.id, section.id, card && card.id, page && page.id]),
  );
  assert.deepEqual(seen, [
    ['el-a', 'row-a', 'sec-a', null, 'home'],
    ['el-card', 'row-b', 'sec-b', null, 'home'],
    ['el-child', 'row-b', 'sec-b', 'el-card', 'home'],
    ['el-c', 'row-c', 'sec-c', null, 'pg-2'],
    ['el-f', 'row-f', 'sec-foot', null, null],
  ]);
});

test('walkers never fail on malformed documents', () => {
  const broken = [
    null,
    5,
    'x',
    [],
    {},
    { site: [] },
    { site: { pages: 'x', footer: [] } },
    {
      site: {
        pages: [
          null,
          3,
          { sections: 'x' },
          { sections: [null, { rows: [null, { elements: [null, 'x', { type: 'card', props: 7 }] }] }] },
        ],
      },
    },
  ];
  for (const p of broken) {
    assert.equal(sharedFooter(p), null);
    assert.ok(Array.isArray(allSections(p)));
    assert.equal(findElement(p, 'home', 'x'), null);
    assert.equal(findRow(p, 'home', 'x'), null);
    assert.equal(findSection(p, 'home', 'x'), null);
    assert.equal(findSectionAnywhere(p, 'home', 'x'), null);
    let count = 0;
    forEachElement(p, () => count++);
    assert.ok(count <= 1);
    assert.doesNotThrow(() => unshareFooterIfOnePage(p));
    assert.doesNotThrow(() => shareFooterIfManyPages(p));
  }
});
