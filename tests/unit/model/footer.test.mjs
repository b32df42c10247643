import test from 'node:test';
import assert from 'node:assert/strict';
import { shareFooterIfManyPages, unshareFooterIfOnePage } from '../../../page/model/footer.js';
import { twoPageProject } from '../../fixtures/model/two-pages.mjs';

test('the footer is shared once the site has two pages and handed back at one', () => {
  const p = twoPageProject();
  delete p.site.footer;
  const home = p.site.pages[0];
  const footer = { id: 'sec-f', sectionType: 'footer', rows: [] };
  home.sections.push(footer);
  assert.equal(shareFooterIfManyPages(p), true);
  assert.equal(p.site.footer, footer);
  assert.deepEqual(
    home.sections.map((s) => s.id),
    ['sec-a', 'sec-b'],
  );
  assert.equal(shareFooterIfManyPages(p), false, 'an existing shared footer stays');

  p.site.pages.pop();
  assert.equal(unshareFooterIfOnePage(p), true);
  assert.equal('footer' in p.site, false);
  assert.deepEqual(
    home.sections.map((s) => s.id),
    ['sec-a', 'sec-b', 'sec-f'],
  );

  const noFooter = twoPageProject();
  delete noFooter.site.footer;
  assert.equal(shareFooterIfManyPages(noFooter), false, 'a last section that is not a footer stays');

  const notObject = twoPageProject();
  notObject.site.footer = ['x'];
  assert.equal(unshareFooterIfOnePage(notObject), true);
  assert.equal('footer' in notObject.site, false);
  assert.equal(notObject.site.pages[0].sections.length, 2, 'nothing is appended for a footer that is not a section');
});
