import test from 'node:test';
import assert from 'node:assert/strict';
import { isObject } from '../../../page/model/values.js';
import { deepCopy } from '../../../page/model/copies.js';
import { blankProject, defaultProject } from '../../../page/model/factories.js';
import { readSection } from '../../../page/model/readers.js';
import { readElement } from '../../../page/model/elements.js';
import { readSettings } from '../../../page/model/settings.js';
import { allSections, forEachElement } from '../../../page/model/walkers.js';
import { MAX_NESTING, normaliseOnOpen, openProjectText } from '../../../page/model/format.js';
import { pageContext, resolveLink } from '../../../page/model/links.js';
import { twoPageProject } from '../../fixtures/model/two-pages.mjs';
import { seededRandom } from '../../support/random.mjs';

function open(value) {
  const result = normaliseOnOpen(value);
  assert.equal(result.problem, '', JSON.stringify(value).slice(0, 200));
  return result.project;
}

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
  if (isObject(value)) {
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

test('numeric ids read as their text, so links to them still lead there', () => {
  const button = (link) => ({ id: 9, type: 'button', colSpan: 12, props: { text: 'Go', link } });
  const p = open({
    formatVersion: 6,
    site: {
      pages: [
        { id: 1, name: 'Home', sections: [{ id: 5, rows: [{ id: 3, elements: [button('page:7')] }] }] },
        { id: 7, name: 'Menu', sections: [{ id: 8, rows: [{ id: 4, elements: [button('#5')] }] }] },
      ],
    },
  });
  const [home, menu] = p.site.pages;
  assert.deepEqual([home.id, home.sections[0].id, home.sections[0].rows[0].id], ['1', '5', '3']);
  assert.equal(home.sections[0].rows[0].elements[0].id, '9');
  assert.equal(resolveLink('page:7', pageContext(p, home)), 'menu.html');
  assert.equal(resolveLink('#5', pageContext(p, menu)), 'index.html#5');
  // Ids that are neither text nor a number are replaced.
  const odd = open({ formatVersion: 2, site: { pages: [{ id: true, sections: [{ id: NaN }] }] } });
  assert.match(odd.site.pages[0].id, /^pg-/);
  assert.match(odd.site.pages[0].sections[0].id, /^sec-/);
});

test('SVG pictures that carry script are replaced on opening', () => {
  const svg = (inside) =>
    'data:image/svg+xml;utf8,' +
    encodeURIComponent(`<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">${inside}</svg>`);
  const safe = svg('<rect width="40" height="30" fill="#abc"/>');
  const unsafe = svg('<script>alert(document.domain)</script>');
  const picture = (src) => ({ id: 'i', type: 'image', colSpan: 12, props: { src } });
  const p = open({
    formatVersion: 2,
    site: {
      settings: { favicon: unsafe },
      pages: [{ id: 'home', sections: [{ id: 's', rows: [{ id: 'r', elements: [picture(safe), picture(unsafe)] }] }] }],
    },
  });
  const [kept, replaced] = p.site.pages[0].sections[0].rows[0].elements;
  assert.equal(kept.props.src, safe);
  assert.ok(!decodeURIComponent(replaced.props.src).includes('script'));
  assert.match(decodeURIComponent(replaced.props.src), /width="40" height="30"/);
  assert.ok(!decodeURIComponent(p.site.settings.favicon).includes('script'));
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
  assert.equal(other.id, '5', 'a numeric id is read as its text');
  assert.deepEqual(other.props, {});
  assert.equal(project.edition, 'x');
  let levels = 0;
  for (let v = project.site.deep; Array.isArray(v); v = v[0]) levels++;
  assert.ok(levels > 10 && levels < MAX_NESTING, String(levels));
  const empty = open({ formatVersion: 2, site: { pages: [] } });
  assert.deepEqual(empty.site.pages, [{ id: 'home', name: 'Home', sections: [] }], 'there is always a page');
});

test('thousands of randomly damaged documents open without an exception and are ready to render', () => {
  const rnd = seededRandom(20270101);
  let opened = 0;
  for (let i = 0; i < 3000; i++) {
    const damaged = damage(sample(), rnd);
    if (isObject(damaged)) {
      if (rnd() < 0.5) damaged.formatVersion = Math.floor(rnd() * 8) - 1;
      if (rnd() < 0.9 && !isObject(damaged.site)) damaged.site = {};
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
    assert.ok(isObject(p.site.settings), where);
    assert.ok(isObject(p.site.settings.nav), where);
    assert.ok(isObject(p.site.settings.social), where);
    assert.ok(Array.isArray(p.site.pages) && p.site.pages.length >= 1, where);
    assert.ok(!('footer' in p.site) || (p.site.pages.length >= 2 && isObject(p.site.footer)), where);
    for (const section of allSections(p)) {
      assert.equal(typeof section.id, 'string', where);
      assert.ok(Array.isArray(section.rows), where);
      readSection(section);
      for (const row of section.rows) {
        assert.ok(isObject(row) && typeof row.id === 'string' && Array.isArray(row.elements), where);
      }
    }
    forEachElement(p, (el, _row, _section, card) => {
      assert.equal(typeof el.id, 'string', where);
      assert.ok(isObject(el.props), where);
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
