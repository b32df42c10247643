import test from 'node:test';
import assert from 'node:assert/strict';
import { parseFragment } from '../../support/dom.mjs';
import { capNesting } from '../../../page/model/nesting-cap.js';
import { cleanRichText } from '../../../page/model/richtext.js';

// The deepest element nesting below a parsed holder.
function depthOf(html) {
  let deepest = 0;
  const stack = [[parseFragment(html), 0]];
  while (stack.length) {
    const [node, depth] = stack.pop();
    deepest = Math.max(deepest, depth);
    for (let c = node.firstElementChild; c; c = c.nextElementSibling) stack.push([c, depth + 1]);
  }
  return deepest;
}

test('markup within the cap reaches the parser exactly as written', () => {
  const cases = [
    'plain words',
    `${'<b>'.repeat(10)}x${'</b>'.repeat(10)}`,
    // paragraphs and list items end themselves, so many open ones are not deep
    `${'<p>para'.repeat(40)}`,
    `<ul>${'<li>item'.repeat(40)}</ul>`,
    // tags inside raw text and comments are no tags
    `<script>${'<b>'.repeat(40)}</script>after`,
    `<!--${'<i>'.repeat(40)}-->after`,
    `<a title="${'>'.repeat(40)}">x</a>`,
    `${'<br><img src=x><hr>'.repeat(20)}`,
    `<svg>${'<path/>'.repeat(40)}</svg>`,
  ];
  for (const html of cases) assert.equal(capNesting(html, 16), html, html);
});

test('deeper markup keeps the cap and all its words', () => {
  const cases = [
    [`${'<b><i>'.repeat(100)}deep${'</i></b>'.repeat(100)}after`, 'deepafter'],
    [`${'<div>a'.repeat(100)}z${'</div>'.repeat(100)}`, `${'a'.repeat(100)}z`],
    [`${'<span/>'.repeat(100)}words`, 'words'],
    [`${'<i>'.repeat(100)}<p>one<li>two<br>three`, 'onetwothree'],
  ];
  for (const [html, words] of cases) {
    const capped = capNesting(html, 16);
    assert.ok(depthOf(capped) <= 16, `${html.slice(0, 40)}: depth ${depthOf(capped)}`);
    assert.equal(parseFragment(capped).textContent, words);
  }
});

test('beyond the cap, content the rich text drops is dropped with its tags', () => {
  const deep = '<i>'.repeat(20);
  const cases = [
    `${deep}<script>alert("<b>")</script>kept`,
    `${deep}<style>p{}</style>kept`,
    `${deep}<template><b>t</b><template>u</template>v</template>kept`,
    `${deep}<noscript>n</noscript><object>o</object>kept`,
    `${deep}<textarea>t<b></textarea >kept`,
  ];
  for (const html of cases) {
    const capped = capNesting(html, 16);
    assert.equal(parseFragment(capped).textContent, 'kept', html);
  }
  // an unclosed raw text runs to the end of the input
  assert.equal(parseFragment(capNesting(`${deep}kept<script>alert(1)`, 16)).textContent, 'kept');
});

test('twenty thousand nested pairs clean to their words within the walk', () => {
  const n = 20000;
  const html = `${'<b><i>'.repeat(n)}deep words${'</i></b>'.repeat(n)} after`;
  const cleaned = cleanRichText(html);
  assert.match(cleaned, /deep words<\/em><\/strong>.* after$/);
  assert.equal(cleanRichText(cleaned), cleaned);
  assert.equal(capNesting(42), 42, 'anything but a string is left to the caller');
});
