// The readability check against an outside judge: axe-core's colour-contrast
// rule on the exported pages, in a plain Chromium at the same widths. On
// solid colours both must find the same texts, but for the one kind of text
// where their rules for large text differ (see `DIFFERENT_RULES`).
import '../support/dom.mjs';
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openBrowser, repoRoot } from '../support/browser.mjs';
import { axeResults, axeViolations } from '../support/axe.mjs';
import { exportFileSet, exportPageNames } from '../../page/export/fileset.js';
import { sitePages } from '../../page/model/page-data.js';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';
import { WIDTHS } from '../../page/checks/readability.js';
import { borderlineProject, edgeCaseProject, SMALL_PRINT_PAGE } from '../fixtures/checks/readability.mjs';

const OUT = path.join(repoRoot, 'test-output', 'readability-judge');

// Where the two disagree by design, by the words of the text: body text of
// the largest size (26.4 px) is large text to axe (from 24 px on) and so held
// to 3, while the check holds all body text to 4.5.
const DIFFERENT_RULES = { checkOnly: ['Large words at 3.5'], axeOnly: [] };

let b;
before(async () => {
  b = await openBrowser();
});
after(async () => {
  await b?.close();
});

// Writes the exported site of `project` under `name`; pages named in
// `rootSizes` get that root font size (a visitor's smaller default size).
async function writeSite(name, project, rootSizes = {}) {
  const dir = path.join(OUT, name);
  fs.rmSync(dir, { recursive: true, force: true });
  const names = exportPageNames(project);
  const byPage = new Map(sitePages(project).map((page, i) => [names[i], page.id]));
  for (const { name: file, data } of await exportFileSet(project, false)) {
    const size = rootSizes[byPage.get(file)];
    const content = size ? data.replace('</head>', `<style>html{font-size:${size}}</style>\n</head>`) : data;
    fs.mkdirSync(path.dirname(path.join(dir, file)), { recursive: true });
    fs.writeFileSync(path.join(dir, file), content);
  }
  return { url: `${b.address}/test-output/readability-judge/${name}/`, files: Object.fromEntries(byPage) };
}

// The texts axe finds too faint, as `{key, words}` with the key the check
// uses (section id, ":", place among the section's texts and buttons).
async function axeFindings(site) {
  const found = new Map();
  for (const width of WIDTHS) {
    await b.page.setViewportSize({ width, height: 900 });
    for (const file of Object.keys(site.files)) {
      await b.page.goto(site.url + file);
      await b.page.evaluate(() => document.fonts.ready);
      const violations = await axeViolations(b.page, 'body', { runOnly: ['color-contrast'] });
      const targets = violations.flatMap((v) => v.nodes.map((n) => n.target));
      const keys = await b.page.evaluate(textsOf, targets);
      for (const k of keys) found.set(k.key, k.words);
    }
  }
  return found;
}

// The text elements and buttons axe's `targets` lie in, as `{key, words}`;
// runs in the page.
function textsOf(targets) {
  const out = [];
  for (const target of targets) {
    const text = document.querySelector(target)?.closest('.qm-el-text, .qm-btn');
    const section = text?.closest('.qm-section');
    if (!section) continue;
    const position = [...section.querySelectorAll('.qm-el-text, .qm-btn')].indexOf(text);
    out.push({ key: `${section.id}:${position}`, words: text.textContent.trim() });
  }
  return out;
}

// The texts the readability check finds on colours, measuring the same files.
async function checkFindings(site, project) {
  await b.page.goto(`${site.url}index.html`);
  const found = await b.page.evaluate(
    async ({ project, files }) => {
      const { readabilityFindings } = await import('/page/checks/readability.js');
      const fileOf = new Map(Object.entries(files).map(([file, id]) => [id, file]));
      const documentFor = async (page) => (await fetch(fileOf.get(page.id))).text();
      const result = await readabilityFindings(project, { documentFor });
      return result.contrast.map((f) => ({ key: f.key, words: f.words.trim(), onPhoto: f.onPhoto }));
    },
    { project, files: site.files },
  );
  return new Map(found.filter((f) => !f.onPhoto).map((f) => [f.key, f.words]));
}

function difference(a, b) {
  return [...a].filter(([key]) => !b.has(key)).map(([, words]) => words);
}

async function compare(name, project, rootSizes) {
  const site = await writeSite(name, project, rootSizes);
  const judge = await axeFindings(site);
  const check = await checkFindings(site, project);
  return { judge, check, checkOnly: difference(check, judge), axeOnly: difference(judge, check) };
}

test('on the five templates the check and axe find the same texts', async (t) => {
  for (const template of TEMPLATES) {
    const { judge, checkOnly, axeOnly } = await compare(template.key, buildTemplateProject(template));
    t.diagnostic(`${template.key}: axe finds ${judge.size} texts`);
    assert.deepEqual({ checkOnly, axeOnly }, { checkOnly: [], axeOnly: [] }, template.key);
  }
});

test('on borderline colours they agree but where their rules for large text differ', async () => {
  const { judge, check, checkOnly, axeOnly } = await compare('borderline', borderlineProject(), {
    [SMALL_PRINT_PAGE]: '15.3333px',
  });
  assert.deepEqual({ checkOnly, axeOnly }, DIFFERENT_RULES);
  assert.deepEqual([...check.values()].sort(), [
    'Body at 4.4',
    'Button at 19 px',
    'Button at 23 px',
    'Heading at 2.9',
    'Large words at 3.5',
    'Words at 4.1 on cream',
  ]);
  assert.ok(judge.size > 0);
});

test('on photos axe gives up, and the check measures the pixels', async () => {
  const project = edgeCaseProject();
  const site = await writeSite('photos', project);
  await b.page.setViewportSize({ width: WIDTHS[0], height: 900 });
  await b.page.goto(`${site.url}index.html`);
  const { violations, incomplete } = await axeResults(b.page, 'body', { runOnly: ['color-contrast'] });
  const words = async (rules) =>
    (
      await b.page.evaluate(
        textsOf,
        rules.flatMap((v) => v.nodes.map((n) => n.target)),
      )
    ).map((t) => t.words);
  const undecided = await words(incomplete);
  assert.ok(undecided.includes('White words on a pale photo'), undecided.join(' / '));
  assert.ok(undecided.includes('White words on a dark photo'), undecided.join(' / '));
  assert.ok(!(await words(violations)).some((w) => w.includes('photo')));
  // The check measures the pages as the export dialog hands them over: the
  // same documents, with the photos at the editor's own addresses.
  const measured = await b.page.evaluate(async (project) => {
    const { readabilityFindings } = await import('/page/checks/readability.js');
    const { exportedPages } = await import('/page/export/dialog.js');
    const home = { ...project, site: { ...project.site, pages: [project.site.pages[0]] } };
    const pages = await exportedPages(home);
    try {
      const found = await readabilityFindings(home, { documentFor: pages.documentFor });
      return found.contrast.filter((f) => f.onPhoto).map((f) => [f.words, Math.round(f.ratio * 100) / 100]);
    } finally {
      pages.release();
    }
  }, project);
  assert.deepEqual(measured, [['White words on a pale photo', 3.36]]);
});
