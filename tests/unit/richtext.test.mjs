import test from 'node:test';
import assert from 'node:assert/strict';
import { parseFragment } from '../support/dom.mjs';
import { cleanRichText, headingDisplayForm, panelDisplayForm, hasVisibleText } from '../../page/model/richtext.js';
import { safeHrefOrPage } from '../../page/model/links.js';
import { XSS_VECTORS, randomHtml, seededRandom } from '../fixtures/richtext/corpus.mjs';

const INLINE = new Set(['STRONG', 'EM', 'BR', 'A', 'SPAN']);
const SPAN_STYLE = /^(?:color:#[0-9a-f]{6}(?:[0-9a-f]{2})?(?:;font-weight:normal)?|font-weight:normal)$/;

// Fails unless `html` is in the stored subset and cleaning it again changes nothing.
function assertStoredSubset(html, source) {
  const where = `${JSON.stringify(source).slice(0, 300)} => ${JSON.stringify(html).slice(0, 300)}`;
  const checkInline = (node, inLink) => {
    for (const child of node.childNodes) {
      if (child.nodeType === 3) continue;
      assert.equal(child.nodeType, 1, `only elements and text: ${where}`);
      assert.ok(INLINE.has(child.tagName), `inline tag ${child.tagName}: ${where}`);
      const attrs = [...child.attributes].map((a) => a.name);
      if (child.tagName === 'A') {
        assert.ok(!inLink, `no link inside a link: ${where}`);
        const href = child.getAttribute('href');
        assert.equal(safeHrefOrPage(href), href, `href ${href}: ${where}`);
        assert.doesNotMatch(href, /^\s*(javascript|data|vbscript):/i, where);
        for (const a of attrs) assert.ok(['href', 'data-color', 'data-line', 'data-weight', 'style'].includes(a), `a@${a}: ${where}`);
        const colour = child.getAttribute('data-color');
        if (colour !== null) assert.match(colour, /^#[0-9a-f]{6}$/, where);
        const line = child.getAttribute('data-line');
        if (line !== null) assert.ok(['always', 'hover', 'hoveroff', 'never'].includes(line), where);
        const weight = child.getAttribute('data-weight');
        if (weight !== null) assert.equal(weight, 'bold', where);
        const mirror = [colour && `color:${colour}`, weight && 'font-weight:bold'].filter(Boolean).join(';');
        assert.equal(child.getAttribute('style'), mirror || null, `link style mirrors its look: ${where}`);
      } else if (child.tagName === 'SPAN') {
        assert.deepEqual(attrs, ['style'], where);
        assert.match(child.getAttribute('style'), SPAN_STYLE, where);
      } else {
        assert.deepEqual(attrs, [], `${child.tagName} carries no attributes: ${where}`);
      }
      if (child.tagName !== 'BR') assert.ok(child.childNodes.length > 0, `no empty ${child.tagName}: ${where}`);
      checkInline(child, inLink || child.tagName === 'A');
    }
  };
  const root = parseFragment(html);
  for (const node of root.childNodes) {
    if (node.nodeType === 1 && (node.tagName === 'UL' || node.tagName === 'OL')) {
      assert.deepEqual([...node.attributes], [], where);
      assert.ok(node.childNodes.length > 0, where);
      for (const item of node.childNodes) {
        assert.equal(item.tagName, 'LI', `lists hold items only: ${where}`);
        assert.deepEqual([...item.attributes], [], where);
        assert.ok(hasVisibleText(item.innerHTML), `list items have words: ${where}`);
        assert.doesNotMatch(item.innerHTML, /<br>$/, where);
        checkInline(item, false);
      }
    } else {
      checkInline({ childNodes: [node] }, false);
    }
  }
  assert.equal(cleanRichText(html), html, `cleaning again changes nothing: ${where}`);
}

test('the cleaner stores markup in the subset', () => {
  const cases = [
    ['<p>One</p><p>Two</p>', 'One<br>Two'],
    ['<div><b>A</b></div>', '<strong>A</strong>'],
    ['<span style="color:rgb(255,0,0)">red</span>', '<span style="color:#ff0000">red</span>'],
    ['<font color="#f00">red</font>', '<span style="color:#ff0000">red</span>'],
    ['<font color="#f00" style="color:#00f">blue</font>', '<span style="color:#0000ff">blue</span>'],
    ['<font color="nonsense">x</font>', 'x'],
    ['<u>x</u>', 'x'],
    ['<h1>Title</h1><table><tr><td>cell</td></tr></table>', 'Titlecell'],
    ['<script>alert(1)</script>', ''],
    ['<style>p{color:red}</style>words', 'words'],
    ['a<noscript>n</noscript><template>t</template><iframe>i</iframe><object>o</object>b', 'ab'],
    ['<a href="ftp://x">words</a>', 'words'],
    ['<a href="javascript:alert(1)">words</a>', 'words'],
    ['<ul><li>a<ul><li>b</li><li>c</li></ul></li></ul>', '<ul><li>a<br>b<br>c</li></ul>'],
    ['<ol><li>one</li><li>two</li></ol>', '<ol><li>one</li><li>two</li></ol>'],
    ['Intro<ul><li>a</li></ul>Outro', 'Intro<ul><li>a</li></ul>Outro'],
    ['<ul>stray<li>a<br><br></li><li> <br></li><li><b></b></li> </ul>', '<ul><li>stray</li><li>a</li></ul>'],
    ['<ul><li> </li></ul>after', 'after'],
    ['x<br>y', 'x<br>y'],
    ['<b></b><i> </i><em></em>', '<em> </em>'],
    ['<i>it</i> <em>em</em> <strong>st</strong>', '<em>it</em> <em>em</em> <strong>st</strong>'],
    ['<span style="font-weight:bold">b</span>', '<strong>b</strong>'],
    ['<span style="font-weight:700;color:#ABC">b</span>', '<span style="color:#aabbcc"><strong>b</strong></span>'],
    ['<span style="font-weight:400">n</span>', '<span style="font-weight:normal">n</span>'],
    ['<span style="font-weight:lighter;color:rgba(0,0,0,0.5)">n</span>', '<span style="color:#00000080;font-weight:normal">n</span>'],
    ['<span style="font-weight:bolder">b</span><span style="font-weight:600">c</span>', '<strong>b</strong><strong>c</strong>'],
    ['<span style="color:transparent;font-weight:inherit">x</span>', 'x'],
    ['<span style="color:#11223300">x</span><span style="color:#112233ff">y</span>', 'x<span style="color:#112233">y</span>'],
    ['<b style="color:#f00">x</b>', '<strong><span style="color:#ff0000">x</span></strong>'],
    ['<span style="color:#f00"></span>', ''],
    ['a &amp; b &lt;c&gt; "q" \'s\'', 'a &amp; b &lt;c&gt; &quot;q&quot; &#39;s&#39;'],
    ['<!-- note -->kept', 'kept'],
    ['<div>a</div>b<div>c</div>', 'ab<br>c'],
    ['<p></p><p>x</p>', 'x'],
    ['<a href="https://example.com/?a=1&amp;b=2">go</a>', '<a href="https://example.com/?a=1&amp;b=2">go</a>'],
    ['<a href="  page:home ">home</a>', '<a href="page:home">home</a>'],
    ['<a href="page:my page">x</a>', 'x'],
    ['<a href="about.html#team">t</a>', '<a href="about.html#team">t</a>'],
    ['<a href="#x"></a>', ''],
    ['<a href="#x" style="color:#f00" target="_blank" onclick="x()">w</a>', '<a href="#x"><span style="color:#ff0000">w</span></a>'],
    [
      '<a href="page:home" data-color="#F00" data-line="hover" data-weight="bold" style="color:#f00;font-weight:bold">L</a>',
      '<a href="page:home" data-color="#ff0000" data-line="hover" data-weight="bold" style="color:#ff0000;font-weight:bold">L</a>',
    ],
    ['<a href="#a" data-line="sometimes" data-weight="heavy" data-color="red">L</a>', '<a href="#a">L</a>'],
    ['<a href="#a" data-color="rgba(0,0,255,0.5)">L</a>', '<a href="#a" data-color="#0000ff" style="color:#0000ff">L</a>'],
    ['<a href="#a" data-line="never">L</a>', '<a href="#a" data-line="never">L</a>'],
    // a link that fails keeps its look as a span
    ['<a href="evil:x" data-color="#f00" style="color:#f00">L</a>', '<span style="color:#ff0000">L</span>'],
    // the parser lets a link sit inside a link through a table cell: only the outer one stays
    ['<a href="#1"><table><tr><td><a href="#2">x</a></td></tr></table></a>', '<a href="#1">x</a>'],
    // formatting around a list reaches its items
    ['<b>X<ul><li>a</li></ul>Y</b>', '<strong>X</strong><ul><li><strong>a</strong></li></ul><strong>Y</strong>'],
    ['<div>before</div><div><ul><li>a</li></ul></div>', 'before<br><ul><li>a</li></ul>'],
    ['text<div>more<ul><li>a</li></ul></div>', 'text<br>more<ul><li>a</li></ul>'],
    ['<a href="#s"><ul><li>one</li></ul></a>', '<ul><li><a href="#s">one</a></li></ul>'],
    ['<svg><a href="#x">svg link</a><script>alert(1)</script></svg>', 'svg link'],
    ['<math><mi>x</mi></math>', 'x'],
  ];
  for (const [input, want] of cases) {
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
  assert.equal(cleanRichText(`${'<div>'.repeat(900)}<ul><li>item</li></ul>`), 'item', 'past the walk only words are kept');
  const wide = '<i>w</i>'.repeat(20000);
  assert.equal(cleanRichText(wide), '<em>w</em>'.repeat(20000));
  const wideList = `<ul>${'<li>i</li>'.repeat(20000)}</ul>`;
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
  for (let i = 0; i < 3000; i++) {
    const html = randomHtml(rnd);
    let cleaned;
    assert.doesNotThrow(() => { cleaned = cleanRichText(html); }, html);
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
