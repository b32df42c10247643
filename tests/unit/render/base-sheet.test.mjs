import { test } from 'node:test';
import assert from 'node:assert/strict';
import { BASE_SHEET } from '../../../page/render/base-sheet.js';

// The sheet as a list of {media, selector, declarations}, in order.
function rulesOf(css) {
  const rules = [];
  let media = '';
  let at = 0;
  while (at < css.length) {
    if (css[at] === '}') {
      assert.notEqual(media, '', `stray } at ${at}`);
      media = '';
      at++;
      continue;
    }
    const open = css.indexOf('{', at);
    const head = css.slice(at, open);
    if (head.startsWith('@media')) {
      assert.equal(media, '', 'no nested at-rules');
      media = head;
      at = open + 1;
      continue;
    }
    const close = css.indexOf('}', open);
    rules.push({ media, selector: head, declarations: css.slice(open + 1, close) });
    at = close + 1;
  }
  assert.equal(media, '', 'every block is closed');
  return rules;
}

test('the base sheet is one line without optional blanks, its at-rules in one block each', () => {
  assert.doesNotMatch(BASE_SHEET, /[\n\r\t]/);
  assert.equal(BASE_SHEET, BASE_SHEET.trim());
  assert.doesNotMatch(BASE_SHEET, /\{ | \}|; |: (?![^;{}]*\))/);
  const rules = rulesOf(BASE_SHEET);
  const inMedia = (condition) => rules.filter((r) => r.media === condition).map((r) => r.selector);
  assert.deepEqual(inMedia('@media (prefers-reduced-motion:reduce)'), [
    '.qm-btn',
    '.qm-btn:active,.qm-btn:hover',
    '.qm-btn.style-link::after',
    '.qm-btn.style-link:hover::after',
  ]);
  assert.deepEqual(inMedia('@media (prefers-reduced-motion:no-preference)'), ['html:has(>body>.qm-site)']);
  // Consecutive rules of one at-rule share one block.
  assert.equal((BASE_SHEET.match(/@media/g) || []).length, 5);
});

test('each phone rule comes after the rules it overrides', () => {
  const rules = rulesOf(BASE_SHEET);
  const phone = rules.filter((r) => r.media === '@media (max-width:600px)');
  assert.ok(phone.length > 0);
  for (const rule of phone) {
    const at = rules.indexOf(rule);
    const later = rules.findIndex((r, i) => i > at && r.media === '' && r.selector === rule.selector);
    assert.equal(later, -1, `${rule.selector} is overridden by a later rule for every width`);
  }
});

test("rules that carry the site's look", () => {
  const rules = rulesOf(BASE_SHEET);
  const cases = [
    ['', 'body,html', 'margin:0;padding:0'],
    ['', '.qm-site', 'font-family:Georgia,"Times New Roman",serif;color:#2b2924;line-height:1.5;--qm-content-w:70rem'],
    ['', '.qm-section', 'padding:4rem 1.5rem'],
    ['', '.qm-el-text.variant-heading', 'font-size:clamp(1.375rem, 5vw, 3rem);font-weight:700;line-height:1.15'],
    ['', '.qm-btn.style-primary', 'background:var(--qm-button,var(--qm-accent,#2b6a4f));color:var(--qm-btn-ink,#fff)'],
    [
      '',
      '.qm-btn',
      'text-align:center;transition:background-color .15s ease,color .15s ease,box-shadow .15s ease,transform .1s ease',
    ],
    [
      '',
      '.qm-btn.style-link::after',
      'content:"\\2192";display:inline-block;margin-left:.45em;transition:transform .15s ease',
    ],
    [
      '',
      '.qm-nav',
      'display:flex;align-items:center;justify-content:space-between;gap:1rem;padding:.9rem max(1.5rem,calc((100% - var(--qm-content-w,70rem))/ 2));background:#fff;border-bottom:1px solid rgba(0,0,0,.09)',
    ],
    ['@media (max-width:600px)', '.qm-nav.has-menu-btn .qm-menu-mark.open:target~.qm-menu-open', 'display:none'],
    ['@media (max-width:600px)', '.qm-row>*', 'grid-column:span 12!important'],
    ['@media (max-width:600px)', '.qm-el-spacer.h-large', 'height:2rem'],
  ];
  for (const [media, selector, declarations] of cases) {
    assert.ok(
      rules.some((r) => r.media === media && r.selector === selector && r.declarations === declarations),
      `${media} ${selector}{${declarations}}`,
    );
  }
});
