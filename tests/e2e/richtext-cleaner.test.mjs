// The rich-text cleaner in real Chromium, with the browser's own HTML parser
// and style parser: the same cases as in node, the attack vectors and random
// markup, and nothing in the markup may run or load while it is cleaned or
// when the cleaned markup is shown.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from '../support/browser.mjs';

test('the cleaner keeps only the stored subset in Chromium', async () => {
  const b = await openBrowser({ width: 800, height: 600 });
  try {
    const requests = [];
    b.page.on('request', (r) => requests.push(r.url()));
    await b.page.goto(`${b.address}/tests/fixtures/richtext/cleaner.html`);
    const result = await b.page.evaluate(async () => {
      const { cleanRichText } = await import('/page/model/richtext.js');
      const { safeHrefOrPage } = await import('/page/model/links.js');
      const corpus = await import('/tests/fixtures/richtext/corpus.mjs');
      const { subsetProblems } = await import('/tests/fixtures/richtext/subset.mjs');
      const check = (html) => {
        const div = document.createElement('div');
        div.innerHTML = html;
        const problems = subsetProblems(div, safeHrefOrPage);
        if (cleanRichText(html) !== html) problems.push('cleaning again changes it');
        return problems;
      };
      const wrongCases = [];
      for (const [input, want] of corpus.CLEANING_CASES) {
        const got = cleanRichText(input);
        if (got !== want) wrongCases.push({ input, want, got });
      }
      const failures = [];
      const shown = document.getElementById('shown');
      const inputs = [...corpus.XSS_VECTORS];
      const rnd = corpus.seededRandom(2027);
      for (let i = 0; i < 2000; i++) inputs.push(corpus.randomHtml(rnd));
      for (const input of inputs) {
        const cleaned = cleanRichText(input);
        const problems = check(cleaned);
        if (problems.length) failures.push({ input, cleaned, problems });
        // Shown on a live page, as the canvas shows it.
        shown.innerHTML = cleaned;
      }
      const styles = [
        ['<span style="color:#ff000080">a</span>', '<span style="color:#ff000080">a</span>'],
        ['<span style="color:hsl(0, 100%, 50%)">a</span>', '<span style="color:#ff0000">a</span>'],
        ['<span style="color:red">a</span>', 'a'],
        ['<span style="color: RGB(0 0 255 / 50%) !important">a</span>', '<span style="color:#0000ff80">a</span>'],
        ['<span style="font-weight: 700">a</span>', '<strong>a</strong>'],
      ]
        .filter(([input, want]) => cleanRichText(input) !== want)
        .map(([input]) => [input, cleanRichText(input)]);
      const deep = cleanRichText(`${'<b><i>'.repeat(20000)}deep${'</i></b>'.repeat(20000)}`);
      await new Promise((resolve) => setTimeout(resolve, 500));
      return {
        wrongCases,
        failures,
        styles,
        ran: window.ran,
        deepHasWords: deep.includes('deep'),
        deepProblems: check(deep),
      };
    });
    assert.deepEqual(result.wrongCases, []);
    assert.deepEqual(result.failures, []);
    assert.deepEqual(result.styles, []);
    assert.deepEqual(result.ran, [], 'nothing in the markup ran');
    assert.equal(result.deepHasWords, true);
    assert.deepEqual(result.deepProblems, []);
    const foreign = requests.filter((url) => !url.startsWith(b.address));
    assert.deepEqual(foreign, [], 'nothing in the markup was fetched');
    const loaded = requests.map((url) => new URL(url).pathname);
    assert.ok(
      loaded.every((p) => /\.(html|js|mjs)$/.test(p)),
      `only the page and its modules load: ${loaded.join(' ')}`,
    );
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
  }
});
