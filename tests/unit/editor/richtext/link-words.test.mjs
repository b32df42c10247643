import test from 'node:test';
import assert from 'node:assert/strict';
import { parseFragment, window } from '../../../support/dom.mjs';
import { wrapRangeInLink } from '../../../../page/editor/richtext/link-words.js';

// A range over the characters `from` to `to` of the box's words.
function rangeOver(box, from, to) {
  const range = window.document.createRange();
  const walker = window.document.createTreeWalker(box, 4);
  let seen = 0;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const end = seen + node.length;
    if (from >= seen && from <= end && range.startContainer === window.document) range.setStart(node, from - seen);
    if (to >= seen && to <= end) range.setEnd(node, to - seen);
    seen = end;
  }
  return range;
}

// Links the words `words` (their first place in the box's text) to "new".
function linkWords(html, words) {
  const box = parseFragment(html);
  window.document.body.append(box);
  const from = box.textContent.indexOf(words);
  assert.ok(from >= 0, `"${words}" in ${html}`);
  const links = wrapRangeInLink(box, rangeOver(box, from, from + words.length), 'new');
  box.remove();
  return { html: box.innerHTML, links: links.map((a) => a.textContent) };
}

test('selected words become one link, taking whole formatting along', () => {
  const cases = [
    ['Open every day', 'every', 'Open <a href="new">every</a> day', ['every']],
    ['Open every day', 'Open every day', '<a href="new">Open every day</a>', ['Open every day']],
    ['a <strong>bold</strong> word', 'bold word', 'a <a href="new"><strong>bold</strong> word</a>', ['bold word']],
    [
      '<span style="color:#1f4e79">warm rolls</span> and pies',
      'warm rolls',
      '<a href="new"><span style="color:#1f4e79">warm rolls</span></a> and pies',
      ['warm rolls'],
    ],
    // formatting holding words outside the selection stays outside the link
    ['<strong>bold words</strong>', 'bold', '<strong><a href="new">bold</a> words</strong>', ['bold']],
    ['<em><b>x</b>y</em>z', 'xy', '<a href="new"><em><b>x</b>y</em></a>z', ['xy']],
    // a line break keeps the formatting around it out, and splits the links
    [
      '<strong>one<br>two</strong>',
      'onetwo',
      '<strong><a href="new">one</a><br><a href="new">two</a></strong>',
      ['one', 'two'],
    ],
    [
      '<ul><li>one</li>\n<li>two</li></ul>',
      'one\ntwo',
      '<ul><li><a href="new">one</a></li>\n<li><a href="new">two</a></li></ul>',
      ['one', 'two'],
    ],
  ];
  for (const [html, words, want, links] of cases) {
    assert.deepEqual(linkWords(html, words), { html: want, links }, html);
  }
});

test('linking part of an existing link gives two links: the old one keeps the rest', () => {
  const cases = [
    [
      'Open <a href="old">every morning from six</a> with',
      'morning',
      'Open <a href="old">every </a><a href="new">morning</a><a href="old"> from six</a> with',
    ],
    ['<a href="old">start of it</a>', 'start', '<a href="new">start</a><a href="old"> of it</a>'],
    ['<a href="old"><strong>all</strong></a>', 'all', '<a href="new"><strong>all</strong></a>'],
    [
      '<a href="old">one <em>two three</em> four</a>',
      'two',
      '<a href="old">one </a><a href="new"><em>two</em></a><a href="old"><em> three</em> four</a>',
    ],
    // across the end of a link and the words after it: one new link
    ['<a href="old">ab</a>cd', 'bc', '<a href="old">a</a><a href="new">bc</a>d'],
  ];
  for (const [html, words, want] of cases) assert.equal(linkWords(html, words).html, want, html);
});

test('nothing happens without words to link', () => {
  const box = parseFragment('Some words');
  const outside = parseFragment('elsewhere');
  window.document.body.append(box, outside);
  const collapsed = rangeOver(box, 2, 2);
  assert.deepEqual(wrapRangeInLink(box, collapsed, 'new'), []);
  assert.deepEqual(wrapRangeInLink(box, rangeOver(outside, 0, 4), 'new'), []);
  assert.deepEqual(wrapRangeInLink(box, null, 'new'), []);
  const blank = parseFragment('<ul> <li>x</li> </ul>');
  window.document.body.append(blank);
  const list = blank.firstChild;
  const gap = window.document.createRange();
  gap.setStart(list, 0);
  gap.setEnd(list, 1);
  assert.deepEqual(wrapRangeInLink(blank, gap, 'new'), [], 'blank text inside a list is no word');
  assert.equal(box.innerHTML, 'Some words');
  assert.equal(blank.innerHTML, '<ul> <li>x</li> </ul>');
  for (const node of [box, outside, blank]) node.remove();
});
