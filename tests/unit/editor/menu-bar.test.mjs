import { test } from 'node:test';
import assert from 'node:assert/strict';
import { switchMenuBarOn } from '../../../page/editor/menu-bar.js';
import { layout } from '../../fixtures/model/layout.mjs';

test('switching the menu bar on fills an empty menu once', () => {
  // One page: its about, services, gallery and contact sections, named by their kind.
  const one = layout('h^: / a: / c:');
  const [hero, about, contact] = one.site.pages[0].sections;
  about.sectionType = 'about';
  contact.sectionType = 'contact';
  contact.navLabel = 'Find us';
  assert.equal(switchMenuBarOn(one, 'home'), true);
  assert.deepEqual(one.site.settings.nav, { enabled: true, sticky: true });
  assert.deepEqual(
    [hero, about, contact].map((s) => [s.inNav, s.navLabel]),
    [
      [undefined, undefined],
      [true, 'About'],
      [true, 'Find us'],
    ],
  );
  assert.equal(switchMenuBarOn(one, 'home'), false, 'already on');

  // Several pages: the first eight, named by their page.
  const many = layout('s:');
  for (let i = 2; i <= 10; i++)
    many.site.pages.push({ id: `pg-${i}`, name: i === 2 ? ' ' : `Page ${i}`, sections: [] });
  many.site.settings.nav = { sticky: false, enabled: false };
  switchMenuBarOn(many, 'home');
  assert.deepEqual(
    many.site.pages.map((p) => (p.inNav ? p.navLabel : '-')),
    ['Home', 'Untitled page', 'Page 3', 'Page 4', 'Page 5', 'Page 6', 'Page 7', 'Page 8', '-', '-'],
  );
  assert.deepEqual(many.site.settings.nav, { sticky: false, enabled: true });

  // A menu that already has items keeps them as they are.
  const ticked = layout('s: / a:');
  ticked.site.pages[0].sections[0].inNav = true;
  ticked.site.pages[0].sections[0].navLabel = 'Start';
  ticked.site.pages[0].sections[1].sectionType = 'about';
  switchMenuBarOn(ticked, 'home');
  assert.equal(ticked.site.pages[0].sections[1].inNav, undefined);
});

test('links to other websites do not count as menu items when the bar is switched on', () => {
  // One page whose only item would be an own link: its about section still goes in.
  const one = layout('h: / a:');
  one.site.pages[0].sections[1].sectionType = 'about';
  one.site.settings.nav = { enabled: false, extraLinks: [{ text: 'Shop', link: 'https://shop.example' }] };
  switchMenuBarOn(one, 'home');
  assert.deepEqual(
    one.site.pages[0].sections.map((s) => s.inNav === true),
    [false, true],
  );

  // Several pages with an own link: the pages go in.
  const many = layout('s:');
  many.site.pages.push({ id: 'pg-2', name: 'Menu', sections: [] });
  many.site.settings.nav = { enabled: false, extraLinks: [{ text: 'Book', link: 'https://book.example' }] };
  switchMenuBarOn(many, 'home');
  assert.deepEqual(
    many.site.pages.map((p) => p.inNav === true),
    [true, true],
  );
});
