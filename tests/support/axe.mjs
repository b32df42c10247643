// axe-core in a Playwright page: the whole audit of the editor's own
// controls, or one rule on an exported page.
import { createRequire } from 'node:module';

export const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

async function loadAxe(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ path: axePath });
}

// What axe finds in the part of the page `selector` names: `{violations,
// incomplete}` (incomplete: what it could not decide), each a list of rules
// with the nodes they name.
export async function axeResults(page, selector = 'body', options = {}) {
  await loadAxe(page);
  return page.evaluate(
    async ({ selector, options }) => {
      const result = await window.axe.run(document.querySelector(selector), options);
      const rules = (list) =>
        list.map((v) => ({
          id: v.id,
          impact: v.impact,
          help: v.help,
          nodes: v.nodes.map((n) => ({ target: n.target.join(' '), html: n.html, summary: n.failureSummary })),
        }));
      return { violations: rules(result.violations), incomplete: rules(result.incomplete) };
    },
    { selector, options },
  );
}

export async function axeViolations(page, selector = 'body', options = {}) {
  return (await axeResults(page, selector, options)).violations;
}

// Only the serious and critical ones, which the editor must never have.
export async function seriousViolations(page, selector = 'body') {
  const violations = await axeViolations(page, selector);
  return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
}

// Fails on any serious or critical violation in the part of the page
// `selector` names, listing each rule and the first nodes it found; `label`
// names the state of the page in the message.
export async function assertNoSeriousAxeViolations(page, { selector = 'body', label = 'the page' } = {}) {
  const violations = await seriousViolations(page, selector);
  if (violations.length === 0) return;
  const lines = violations.map(
    (v) =>
      `${v.impact} ${v.id}: ${v.help} (${v.nodes
        .slice(0, 5)
        .map((n) => n.target)
        .join(', ')})`,
  );
  throw new Error(`axe found ${violations.length} serious or critical violation(s) in ${label}:\n${lines.join('\n')}`);
}
