// Lighthouse mobile performance of every template exported with its name and
// description filled in: the score, first and largest contentful paint,
// total blocking time and layout shift, with the size of the style sheet as
// written and as sent compressed (gzip).
// Run: node bench/lighthouse/lighthouse.bench.mjs [template key...]
// (all templates when none is named; ROUNDS=n sets the runs per template)
import '../../tests/support/dom.mjs';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';
import { exportFileSet } from '../../page/export/fileset.js';
import { runLighthouse, startLighthouseBrowser, writeFileSet } from '../../tests/support/lighthouse.mjs';

const ROUNDS = Number(process.env.ROUNDS || 3);
const named = process.argv.slice(2);
const templates = named.length ? TEMPLATES.filter((t) => named.includes(t.key)) : TEMPLATES;

function templateProject(template) {
  const project = buildTemplateProject(template);
  project.site.settings.siteName = 'Café Luna';
  project.site.settings.description = 'Fresh coffee and cake in the heart of town, baked every morning.';
  return project;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'lighthouse-bench-'));
const browser = await startLighthouseBrowser();
try {
  const load = () =>
    os
      .loadavg()
      .map((n) => n.toFixed(2))
      .join(' ');
  console.log(
    `Lighthouse mobile, median of ${ROUNDS} runs per template; load average ${load()} on ${os.cpus().length} cores`,
  );
  console.log('template   score   FCP ms   LCP ms   TBT ms   CLS      style.css KB   gzip KB');
  for (const template of templates) {
    const entries = await exportFileSet(templateProject(template), true);
    const dir = path.join(root, template.key);
    writeFileSet(dir, entries);
    const runs = [];
    for (let i = 0; i < ROUNDS; i++) {
      const lhr = await runLighthouse(browser.port, dir, 'index.html', ['performance']);
      runs.push({
        score: lhr.categories.performance.score * 100,
        fcp: lhr.audits['first-contentful-paint'].numericValue,
        lcp: lhr.audits['largest-contentful-paint'].numericValue,
        tbt: lhr.audits['total-blocking-time'].numericValue,
        cls: lhr.audits['cumulative-layout-shift'].numericValue,
      });
    }
    const sheet = entries.find((e) => e.name === 'style.css').data;
    const css = sheet.length / 1024;
    const gzip = zlib.gzipSync(sheet).length / 1024;
    const pick = (key) => median(runs.map((r) => r[key]));
    console.log(
      `${template.key.padEnd(10)} ${String(Math.round(pick('score'))).padStart(5)} ${pick('fcp').toFixed(0).padStart(8)} ` +
        `${pick('lcp').toFixed(0).padStart(8)} ${pick('tbt').toFixed(0).padStart(8)}   ${pick('cls').toFixed(4)}   ${css.toFixed(1).padStart(12)}   ${gzip.toFixed(1).padStart(7)}`,
    );
  }
  console.log(`load average at the end ${load()}`);
} finally {
  await browser.close();
  fs.rmSync(root, { recursive: true, force: true });
}
