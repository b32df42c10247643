import test from 'node:test';
import assert from 'node:assert/strict';
import { JSDOM } from 'jsdom';
import * as doc from '../../../page/model/document.js';
import { seededRandom } from '../../support/random.mjs';

const {
  pickAllowed,
  makeId,
  deepCopy,
  plainToRichText,
  placeholderPicture,
  automaticTextTone,
  readElement,
  readSection,
  readSettings,
  readBackground,
  readButtons,
  readFonts,
  readNav,
  readPage,
  storeOrRemove,
  sectionName,
  pageLabel,
  copyElement,
  copySection,
  copyPage,
  newElement,
  newSection,
  defaultProject,
  blankProject,
  pagesOf,
  sharedFooter,
  allSections,
  sectionsOfPage,
  currentPage,
  findSection,
  findSectionAnywhere,
  findRow,
  findElement,
  forEachElement,
  shareFooterIfManyPages,
  unshareFooterIfOnePage,
  normaliseOnOpen,
  openProjectText,
  MAX_NESTING,
} = doc;

// A small document with the parts every walker has to find.
function twoPageProject() {
  const child = { id: 'el-child', type: 'text', colSpan: 12, props: { text: 'In card' } };
  return {
    formatVersion: 2,
    edition: 2027,
    site: {
      settings: { textScale: 2 },
      pages: [
        {
          id: 'home',
          name: 'Home',
          sections: [
            {
              id: 'sec-a',
              sectionType: 'hero',
              rows: [{ id: 'row-a', elements: [{ id: 'el-a', type: 'text', props: { text: 'A' } }] }],
            },
            {
              id: 'sec-b',
              sectionType: 'custom',
              rows: [{ id: 'row-b', elements: [{ id: 'el-card', type: 'card', props: { children: [child] } }] }],
            },
          ],
        },
        {
          id: 'pg-2',
          name: 'Second',
          sections: [
            {
              id: 'sec-c',
              sectionType: 'about',
              rows: [{ id: 'row-c', elements: [{ id: 'el-c', type: 'button', props: {} }] }],
            },
          ],
        },
      ],
      footer: {
        id: 'sec-foot',
        sectionType: 'footer',
        rows: [{ id: 'row-f', elements: [{ id: 'el-f', type: 'social', props: {} }] }],
      },
    },
  };
}

test('pickAllowed keeps allowed values and falls back otherwise', () => {
  assert.equal(pickAllowed('b', ['a', 'b'], 'a'), 'b');
  for (const bad of ['c', 'B', null, undefined, 1, ['b'], { b: 1 }])
    assert.equal(pickAllowed(bad, ['a', 'b'], 'a'), 'a');
});

test('makeId gives prefix, time in base 36 and five random base-36 characters', () => {
  const before = Date.now();
  const id = makeId('el');
  const m = /^el-([0-9a-z]+)-([0-9a-z]{5})$/.exec(id);
  assert.ok(m, id);
  const time = parseInt(m[1], 36);
  assert.ok(time >= before && time <= Date.now());
  const many = new Set(Array.from({ length: 200 }, () => makeId('sec')));
  assert.ok(many.size > 190, 'ids are random enough not to repeat in a burst');
});

test('deepCopy copies arrays and plain objects and keeps other values', () => {
  const fn = () => 1;
  const date = new Date(0);
  const original = { a: [1, { b: 'x' }], c: null, d: fn, e: date, f: true };
  const copy = deepCopy(original);
  assert.deepEqual(copy, original);
  assert.notEqual(copy.a, original.a);
  assert.notEqual(copy.a[1], original.a[1]);
  assert.equal(copy.d, fn);
  assert.equal(copy.e, date);
  copy.a[1].b = 'changed';
  assert.equal(original.a[1].b, 'x');
  for (const v of [1, 'text', null, undefined, false]) assert.equal(deepCopy(v), v);
});

test('deepCopy keeps a "__proto__" key from a file as data', () => {
  const parsed = JSON.parse('{"__proto__": {"polluted": true}, "x": 1}');
  const copy = deepCopy(parsed);
  assert.equal(Object.getPrototypeOf(copy), Object.prototype);
  assert.equal(copy.polluted, undefined);
  assert.deepEqual(Object.keys(copy), ['__proto__', 'x']);
  assert.equal(JSON.stringify(copy), '{"__proto__":{"polluted":true},"x":1}');
});

test('deepCopy copies nesting far deeper than the call stack allows', () => {
  const depth = 100000;
  const deep = JSON.parse('['.repeat(depth) + ']'.repeat(depth));
  const copy = deepCopy(deep);
  let a = deep;
  let b = copy;
  let levels = 0;
  while (Array.isArray(a) && a.length) {
    assert.notEqual(a, b);
    a = a[0];
    b = b[0];
    levels++;
  }
  assert.equal(levels, depth - 1);
  assert.deepEqual(b, []);
});

test('plainToRichText escapes and turns line breaks into <br>', () => {
  assert.equal(plainToRichText(`a & b < c > d " e ' f`), 'a &amp; b &lt; c &gt; d &quot; e &#39; f');
  assert.equal(plainToRichText('one\r\ntwo\nthree'), 'one<br>two<br>three');
  assert.equal(plainToRichText(null), '');
});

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

test('automaticTextTone follows the background, its photo and overlay', () => {
  const photo = 'data:image/jpeg;base64,AAAA';
  const cases = [
    [undefined, 'dark'],
    ['#000000', 'dark'],
    [{ type: 'color', value: '#000000' }, 'light'],
    [{ type: 'color', value: '#fdf6ec' }, 'dark'],
    [{ value: '#1d4ed8' }, 'light'],
    [{ type: 'image', value: '#000000', image: '' }, 'light'],
    [{ type: 'image', value: '#000000', image: 'data:image/bmp;base64,AA' }, 'light'],
    [{ type: 'image', value: '#000000', image: photo }, 'light'],
    [{ type: 'image', value: '#000000', image: photo, overlay: { color: 'light', strength: 90 } }, 'dark'],
    [{ type: 'image', image: photo, overlay: { color: '#eeeeee', strength: 90 } }, 'dark'],
    [{ type: 'image', image: photo, overlay: { color: '#222222', strength: 90 } }, 'light'],
    [{ type: 'image', image: photo, overlay: { color: 'dark', strength: 24 } }, 'dark'],
    [{ type: 'image', image: photo, overlay: { color: 'dark', strength: 25 } }, 'light'],
    [{ type: 'image', image: photo, overlay: { color: 'dark', strength: -50 } }, 'dark'],
    [{ type: 'image', image: photo, overlay: { color: 'dark', strength: '90' } }, 'light'],
    [{ type: 'none', value: '#000000' }, 'dark'],
  ];
  for (const [bg, tone] of cases) assert.equal(automaticTextTone(bg), tone, JSON.stringify(bg));
  // A card's background is none until chosen; a section's is a colour.
  assert.equal(automaticTextTone({ value: '#000000' }, true), 'dark');
  assert.equal(automaticTextTone({ type: 'color', value: '#000000' }, true), 'light');
});

test('element readers take valid values and fall back otherwise', () => {
  const text = (props, extra = {}) => readElement({ id: 'e', type: 'text', props, ...extra });
  for (const span of [2, 13, 6.5, '6', null, -1, 1e308]) {
    assert.equal(text({}, { colSpan: span }).colSpan, 12, String(span));
  }
  for (const span of [3, 6, 12]) assert.equal(text({}, { colSpan: span }).colSpan, span);
  assert.equal(readElement({ type: 'text', colSpan: 4 }, true).colSpan, 12, 'card children span 12');

  assert.equal(text({ variant: 'heading', align: 'justify' }).props.align, 'left');
  assert.equal(text({ variant: 'body', align: 'justify' }).props.align, 'justify');
  assert.equal(text({ variant: 'heading', textSize: 'xsmall' }).props.textSize, 'normal');
  assert.equal(text({ textSize: 'xsmall' }).props.textSize, 'xsmall');
  assert.equal(text({ font: 'oswald' }).props.font, '', 'a headings font is ignored on body text');
  assert.equal(text({ variant: 'heading', font: 'oswald' }).props.font, 'oswald');
  assert.equal(text({ color: 'rgba(255,0,0,0.5)' }).props.color, '#ff000080');
  assert.equal(text({ text: 42 }).props.text, '');

  const img = readElement({
    type: 'image',
    props: { src: 'data:image/bmp;base64,AAAA', corners: 'circle', shape: 'wide', fit: 'contain' },
  });
  assert.equal(img.props.src, '', 'a bmp picture shows the placeholder');
  assert.equal(img.props.shape, 'auto');
  assert.equal(img.props.fit, 'cover');
  for (const src of ['data:image/png;base64,AA', 'data:image/svg+xml;utf8,%3Csvg%3E', 'data:image/webp;base64,AA']) {
    assert.equal(readElement({ type: 'image', props: { src } }).props.src, src);
  }
  for (const src of ['javascript:alert(1)', 'https://example.com/a.png', 'data:text/html,<b>', 'data:image/png']) {
    assert.equal(readElement({ type: 'image', props: { src } }).props.src, '', src);
  }

  assert.equal(readElement({ type: 'spacer', props: { blockPlace: 'right' } }).blockPlace, 'left');
  assert.equal(readElement({ type: 'text', props: { blockPlace: 'right' } }).blockPlace, 'right');
  assert.equal(readElement({ type: 'text', props: { blockPlace: 'right' } }, true).blockPlace, 'left');
  assert.deepEqual(readElement({ type: 'video', props: { x: 1 } }).type, '');
  assert.deepEqual(readElement('garbage'), { id: '', type: '', colSpan: 12, blockPlace: 'left', props: {} });

  const card = readElement({ type: 'card', props: { children: [{ type: 'card' }, { type: 'text' }, 'x', null] } });
  assert.deepEqual(card.props.children, [{ type: 'text' }], 'a card inside a card is not drawn');
  assert.equal(card.props.background.type, 'none');
  assert.equal(card.props.place, 'left top');
});

test('buttons read one to three entries with their looks', () => {
  const props = {
    text: 'One',
    style: 'fancy',
    icon: false,
    look: { shape: 'pill', color: '#ABC', font: 'nope', size: 'large', outline: 'thick', extra: 1 },
    more: [{ text: 'Two', openInNewTab: 'yes' }, 'skip me', { text: 'Three', style: 'link' }, { text: 'Four' }],
  };
  const buttons = readButtons(props);
  assert.deepEqual(
    buttons.map((b) => b.text),
    ['One', 'Two', 'Three'],
  );
  assert.equal(buttons[0].style, 'primary');
  assert.equal(buttons[0].icon, false);
  assert.equal(buttons[1].icon, true);
  assert.equal(buttons[1].openInNewTab, false);
  assert.equal(buttons[2].style, 'link');
  assert.deepEqual(buttons[0].look, { shape: 'pill', color: '#aabbcc', outline: 'thick' });
  assert.deepEqual(readButtons(null).length, 1);
});

test('sections, backgrounds, pages and names read with their fallbacks', () => {
  assert.equal(readSection({ textTone: 'Light' }).textTone, 'dark');
  assert.equal(readSection({ textTone: 'light' }).textTone, 'light');
  const bg = readBackground({
    type: 'none',
    value: 'red',
    overlay: { color: 'rgb(1,2,3)', strength: 400 },
    focal: 'top',
  });
  assert.deepEqual(bg, {
    type: 'color',
    value: '#ffffff',
    image: '',
    overlay: { color: '#010203', strength: 100 },
    focal: 'center center',
  });
  assert.equal(readBackground({ value: '#ABC' }).value, '#ABC');
  assert.equal(readBackground({ overlay: { strength: 'x' } }).overlay.strength, 45);
  const names = [
    [{ sectionType: 'hero' }, 'Home'],
    [{ sectionType: 'testimonials' }, 'Reviews'],
    [{ sectionType: 'custom' }, ''],
    [{ sectionType: 'constructor' }, ''],
    [{ sectionType: 'toString' }, ''],
    [{ sectionType: 'hero', navLabel: '  Start  ' }, 'Start'],
    [{ sectionType: 'gallery', navLabel: '   ' }, 'Gallery'],
  ];
  for (const [section, name] of names) assert.equal(sectionName(section), name, JSON.stringify(section));
  assert.equal(pageLabel({ name: '  ' }), 'Untitled page');
  assert.equal(readPage({ name: ' Menu ' }).label, 'Menu');
  assert.deepEqual(readPage(7).sections, []);
});

test('settings read with their fallbacks', () => {
  const s = readSettings({
    lang: 'xx',
    accent: 'green',
    buttonColor: '#11223344',
    linkUnderline: 'sometimes',
    buttonSize: 'large',
    socialBottom: 'no',
    shareMode: 'own',
    favicon: 'data:image/x-icon;base64,AA',
    social: { facebook: 'cafe', instagram: 5, myspace: 'old' },
    nav: {
      enabled: true,
      logo: 'data:image/svg+xml;utf8,x',
      nameColor: 'accent',
      linkFont: 'cinzel',
      extraLinks: [{ text: 'a' }, 'x', { text: 'b' }, { text: 'c' }, { text: 'd' }, { text: 'e' }],
    },
  });
  assert.equal(s.lang, 'en');
  assert.equal(s.accent, '#2b6a4f');
  assert.equal(s.buttonColor, '#112233');
  assert.equal(s.linkUnderline, 'always');
  assert.equal(s.buttonSize, 'normal', 'there is no size called large');
  assert.equal(s.socialBottom, true);
  assert.equal(s.shareMode, 'own');
  assert.equal(s.favicon, '');
  assert.deepEqual(s.social, { facebook: 'cafe', instagram: '', tiktok: '', youtube: '', whatsapp: '', x: '' });
  assert.equal(s.nav.enabled, true);
  assert.equal(s.nav.sticky, true);
  assert.equal(s.nav.logo, '', 'the logo takes base64 bitmaps only');
  assert.equal(s.nav.nameColor, 'accent');
  assert.equal(s.nav.linkFont, '');
  assert.equal(s.nav.linkUnderline, 'hover');
  assert.deepEqual(
    s.nav.extraLinks.map((l) => l.text),
    ['a', 'b', 'c', 'd'],
    'the first four extra links',
  );
  assert.equal(readNav({ button: { text: 'Call us', show: true } }).button.show, true);
  assert.equal(readNav({}).button, null);
  assert.deepEqual(readSettings(null).fonts, { heading: 'georgia', body: 'georgia' });
});

test('site fonts read from the object and the older pair id', () => {
  const cases = [
    ['warm', { heading: 'fraunces', body: 'figtree' }],
    ['classic', { heading: 'georgia', body: 'georgia' }],
    ['unknown', { heading: 'georgia', body: 'georgia' }],
    [
      { heading: 'oswald', body: 'cinzel' },
      { heading: 'oswald', body: 'georgia' },
    ],
    [{ heading: 'inter' }, { heading: 'inter', body: 'georgia' }],
    [['warm'], { heading: 'georgia', body: 'georgia' }],
  ];
  for (const [fonts, want] of cases) assert.deepEqual(readFonts(fonts), want, JSON.stringify(fonts));
});

test('storeOrRemove stores only values that differ from the default', () => {
  const props = { textSize: 'large' };
  storeOrRemove(props, 'textSize', 'normal', 'normal');
  assert.equal('textSize' in props, false);
  storeOrRemove(props, 'buttonShape', 'pill', 'rounded');
  assert.equal(props.buttonShape, 'pill');
});

test('newElement makes palette elements with new ids', () => {
  const want = {
    text: { text: 'Write something here.', variant: 'body', align: 'left' },
    image: { src: '', alt: '', fit: 'cover' },
    button: { text: 'Click Here', link: '', style: 'primary', openInNewTab: false },
    spacer: { height: 'medium' },
    card: { children: [], padding: 'medium' },
    social: { align: 'center', size: 'medium' },
  };
  for (const [type, props] of Object.entries(want)) {
    const el = newElement(type, { sectionType: 'custom' });
    assert.equal(el.type, type);
    assert.equal(el.colSpan, 12);
    assert.match(el.id, /^el-/);
    assert.deepEqual(el.props, props);
  }
  assert.equal(newElement('text', { sectionType: 'hero' }).props.align, 'center');
  assert.equal(newElement('text').props.align, 'left');
  assert.notEqual(newElement('card').props.children, newElement('card').props.children);
  for (const bad of ['video', '__proto__', 'constructor', null]) assert.equal(newElement(bad), null);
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

test('copies of elements and sections get fresh ids throughout', () => {
  const p = twoPageProject();
  const card = p.site.pages[0].sections[1].rows[0].elements[0];
  const cardCopy = copyElement(card);
  assert.notEqual(cardCopy.id, card.id);
  assert.notEqual(cardCopy.props.children[0].id, 'el-child');
  assert.equal(cardCopy.props.children[0].props.text, 'In card');
  assert.equal(card.props.children[0].id, 'el-child', 'the original keeps its ids');

  const section = p.site.pages[0].sections[1];
  const copy = copySection(section);
  const ids = (s) => [
    s.id,
    ...s.rows.flatMap((r) => [
      r.id,
      ...r.elements.flatMap((e) => [e.id, ...(e.props.children || []).map((c) => c.id)]),
    ]),
  ];
  const before = ids(section);
  const after = ids(copy);
  assert.equal(after.length, before.length);
  for (const id of after) assert.ok(!before.includes(id), id);
  assert.match(copy.id, /^sec-/);
  assert.match(copy.rows[0].id, /^row-/);
  assert.equal(copySection('x'), 'x');
});

test('a copied page points its links at the copied sections', () => {
  const page = {
    id: 'pg-src',
    name: 'Menu',
    inNav: true,
    navLabel: 'Food',
    description: 'Kept',
    sections: [
      {
        id: 'sec-1',
        sectionType: 'hero',
        inNav: true,
        navLabel: 'Top',
        rows: [
          {
            id: 'r1',
            elements: [
              {
                id: 'e1',
                type: 'button',
                props: { link: '#sec-2', more: [{ link: ' #sec-1 ' }, { link: '#elsewhere' }, 'junk'] },
              },
              { id: 'e2', type: 'image', props: { link: '#sec-2' } },
              {
                id: 'e3',
                type: 'text',
                props: { text: '<a href="#sec-2">a</a> <a href="#sec-9">b</a> <a href="page:pg-src">c</a>' },
              },
            ],
          },
        ],
      },
      {
        id: 'sec-2',
        sectionType: 'custom',
        rows: [
          {
            id: 'r2',
            elements: [
              {
                id: 'e4',
                type: 'card',
                props: { children: [{ id: 'c1', type: 'button', props: { link: '#sec-1' } }] },
              },
            ],
          },
        ],
      },
    ],
  };
  const original = JSON.stringify(page);
  const copy = copyPage(page);
  assert.equal(JSON.stringify(page), original, 'the source is untouched');
  assert.match(copy.id, /^pg-/);
  assert.equal(copy.name, 'Menu copy');
  assert.equal(copy.navLabel, 'Menu copy');
  assert.equal('inNav' in copy, false);
  assert.equal(copy.description, 'Kept');
  const [s1, s2] = copy.sections;
  assert.ok(s1.id !== 'sec-1' && s2.id !== 'sec-2');
  assert.equal('inNav' in s1, false);
  assert.equal(s1.navLabel, 'Top');
  const [button, image, text] = s1.rows[0].elements;
  assert.equal(button.props.link, `#${s2.id}`);
  assert.equal(button.props.more[0].link, `#${s1.id}`);
  assert.equal(button.props.more[1].link, '#elsewhere');
  assert.equal(image.props.link, `#${s2.id}`);
  assert.equal(text.props.text, `<a href="#${s2.id}">a</a> <a href="#sec-9">b</a> <a href="page:pg-src">c</a>`);
  assert.equal(s2.rows[0].elements[0].props.children[0].props.link, `#${s1.id}`);
  assert.equal(copyPage({ name: '  ' }).name, 'Copy');
  assert.deepEqual(copyPage(null).sections, []);
});

// ---------------------------------------------------------------------------
// Normalisation on open

function open(value) {
  const result = normaliseOnOpen(value);
  assert.equal(result.problem, '', JSON.stringify(value).slice(0, 200));
  return result.project;
}

test('files that are not projects, or too new, are refused', () => {
  assert.equal(openProjectText('{').problem, 'not-json');
  assert.equal(openProjectText('').problem, 'not-json');
  for (const v of [
    null,
    1,
    'x',
    [],
    {},
    { formatVersion: '2', site: {} },
    { formatVersion: 2 },
    { formatVersion: 2, site: 'x' },
    { formatVersion: 2, site: [] },
    { site: {} },
  ]) {
    assert.equal(normaliseOnOpen(v).problem, 'not-a-project', JSON.stringify(v));
  }
  assert.equal(normaliseOnOpen({ formatVersion: 7, site: {} }).problem, 'too-new');
  assert.equal(normaliseOnOpen({ formatVersion: 6.5, site: {} }).problem, 'too-new');
  assert.equal(normaliseOnOpen({ formatVersion: 1e308, site: {} }).problem, 'too-new');
  assert.equal(normaliseOnOpen({ formatVersion: 6, site: {} }).problem, '');
});

test('a file without settings opens with the settings defaults', () => {
  const p = open({ formatVersion: 2, site: { pages: [{ id: 'home', name: 'Home', sections: [] }] } });
  const s = p.site.settings;
  assert.deepEqual(s, {
    includeCredit: true,
    accent: '#2b6a4f',
    siteName: '',
    description: '',
    textScale: 2,
    nav: { enabled: false, sticky: true },
    social: {},
  });
  const read = readSettings(s);
  assert.equal(read.nav.enabled, false);
  assert.equal(read.nav.sticky, true);
  assert.deepEqual(Object.values(read.social).filter(Boolean), []);
});

test('stored settings stay over the filled-in defaults', () => {
  const p = open({
    formatVersion: 2,
    site: {
      settings: {
        textScale: 2,
        accent: 'not a colour',
        includeCredit: false,
        nav: { enabled: true, bg: 'own' },
        social: 'x',
      },
      pages: [],
    },
  });
  const s = p.site.settings;
  assert.equal(s.includeCredit, false);
  assert.equal(s.accent, 'not a colour', 'invalid values stay stored and read with their fallback');
  assert.equal(readSettings(s).accent, '#2b6a4f');
  assert.deepEqual(s.nav, { enabled: true, sticky: true, bg: 'own' });
  assert.deepEqual(s.social, {});
});

test('a one-page file with a shared footer opens with the footer as its last section', () => {
  const p = open({
    formatVersion: 3,
    site: {
      settings: { textScale: 2 },
      pages: [{ id: 'home', sections: [{ id: 's1' }] }],
      footer: { id: 'f', sectionType: 'footer' },
    },
  });
  assert.equal('footer' in p.site, false);
  assert.deepEqual(
    p.site.pages[0].sections.map((s) => s.id),
    ['s1', 'f'],
  );
  assert.deepEqual(p.site.pages[0].sections[1].rows, []);
});

test('the text-scale migration moves body sizes one step, once', () => {
  const text = (variant, textSize) => ({
    type: 'text',
    props: { text: 'x', ...(variant && { variant }), ...(textSize && { textSize }) },
  });
  const elements = [
    text('body', 'normal'),
    text('', ''),
    text('body', 'small'),
    text('body', 'large'),
    text('body', 'xlarge'),
    text('body', 'xsmall'),
    text('body', 'huge'),
    text('heading', 'large'),
    text('subheading', 'small'),
    text('nonsense', 'large'),
  ];
  const card = { type: 'card', props: { children: [text('body', 'large')] } };
  const file = {
    formatVersion: 5,
    site: {
      pages: [
        { id: 'home', sections: [{ rows: [{ elements }, { elements: [card] }] }] },
        { id: 'p2', sections: [] },
      ],
      footer: { sectionType: 'footer', rows: [{ elements: [text('body', 'xlarge')] }] },
    },
  };
  const p = open(file);
  const sizes = p.site.pages[0].sections[0].rows[0].elements.map((e) => e.props.textSize ?? '-');
  assert.deepEqual(sizes, ['small', 'small', 'xsmall', '-', 'large', 'small', 'small', 'large', 'small', '-']);
  assert.equal(p.site.pages[0].sections[0].rows[1].elements[0].props.children[0].props.textSize, undefined);
  assert.equal(p.site.footer.rows[0].elements[0].props.textSize, 'large');
  assert.equal(p.site.settings.textScale, 2);
  const again = deepCopy(p);
  assert.deepEqual(open(again), p, 'opening the saved result again changes nothing');
});

test('a version 1 file has its texts taken as plain text', () => {
  const p = open({
    formatVersion: 1,
    site: {
      settings: { textScale: 2 },
      pages: [
        {
          id: 'home',
          sections: [
            {
              rows: [
                {
                  elements: [
                    { type: 'text', props: { text: 'a < b\nnext' } },
                    { type: 'button', props: { text: 'a < b' } },
                    { type: 'card', props: { children: [{ type: 'text', props: { text: 'in <card>' } }] } },
                  ],
                },
              ],
            },
          ],
        },
      ],
    },
  });
  const [text, button, card] = p.site.pages[0].sections[0].rows[0].elements;
  assert.equal(text.props.text, 'a &lt; b<br>next');
  assert.equal(button.props.text, 'a < b');
  assert.equal(card.props.children[0].props.text, 'in <card>', 'only texts directly in a row are converted');
  assert.equal(p.formatVersion, 2);
  assert.equal(open({ formatVersion: 0, site: {} }).formatVersion, 2);
});

test('keys the model does not know survive a load and save unchanged', () => {
  const p = defaultProject();
  p.futureKey = { nested: [1, 'two', { three: null }] };
  p.site.settings.brandNewSetting = 'kept';
  p.site.settings.nav = { enabled: true, sticky: false, mystery: [1] };
  p.site.pages[0].sections[0].sparkle = true;
  p.site.pages[0].sections[0].rows[0].elements[0].props.colSpan = 'strange';
  p.site.pages[0].sections[0].rows[0].elements[0].weird = { __proto__: null, a: 1 };
  const text = JSON.stringify(p, null, 2).replace('"futureKey"', '"__proto__": {"x": 1},\n  "futureKey"');
  const opened = openProjectText(text).project;
  const saved = JSON.parse(JSON.stringify(opened));
  assert.deepEqual(saved.futureKey, p.futureKey);
  assert.deepEqual(Object.getOwnPropertyDescriptor(saved, '__proto__').value, { x: 1 });
  assert.equal(saved.site.settings.brandNewSetting, 'kept');
  assert.deepEqual(saved.site.settings.nav, { enabled: true, sticky: false, mystery: [1] });
  assert.equal(saved.site.pages[0].sections[0].sparkle, true);
  assert.equal(saved.site.pages[0].sections[0].rows[0].elements[0].props.colSpan, 'strange');
  assert.deepEqual(saved.site.pages[0].sections[0].rows[0].elements[0].weird, { a: 1 });
  // The demonstration project itself opens unchanged apart from the filled-in settings.
  const plain = open(defaultProject());
  assert.deepEqual(plain.site.pages, defaultProject().site.pages);
});

test('damaged structure opens walkable and nesting too deep to save is cut', () => {
  const depth = 20000;
  const deep = '['.repeat(depth) + ']'.repeat(depth);
  const text = `{"formatVersion": 2, "site": {"settings": {"textScale": 2}, "pages": [7, {"sections": [null, {"rows": {"x": 1}}, {"rows": [1, {"elements": "x"}, {"elements": [{"type": "card", "props": {"children": [5, {"type": "text"}]}}, {"id": 5, "props": []}]}]}]}], "deep": ${deep}}, "edition": "x"}`;
  const { project, problem } = openProjectText(text);
  assert.equal(problem, '');
  assert.doesNotThrow(() => JSON.stringify(project));
  const [page] = project.site.pages;
  assert.equal(project.site.pages.length, 1);
  assert.match(page.id, /^pg-/);
  assert.equal(page.sections.length, 2);
  assert.deepEqual(page.sections[0].rows, []);
  const rows = page.sections[1].rows;
  assert.equal(rows.length, 2);
  assert.deepEqual(rows[0].elements, []);
  const [card, other] = rows[1].elements;
  assert.equal(card.props.children.length, 1);
  assert.match(card.props.children[0].id, /^el-/);
  assert.deepEqual(card.props.children[0].props, {});
  assert.match(other.id, /^el-/);
  assert.deepEqual(other.props, {});
  assert.equal(project.edition, 'x');
  let levels = 0;
  for (let v = project.site.deep; Array.isArray(v); v = v[0]) levels++;
  assert.ok(levels > 10 && levels < MAX_NESTING, String(levels));
  const empty = open({ formatVersion: 2, site: { pages: [] } });
  assert.deepEqual(empty.site.pages, [{ id: 'home', name: 'Home', sections: [] }], 'there is always a page');
});

const HOSTILE = [
  null,
  true,
  false,
  0,
  -1,
  2.5,
  1e308,
  -1e308,
  '',
  'x',
  '__proto__',
  'constructor',
  'toString',
  '<script>alert(1)</script>',
  'javascript:alert(1)',
  'data:text/html,x',
  '#zzz',
  'Light',
  [],
  {},
  [[[]]],
  { __proto__: null, toString: 'x' },
  '\u0000\uffff',
  'a'.repeat(5000),
];

function damage(value, rnd, depth = 0) {
  const pick = (list) => list[Math.floor(rnd() * list.length)];
  if (rnd() < 0.08) return deepCopy(pick(HOSTILE));
  if (Array.isArray(value)) {
    const out = value.map((v) => damage(v, rnd, depth + 1));
    if (rnd() < 0.1) out.push(deepCopy(pick(HOSTILE)));
    if (rnd() < 0.1) out.splice(Math.floor(rnd() * out.length), 1);
    return out;
  }
  if (doc.isObject(value)) {
    const out = {};
    for (const [k, v] of Object.entries(value)) {
      if (rnd() < 0.05) continue;
      out[k] = damage(v, rnd, depth + 1);
    }
    if (rnd() < 0.05)
      out[pick(['colSpan', 'props', 'rows', 'elements', 'children', 'more', 'look', 'nav', 'footer', 'fonts'])] =
        deepCopy(pick(HOSTILE));
    return out;
  }
  return value;
}

function sample() {
  const p = twoPageProject();
  const base = defaultProject();
  p.site.pages[0].sections.push(...base.site.pages[0].sections);
  p.site.settings = {
    ...blankProject().site.settings,
    fonts: 'warm',
    nav: { enabled: true, button: { show: true }, extraLinks: [{ text: 'a' }] },
  };
  p.site.pages[1].sections[0].rows[0].elements[0].props = { text: 'b', more: [{ text: 'c', look: { shape: 'pill' } }] };
  return p;
}

test('thousands of randomly damaged documents open without an exception and are ready to render', () => {
  const rnd = seededRandom(20270101);
  let opened = 0;
  for (let i = 0; i < 3000; i++) {
    const damaged = damage(sample(), rnd);
    if (doc.isObject(damaged)) {
      if (rnd() < 0.5) damaged.formatVersion = Math.floor(rnd() * 8) - 1;
      if (rnd() < 0.9 && !doc.isObject(damaged.site)) damaged.site = {};
    }
    const text = JSON.stringify(damaged);
    let result;
    assert.doesNotThrow(
      () => {
        result = openProjectText(text);
      },
      `case ${i}: ${text.slice(0, 300)}`,
    );
    if (result.problem) continue;
    opened++;
    const p = result.project;
    const where = `case ${i}`;
    assert.ok(doc.isObject(p.site.settings), where);
    assert.ok(doc.isObject(p.site.settings.nav), where);
    assert.ok(doc.isObject(p.site.settings.social), where);
    assert.ok(Array.isArray(p.site.pages) && p.site.pages.length >= 1, where);
    assert.ok(!('footer' in p.site) || (p.site.pages.length >= 2 && doc.isObject(p.site.footer)), where);
    for (const section of allSections(p)) {
      assert.equal(typeof section.id, 'string', where);
      assert.ok(Array.isArray(section.rows), where);
      readSection(section);
      for (const row of section.rows) {
        assert.ok(doc.isObject(row) && typeof row.id === 'string' && Array.isArray(row.elements), where);
      }
    }
    forEachElement(p, (el, _row, _section, card) => {
      assert.equal(typeof el.id, 'string', where);
      assert.ok(doc.isObject(el.props), where);
      if (el.type === 'card') assert.ok(Array.isArray(el.props.children), where);
      readElement(el, Boolean(card));
    });
    readSettings(p.site.settings);
    for (const page of p.site.pages) assert.equal(typeof page.id, 'string', where);
    const copy = deepCopy(p);
    assert.deepEqual(
      normaliseOnOpen(JSON.parse(JSON.stringify(copy))).project,
      p,
      `${where}: opening again changes nothing`,
    );
  }
  assert.ok(opened > 2000, `most damaged documents still open (${opened})`);
});
