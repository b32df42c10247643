import test from 'node:test';
import assert from 'node:assert/strict';
import { JSDOM } from 'jsdom';
import { blankProject, defaultProject, newSection, placeholderPicture } from '../../../page/model/factories.js';
import { forEachElement } from '../../../page/model/walkers.js';

test('placeholderPicture is a well-formed SVG with the words escaped', () => {
  const uri = placeholderPicture('Tom & "Jerry" <3', '#e7ddcf', '#7a5c3e');
  const prefix = 'data:image/svg+xml;utf8,';
  assert.ok(uri.startsWith(prefix));
  assert.doesNotMatch(uri.slice(prefix.length), /[<>"#\s]/);
  const svgText = decodeURIComponent(uri.slice(prefix.length));
  const { window } = new JSDOM('');
  const svg = new window.DOMParser().parseFromString(svgText, 'image/svg+xml');
  assert.equal(svg.getElementsByTagName('parsererror').length, 0);
  const root = svg.documentElement;
  assert.equal(root.getAttribute('width'), '800');
  assert.equal(root.getAttribute('height'), '600');
  const rect = root.getElementsByTagName('rect')[0];
  assert.equal(rect.getAttribute('fill'), '#e7ddcf');
  assert.equal(rect.getAttribute('width'), '100%');
  const text = root.getElementsByTagName('text')[0];
  assert.equal(text.textContent, 'Tom & "Jerry" <3');
  assert.equal(text.getAttribute('fill'), '#7a5c3e');
  assert.equal(text.getAttribute('text-anchor'), 'middle');
  assert.equal(text.getAttribute('dominant-baseline'), 'middle');
  assert.equal(text.getAttribute('font-family'), 'Georgia,serif');
  assert.equal(text.getAttribute('font-size'), '34');
  assert.equal(text.getAttribute('x'), '50%');
});

test('newSection makes a hero with two texts, or an empty ordinary section', () => {
  const hero = newSection('hero');
  assert.match(hero.id, /^sec-/);
  assert.equal(hero.sectionType, 'hero');
  assert.deepEqual(hero.background, { type: 'color', value: '#ffffff' });
  assert.equal(hero.padding, 'large');
  const texts = hero.rows.map((r) => r.elements[0].props);
  assert.deepEqual(texts, [
    { text: 'Your headline goes here', variant: 'heading', align: 'center' },
    { text: 'One short line about what you do.', variant: 'subheading', align: 'center' },
  ]);
  for (const row of hero.rows) {
    assert.match(row.id, /^row-/);
    assert.match(row.elements[0].id, /^el-/);
    assert.equal(row.elements[0].colSpan, 12);
  }
  for (const kind of ['custom', 'about', 'footer', 'anything']) {
    const s = newSection(kind);
    assert.equal(s.sectionType, 'custom');
    assert.equal(s.padding, 'medium');
    assert.deepEqual(s.rows, []);
  }
});

test('the default project is the demonstration site', () => {
  const p = defaultProject();
  assert.equal(p.formatVersion, 2);
  assert.equal(p.edition, 2027);
  assert.deepEqual(p.site.settings, { includeCredit: true, textScale: 2 });
  const [page] = p.site.pages;
  assert.equal(page.id, 'home');
  assert.equal(page.name, 'Home');
  assert.deepEqual(
    page.sections.map((s) => [s.id, s.sectionType, s.background.value, s.padding]),
    [
      ['sec-hero', 'hero', '#fdf6ec', 'large'],
      ['sec-gallery', 'gallery', '#ffffff', 'medium'],
    ],
  );
  const ids = [];
  forEachElement(p, (el, row) => ids.push(`${row.id}/${el.id}/${el.type}/${el.colSpan}`));
  assert.deepEqual(ids, [
    'row-1/el-1/text/12',
    'row-2/el-2/text/12',
    'row-3/el-3/spacer/12',
    'row-4/el-4/button/4',
    'row-5/el-5/image/6',
    'row-5/el-6/image/6',
  ]);
  const hero = page.sections[0].rows;
  assert.deepEqual(hero[0].elements[0].props, { text: 'Café Luna', variant: 'heading', align: 'center' });
  assert.deepEqual(hero[3].elements[0].props, {
    text: 'See Our Menu',
    link: '#sec-gallery',
    style: 'primary',
    openInNewTab: false,
  });
  const gallery = page.sections[1].rows[0].elements;
  assert.equal(gallery[0].props.src, placeholderPicture('Latte Art', '#e7ddcf', '#7a5c3e'));
  assert.equal(gallery[1].props.alt, 'Storefront');
  assert.notEqual(defaultProject().site, p.site, 'each call builds a fresh tree');
});

test('the blank project has one empty hero on a page called My Site', () => {
  const p = blankProject();
  assert.deepEqual(p.site.settings, {
    includeCredit: true,
    accent: '#1d4ed8',
    siteName: '',
    description: '',
    textScale: 2,
    nav: { enabled: false, sticky: true },
    social: {},
    socialBottom: false,
  });
  const [page] = p.site.pages;
  assert.deepEqual([page.id, page.name, page.sections.length], ['home', 'My Site', 1]);
  const [section] = page.sections;
  assert.match(section.id, /^sec-/);
  assert.deepEqual(
    { ...section, id: 'x' },
    {
      id: 'x',
      sectionType: 'hero',
      background: { type: 'color', value: '#ffffff' },
      padding: 'medium',
      rows: [],
    },
  );
});
