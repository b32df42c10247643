import test from 'node:test';
import assert from 'node:assert/strict';
import { parseFragment } from '../../support/dom.mjs';
import { cleanRichText, headingDisplayForm, panelDisplayForm } from '../../../page/model/richtext.js';
import { safeHrefOrPage } from '../../../page/model/links.js';
import { CLEANING_CASES, XSS_VECTORS, randomHtml, seededRandom } from '../../fixtures/richtext/corpus.mjs';
import { subsetProblems } from '../../fixtures/richtext/subset.mjs';

// Fails unless `html` is in the stored subset and cleaning it again changes nothing.
function assertStoredSubset(html, source) {
  const where = `${JSON.stringify(source).slice(0, 300)} => ${JSON.stringify(html).slice(0, 300)}`;
  assert.deepEqual(subsetProblems(parseFragment(html), safeHrefOrPage), [], where);
  assert.equal(cleanRichText(html), html, `cleaning again changes nothing: ${where}`);
}

test('the cleaner stores markup in the subset', () => {
  for (const [input, want] of CLEANING_CASES) {
    const got = cleanRichText(input);
    assert.equal(got, want, input);
    assertStoredSubset(got, input);
  }
});

test('the cleaner accepts any value and any size', () => {
  for (const v of [null, undefined, 42, {}, [], '']) assert.equal(cleanRichText(v), '');
  // deeper than the cleaner walks; browsers' parsers flatten far deeper nesting
  const deep = `${'<b><i><span>'.repeat(300)}deep words${'</span></i></b>'.repeat(300)}`;
  const cleaned = cleanRichText(deep);
  assert.match(cleaned, /deep words/);
  assertStoredSubset(cleaned, 'deeply nested');
  assert.equal(cleanRichText(`${'<div>'.repeat(150)}<ul><li>item</li></ul>`), '<ul><li>item</li></ul>');
  assert.equal(
    cleanRichText(`${'<div>'.repeat(900)}<ul><li>item</li></ul>`),
    'item',
    'past the walk only words are kept',
  );
  const wide = '<i>w</i>'.repeat(3000);
  assert.equal(cleanRichText(wide), '<em>w</em>'.repeat(3000));
  const wideList = `<ul>${'<li>i</li>'.repeat(3000)}</ul>`;
  assert.equal(cleanRichText(wideList), wideList);
});

test('well-known cross-site scripting vectors come out harmless and stable', () => {
  for (const vector of XSS_VECTORS) {
    const cleaned = cleanRichText(vector);
    assertStoredSubset(cleaned, vector);
    assert.doesNotMatch(cleaned, /<(?!\/?(?:strong|em|br|a|span|ul|ol|li)[ >])/i, vector);
    assert.doesNotMatch(cleaned, /\son\w+\s*=|href="\s*(?:javascript|data|vbscript)/i, vector);
  }
});

test('a generated corpus of random markup always cleans into the subset', () => {
  const rnd = seededRandom(2027);
  for (let i = 0; i < 500; i++) {
    const html = randomHtml(rnd);
    let cleaned;
    assert.doesNotThrow(() => {
      cleaned = cleanRichText(html);
    }, html);
    assertStoredSubset(cleaned, html);
  }
});

test('headings show a stored list as lines and keep it stored', () => {
  const stored = cleanRichText('Intro<br><ul><li>one<br></li><li>two</li></ul>after');
  assert.equal(stored, 'Intro<br><ul><li>one</li><li>two</li></ul>after');
  assert.equal(headingDisplayForm(stored), 'Intro<br>one<br>two<br>after');
  assert.equal(headingDisplayForm('<ol><li><strong>a</strong></li></ol>'), '<strong>a</strong>');
  assert.equal(headingDisplayForm('no list<br>here'), 'no list<br>here');
  assert.equal(headingDisplayForm(null), '');
  const nested = '<ul><li>a<ul><li>b</li></ul></li></ul>';
  assert.equal(panelDisplayForm(nested, 'heading'), 'a<br>b');
  assert.equal(panelDisplayForm(nested, 'subheading'), 'a<br>b');
  assert.equal(panelDisplayForm(nested, 'body'), '<ul><li>a<br>b</li></ul>', 'body text shows the list again');
  assert.equal(panelDisplayForm('<p>x</p><script>y</script>', 'heading'), 'x');
});
