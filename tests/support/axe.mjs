// axe-core in a Playwright page: the whole audit of the editor's own
// controls, or one rule on an exported page.
import { createRequire } from 'node:module';

export const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

async function loadAxe(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ path: axePath });
}

// The violations axe finds in the part of the page `selector` names.
export async function axeViolations(page, selector = 'body', options = {}) {
  await loadAxe(page);
  return page.evaluate(
    async ({ selector, options }) => {
      const result = await window.axe.run(document.querySelector(selector), options);
      return result.violations.map((v) => ({
        id: v.id,
        impact: v.impact,
        help: v.help,
        nodes: v.nodes.map((n) => ({ target: n.target.join(' '), html: n.html, summary: n.failureSummary })),
      }));
    },
    { selector, options },
  );
}

// Only the serious and critical ones, which the editor must never have.
export async function seriousViolations(page, selector = 'body') {
  const violations = await axeViolations(page, selector);
  return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
}
