// Checks benchmark: the checks before export and the readability check on a
// 20-page site with photos (a photo behind the words of every page's top
// section, photos in its rows), in Chromium on the editor page. Prints the
// time of each, the longest stretch the page's main thread was blocked while
// the readability check ran, and, as the anchor, axe-core's colour-contrast
// rule run on the same exported pages at the same two widths.
//
//   node bench/checks/checks.bench.mjs [rounds]
import '../../tests/support/dom.mjs';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openBrowser, addTopInitScript, repoRoot } from '../../tests/support/browser.mjs';
import { axePath } from '../../tests/support/axe.mjs';
import { blankProject } from '../../page/model/factories.js';
import { exportFileSet, exportPageNames } from '../../page/export/fileset.js';
import { WIDTHS } from '../../page/checks/readability.js';

const PAGES = 20;
const PHOTOS = 12;
const rounds = Number(process.argv[2] || 3);
const OUT = path.join(repoRoot, 'test-output', 'bench-checks');

// Photo-like JPEGs of 1600 by 1067 pixels: soft colour fields with grain,
// encoded as picture intake stores a background photo (at most 220 KiB).
async function makePhotos(page) {
  return page.evaluate((count) => {
    const out = [];
    for (let i = 0; i < count; i++) {
      const canvas = document.createElement('canvas');
      canvas.width = 1600;
      canvas.height = 1067;
      const context = canvas.getContext('2d');
      const gradient = context.createLinearGradient(0, 0, 1600, 1067);
      gradient.addColorStop(0, `hsl(${(i * 47) % 360} 60% ${30 + (i % 5) * 12}%)`);
      gradient.addColorStop(1, `hsl(${(i * 47 + 120) % 360} 50% ${80 - (i % 4) * 15}%)`);
      context.fillStyle = gradient;
      context.fillRect(0, 0, 1600, 1067);
      const grain = context.getImageData(0, 0, 1600, 1067);
      let x = i + 1;
      for (let p = 0; p < grain.data.length; p += 4) {
        x = (x * 1103515245 + 12345) & 0x7fffffff;
        const d = (x % 13) - 6;
        grain.data[p] += d;
        grain.data[p + 1] += d;
        grain.data[p + 2] += d;
      }
      context.putImageData(grain, 0, 0);
      let quality = 0.85;
      let picture = canvas.toDataURL('image/jpeg', quality);
      while (picture.length * 0.75 > 225280 && quality > 0.4) {
        quality -= 0.05;
        picture = canvas.toDataURL('image/jpeg', quality);
      }
      out.push(picture);
    }
    return out;
  }, PHOTOS);
}

function benchProject(photos) {
  let n = 0;
  const id = (prefix) => `${prefix}-${++n}`;
  const text = (words, variant = 'body', color) => ({
    id: id('el'),
    type: 'text',
    colSpan: 12,
    props: { text: words, variant, align: 'left', ...(color ? { color } : {}) },
  });
  const image = (src) => ({ id: id('el'), type: 'image', colSpan: 4, props: { src, alt: 'A photo' } });
  const button = (words, link) => ({ id: id('el'), type: 'button', colSpan: 12, props: { text: words, link } });
  const row = (...elements) => ({ id: id('row'), elements });
  const project = blankProject();
  Object.assign(project.site.settings, { siteName: 'Café Luna', description: 'Coffee.', siteUrl: 'cafe-luna.example' });
  project.site.pages = Array.from({ length: PAGES }, (_, p) => ({
    id: p === 0 ? 'home' : `pg-${p}`,
    name: p === 0 ? 'Home' : `Page ${p}`,
    description: `Page ${p}.`,
    sections: [
      {
        id: id('sec'),
        sectionType: 'hero',
        padding: 'large',
        background: {
          type: 'image',
          image: photos[p % PHOTOS],
          value: '#1d1d1d',
          overlay: { color: 'dark', strength: p % 3 === 0 ? 10 : 45 },
        },
        textTone: 'light',
        rows: [
          row(text(`Welcome to page ${p} of our little café`, 'heading')),
          row(text('Fresh bread every morning, coffee roasted in town and cakes baked by hand.')),
          row(button('See the menu', '#gone')),
        ],
      },
      {
        id: id('sec'),
        sectionType: 'about',
        background: { type: 'color', value: '#ffffff' },
        rows: [
          row(text('Our story', 'subheading')),
          row(text('We opened in 1998 with one oven and three tables.', 'body', p % 2 ? '#888888' : '')),
          row(image(photos[(p + 1) % PHOTOS]), image(photos[(p + 2) % PHOTOS]), image(photos[(p + 3) % PHOTOS])),
        ],
      },
      {
        id: id('sec'),
        sectionType: 'contact',
        background: { type: 'color', value: '#f5f0e8' },
        rows: [row(text('Find us', 'subheading')), row(text('12 Market Square, open every day from 8 to 6.'))],
      },
    ],
  }));
  return project;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

// Installed in every page: `watchMainThread()` starts watching the page's
// main thread and answers a function that stops and reports the longest gap
// between two turns of a task asking for the next turn at once (how long the
// page could not answer a click), and the long tasks the browser saw.
function installWatch() {
  window.watchMainThread = () => {
    let last = performance.now();
    let longestGap = 0;
    let beating = true;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      const now = performance.now();
      longestGap = Math.max(longestGap, now - last);
      last = now;
      if (beating) setTimeout(() => channel.port2.postMessage(null), 0);
    };
    const longTasks = [];
    const observer = new PerformanceObserver((list) => longTasks.push(...list.getEntries().map((e) => e.duration)));
    observer.observe({ type: 'longtask' });
    channel.port2.postMessage(null);
    return async () => {
      beating = false;
      await new Promise((resolve) => setTimeout(resolve, 100));
      observer.disconnect();
      return { longestGap, longTasks: longTasks.length, longestTask: Math.max(0, ...longTasks) };
    };
  };
}

const b = await openBrowser();
try {
  await addTopInitScript(b.context, installWatch);
  await b.page.goto(`${b.address}/page/index.html`);
  await b.page.waitForFunction(() => document.documentElement.dataset.startup === 'done');
  const photos = await makePhotos(b.page);
  const project = benchProject(photos);
  const projectMB = JSON.stringify(project).length / 1e6;

  // What the machine alone does to the page: watching a page that does nothing.
  const idle = await b.page.evaluate(async () => {
    const watch = window.watchMainThread();
    await new Promise((resolve) => setTimeout(resolve, 3000));
    return watch();
  });

  const checks = [];
  const readability = [];
  for (let round = 0; round < rounds; round++) {
    const result = await b.page.evaluate(async (project) => {
      const { exportChecks } = await import('/page/checks/export-checks.js');
      const { readabilityFindings } = await import('/page/checks/readability.js');
      const { exportedPages } = await import('/page/export/dialog.js');
      const started = performance.now();
      const findings = exportChecks(project);
      const checksMs = performance.now() - started;

      const watch = window.watchMainThread();
      const pages = await exportedPages(project);
      const begun = performance.now();
      const found = await readabilityFindings(project, { documentFor: pages.documentFor });
      const readabilityMs = performance.now() - begun;
      pages.release();
      return {
        checksMs,
        findings: findings.length,
        readabilityMs,
        contrast: found.contrast.length,
        onPhoto: found.contrast.filter((f) => f.onPhoto).length,
        ...(await watch()),
      };
    }, project);
    checks.push(result.checksMs);
    readability.push(result);
  }

  // The anchor: axe-core's colour-contrast rule on the exported pages.
  fs.rmSync(OUT, { recursive: true, force: true });
  for (const { name, data } of await exportFileSet(project, false)) {
    fs.mkdirSync(path.dirname(path.join(OUT, name)), { recursive: true });
    fs.writeFileSync(path.join(OUT, name), typeof data === 'string' ? data : Buffer.from(data));
  }
  const files = exportPageNames(project);
  const axeRuns = [];
  for (let round = 0; round < rounds; round++) {
    let ruleMs = 0;
    let found = 0;
    let longestGap = 0;
    const started = Date.now();
    for (const width of WIDTHS) {
      await b.page.setViewportSize({ width, height: 900 });
      for (const file of files) {
        await b.page.goto(`${b.address}/test-output/bench-checks/${file}`);
        await b.page.addScriptTag({ path: axePath });
        const run = await b.page.evaluate(async () => {
          await document.fonts.ready;
          const watch = window.watchMainThread();
          const begun = performance.now();
          const result = await window.axe.run(document, { runOnly: ['color-contrast'] });
          const ms = performance.now() - begun;
          return {
            ms,
            ...(await watch()),
            violations: result.violations.reduce((n, v) => n + v.nodes.length, 0),
            incomplete: result.incomplete.reduce((n, v) => n + v.nodes.length, 0),
          };
        });
        ruleMs += run.ms;
        found += run.violations;
        longestGap = Math.max(longestGap, run.longestGap);
        if (round === 0 && width === WIDTHS[0] && file === files[0]) axeRuns.incompleteOnHome = run.incomplete;
      }
    }
    axeRuns.push({ ruleMs, totalMs: Date.now() - started, found, longestGap });
  }

  const r = median(readability.map((x) => x.readabilityMs));
  const axeRule = median(axeRuns.map((x) => x.ruleMs));
  const axeTotal = median(axeRuns.map((x) => x.totalMs));
  const last = readability[readability.length - 1];
  console.log(
    `Site: ${PAGES} pages, ${PHOTOS} distinct JPEG photos, project ${projectMB.toFixed(1)} MB; ${rounds} rounds, medians`,
  );
  console.log(`Checks before export:      ${ms(median(checks))} (${last.findings} findings)`);
  console.log(
    `Readability check:         ${ms(r)} for ${PAGES * WIDTHS.length} renders, ${ms(r / (PAGES * WIDTHS.length))} each ` +
      `(${last.contrast} texts found, ${last.onPhoto} on photos)`,
  );
  const checkBlock = median(readability.map((x) => x.longestGap));
  const axeBlock = median(axeRuns.map((x) => x.longestGap));
  console.log(
    `Main thread while it ran:  longest block ${ms(checkBlock)}, ` +
      `long tasks (50 ms or more) ${median(readability.map((x) => x.longTasks))}, ` +
      `longest ${ms(median(readability.map((x) => x.longestTask)))}`,
  );
  console.log(`Main thread of an idle page on this machine: longest block ${ms(idle.longestGap)}`);
  console.log(
    `axe-core color-contrast:   ${ms(axeRule)} in the rule, ${ms(axeTotal)} with loading the ${PAGES * WIDTHS.length} pages ` +
      `(${axeRuns[0].found} texts found; on the home page ${axeRuns.incompleteOnHome} texts it could not judge)`,
  );
  console.log(`Main thread while axe ran: longest block ${ms(axeBlock)}`);
  console.log(
    `Ratios, readability check / axe: time ${(r / axeRule).toFixed(2)} (rule only), ${(r / axeTotal).toFixed(2)} (with loading); ` +
      `longest block ${(checkBlock / axeBlock).toFixed(2)}`,
  );
  console.log(`Load average while measuring: ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
} finally {
  await b.close();
}
