import test from 'node:test';
import assert from 'node:assert/strict';
import { copyElement, copyPage, copySection, deepCopy } from '../../../page/model/copies.js';
import { twoPageProject } from '../../fixtures/model/two-pages.mjs';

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
