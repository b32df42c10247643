import test from 'node:test';
import assert from 'node:assert/strict';
import '../../support/dom.mjs';
import {
  changeTextLink,
  hasOwnLook,
  removeTextLink,
  setTextLinkLook,
  textLinkAt,
} from '../../../page/model/text-links.js';

const WORDS =
  'Call <a href="tel:+3612345678">us</a>, meet <a href="page:about" data-color="#1f7a4d" style="color:#1f7a4d"><strong>the team</strong></a> or <a href="#sec-story"><span style="color:#8f3b2d">read</span> on</a>.';

test('a text link is read by its place among the links', () => {
  assert.deepEqual(textLinkAt(WORDS, 1), {
    href: 'page:about',
    words: 'the team',
    look: { color: '#1f7a4d', line: '', weight: '' },
  });
  assert.equal(textLinkAt(WORDS, 3), null);
  assert.equal(textLinkAt(WORDS, -1), null);
  assert.equal(hasOwnLook(textLinkAt(WORDS, 0).look), false);
  assert.equal(hasOwnLook(textLinkAt(WORDS, 1).look), true);
});

test('changing a text link takes only a safe new address', () => {
  const cases = [
    [0, 'mailto:a@b.hu', 'Call <a href="mailto:a@b.hu">us</a>'],
    [
      1,
      'https://example.com',
      '<a href="https://example.com" data-color="#1f7a4d" style="color:#1f7a4d"><strong>the team</strong></a>',
    ],
    [2, 'page:home', '<a href="page:home"><span style="color:#8f3b2d">read</span> on</a>'],
    [0, 'javascript:alert(1)', null],
    [0, 'data:text/html,x', null],
    [0, 'page:has space', null],
    [0, 'tel:+3612345678', null],
    [7, 'https://example.com', null],
  ];
  for (const [index, href, part] of cases) {
    const after = changeTextLink(WORDS, index, href);
    if (part === null) assert.equal(after, null, href);
    else assert.ok(after.includes(part), `${href}: ${after}`);
  }
});

test('removing a text link keeps its words with their bold and colour', () => {
  assert.equal(
    removeTextLink(WORDS, 1),
    'Call <a href="tel:+3612345678">us</a>, meet <strong>the team</strong> or <a href="#sec-story"><span style="color:#8f3b2d">read</span> on</a>.',
  );
  assert.ok(removeTextLink(WORDS, 2).endsWith(' or <span style="color:#8f3b2d">read</span> on.'));
  assert.equal(removeTextLink(WORDS, 5), null);
});

test('a link look of its own is written in the stored form and taken away whole', () => {
  const red = setTextLinkLook(WORDS, 0, { color: '#8F3B2D', line: 'never', weight: 'bold' });
  assert.ok(
    red.includes(
      '<a href="tel:+3612345678" data-color="#8f3b2d" data-line="never" data-weight="bold" style="color:#8f3b2d;font-weight:bold">us</a>',
    ),
    red,
  );
  assert.deepEqual(textLinkAt(red, 0).look, { color: '#8f3b2d', line: 'never', weight: 'bold' });
  assert.equal(setTextLinkLook(red, 0, { color: '#8f3b2d', line: 'never', weight: 'bold' }), null, 'the same look');
  const plain = setTextLinkLook(red, 0, {});
  assert.ok(plain.startsWith('Call <a href="tel:+3612345678">us</a>'), plain);
  assert.equal(setTextLinkLook(WORDS, 1, { color: '', line: 'bogus' }).includes('data-color'), false);
  assert.equal(setTextLinkLook(WORDS, 0, { color: 'not a colour' }), null);
});
