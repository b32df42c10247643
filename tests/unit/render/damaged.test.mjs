// Damaged projects: every value anywhere may be replaced by junk. Rendering
// never throws, yields balanced markup, and nothing typed escapes into a
// tag, an attribute or a style of its own.
import { parseFragment } from '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deepCopy } from '../../../page/model/copies.js';
import { renderPage } from '../../../page/render/renderer.js';
import { siteStyleSheet } from '../../../page/render/styles.js';
import { everyElementProject } from '../../fixtures/render/projects.mjs';
import { seededRandom } from '../../support/random.mjs';

const JUNK = [
  null,
  undefined,
  0,
  -1,
  7.5,
  Infinity,
  NaN,
  true,
  false,
  '',
  ' ',
  [],
  [null],
  {},
  { type: 'card' },
  '"><script>alert(1)</script>',
  "'><img src=x onerror=alert(1)>",
  'javascript:alert(1)',
  'page:',
  '#',
  '</div></section>',
  'x" onmouseover="alert(1)',
  'red;background:url(javascript:alert(1))',
  '#12345',
  'data:image/svg+xml;utf8,<svg onload=alert(1)>\'")',
  '<style>*{}</style>',
  'left top',
  'circle',
  'light',
  '__proto__',
  'constructor',
  '\u0000\ud800',
  'https://evil.example/"><b>',
  'tel:+36<b>',
  'heading',
  'image',
];

function damage(node, next, depth = 0) {
  if (depth > 12 || typeof node !== 'object' || node === null) return;
  for (const key of Object.keys(node)) {
    const roll = next();
    if (roll < 0.12) node[key] = JUNK[Math.floor(next() * JUNK.length)];
    else if (roll < 0.14) delete node[key];
    else damage(node[key], next, depth + 1);
  }
}

const TAGS = new Set([
  'header',
  'nav',
  'a',
  'span',
  'img',
  'section',
  'div',
  'h1',
  'h2',
  'p',
  'br',
  'strong',
  'em',
  'ul',
  'ol',
  'li',
  'svg',
  'path',
  'circle',
]);
const ATTRIBUTES = new Set([
  'class',
  'style',
  'href',
  'id',
  'src',
  'alt',
  'draggable',
  'target',
  'rel',
  'title',
  'aria-label',
  'aria-hidden',
  'aria-current',
  'viewbox',
  'fill',
  'fill-rule',
  'd',
  'cx',
  'cy',
  'r',
  'width',
  'height',
  'focusable',
  'data-padding',
  'data-section-id',
  'data-selected',
  'data-shared-footer',
  'data-sec-handle',
  'data-row-id',
  'data-row-handle',
  'data-el-id',
  'data-drag-self',
  'data-resize',
  'data-empty-target',
  'data-zone-section',
  'data-zone-index',
  'data-zone-card',
  'data-zone-sec-index',
  'data-zone-menu',
  'data-menu-bar',
  'data-bottom-social',
  'data-color',
  'data-line',
  'data-weight',
]);
const VOID = new Set(['img', 'br', 'path', 'circle']);

// Opening and closing tags pair up in order (the renderer writes no
// self-closing syntax except inside icon drawings).
function assertBalanced(html) {
  const stack = [];
  for (const m of html.matchAll(/<(\/?)([a-zA-Z0-9]+)[^>]*?(\/?)>/g)) {
    const [, closing, name, selfClosing] = m;
    const tag = name.toLowerCase();
    if (closing) assert.equal(stack.pop(), tag, `closing </${tag}>`);
    else if (!VOID.has(tag) && !selfClosing) stack.push(tag);
  }
  assert.deepEqual(stack, [], 'every tag is closed');
}

function assertContained(html) {
  const root = parseFragment(html);
  for (const node of root.querySelectorAll('*')) {
    const tag = node.localName.toLowerCase();
    assert.ok(TAGS.has(tag), `unexpected <${tag}>`);
    for (const { name, value } of node.attributes) {
      assert.ok(ATTRIBUTES.has(name.toLowerCase()), `unexpected attribute ${name} on <${tag}>`);
      if (name === 'href') assert.match(value, /^(https?:\/\/|mailto:|tel:|#|[a-z0-9-]+\.html)/i, `href ${value}`);
      if (name === 'src') assert.match(value, /^data:image\/(png|jpeg|gif|webp|svg\+xml)[;,]/i);
      if (name === 'style') assert.doesNotMatch(value, /javascript:|<|expression\(/i, `style ${value}`);
    }
  }
}

test('damaged projects render in both modes without throwing, with well-formed and contained markup', () => {
  const base = everyElementProject();
  for (let seed = 1; seed <= 300; seed++) {
    const project = deepCopy(base);
    damage(project, seededRandom(seed));
    const pages = Array.isArray(project?.site?.pages) ? project.site.pages : [undefined];
    for (const page of [...pages, null, 'junk']) {
      for (const [canvas, editor] of [
        [false, null],
        [true, { selection: { kind: 'element', id: 'e3' }, drag: { kind: 'palette-element' } }],
      ]) {
        let html;
        assert.doesNotThrow(() => {
          html = renderPage(project, page, canvas, editor);
        }, `seed ${seed}`);
        assert.equal(typeof html, 'string');
        assertBalanced(html);
        assertContained(html);
      }
    }
    assert.equal(typeof siteStyleSheet(project), 'string');
  }
});

test('the undamaged every-element project passes the same checks', () => {
  const project = everyElementProject();
  for (const page of project.site.pages) {
    for (const canvas of [false, true]) {
      const html = renderPage(project, page, canvas);
      assertBalanced(html);
      assertContained(html);
    }
  }
});

test('a project that is not an object at all renders as nothing', () => {
  for (const project of [null, undefined, 42, 'text', [], { site: 'x' }, { site: { pages: 'x' } }]) {
    assert.equal(renderPage(project, null, false), '');
    assert.match(siteStyleSheet(project), /^body,html\{margin:0;padding:0\}/);
  }
});
