// Preview benchmark: time from pressing Preview to the first frame the
// preview paints with the page in it, in Chromium, for a 10-section page and
// for a page of a 40-page site, with the time the editor spends building the
// preview's parts.
//
//   node bench/preview/preview.bench.mjs [runs]
//
// The paint is taken in the preview's own frame, set against the moment of
// the click on the same clock (both documents' time origin plus their own
// time): when the frame loads a new document for the page, its
// first-contentful-paint entry; when a kept document is given the page, the
// first animation frame after the page went in, as a task queued from it
// runs once that frame is painted. The first Preview after opening a project
// is shown apart: the frame may not hold the project's fonts yet.
import { openEditor, openProject } from '../../tests/support/editor-page.mjs';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';

const runs = Math.max(2, Number(process.argv[2] || 7));
const GOAL_MS = 100;

let next = 0;
// A copy of `value` with every id made new, so copied sections and pages stay apart.
function renewIds(value) {
  if (Array.isArray(value)) return value.map(renewIds);
  if (!value || typeof value !== 'object') return value;
  const out = {};
  for (const [key, item] of Object.entries(value)) {
    out[key] = key === 'id' && typeof item === 'string' ? `${item}-b${++next}` : renewIds(item);
  }
  return out;
}

function tenSections() {
  const project = buildTemplateProject(TEMPLATES[0]);
  const page = project.site.pages[0];
  const own = page.sections;
  while (page.sections.length < 10) page.sections.push(renewIds(own[page.sections.length % own.length]));
  page.sections = page.sections.slice(0, 10);
  return project;
}

function fortyPages() {
  const project = buildTemplateProject(TEMPLATES[1]);
  const first = project.site.pages[0];
  for (let i = 2; i <= 40; i++) project.site.pages.push({ ...renewIds(first), name: `Page ${i}`, inNav: true });
  return project;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Made ready in the preview's frame before a press: the moment, in epoch
// milliseconds, of the first frame painted after the page's site block went
// into the document the frame holds now.
const watchForPage = (frame) =>
  frame.evaluate(() => {
    window.pagePainted = new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        if (!document.querySelector('.qm-site')) return;
        observer.disconnect();
        requestAnimationFrame(() => setTimeout(() => resolve(performance.timeOrigin + performance.now()), 0));
      });
      observer.observe(document, { childList: true, subtree: true });
    });
  });

// The moment the page was first painted after a press, in epoch milliseconds.
const pagePaint = async (frame) => {
  await frame.waitForFunction(() => document.querySelector('.qm-site') && document.readyState !== 'loading');
  return frame.evaluate(() => {
    if (window.pagePainted) return window.pagePainted;
    return new Promise((resolve) => {
      const found = () => performance.getEntriesByName('first-contentful-paint')[0];
      const done = (entry) => resolve(performance.timeOrigin + entry.startTime);
      if (found()) return done(found());
      new PerformanceObserver((list, observer) => {
        observer.disconnect();
        done(list.getEntries()[0]);
      }).observe({ type: 'paint' });
    });
  });
};

const b = await openEditor({ width: 1500, height: 1000 });
const { page } = b;

const results = [];
for (const [name, project, pageIndex] of [
  ['10-section page', tenSections(), 0],
  ['page 20 of a 40-page site', fortyPages(), 19],
]) {
  await openProject(page, project);
  await page.evaluate(async (i) => {
    const { editor } = await import('/page/editor/state.js');
    const { switchPage } = await import('/page/editor/pages/switch-page.js');
    switchPage(editor.project.site.pages[i].id);
  }, pageIndex);
  const paints = [];
  const builds = [];
  const frame = await (await page.$('#previewFrame')).contentFrame();
  for (let run = 0; run < runs; run++) {
    await watchForPage(frame);
    const pressed = await page.evaluate(() => {
      const at = performance.timeOrigin + performance.now();
      document.getElementById('btnPreview').click();
      return at;
    });
    paints.push((await pagePaint(frame)) - pressed);
    builds.push(
      await page.evaluate(async () => {
        const { editor } = await import('/page/editor/state.js');
        const { currentPage } = await import('/page/model/walkers.js');
        const { previewDocument } = await import('/page/render/preview-document.js');
        const start = performance.now();
        previewDocument(editor.project, currentPage(editor.project, editor.currentPageId));
        return performance.now() - start;
      }),
    );
    await page.click('#btnPreview');
  }
  const size = await page.evaluate(async () => {
    const { editor } = await import('/page/editor/state.js');
    const { currentPage } = await import('/page/model/walkers.js');
    const { previewDocument } = await import('/page/render/preview-document.js');
    return previewDocument(editor.project, currentPage(editor.project, editor.currentPageId)).length;
  });
  results.push({ name, first: paints[0], paint: median(paints.slice(1)), build: median(builds), size });
}
await b.close();

console.log(
  `Preview, pressing Preview to the page painted in the frame (Chromium; median of runs 2-${runs}, and the first run after opening the project):`,
);
for (const r of results) {
  console.log(
    `  ${r.name}: ${r.paint.toFixed(1)} ms (${(r.paint / GOAL_MS).toFixed(2)} of the ${GOAL_MS} ms aim), ` +
      `first ${r.first.toFixed(1)} ms; document built in ${r.build.toFixed(1)} ms, ${(r.size / 1024).toFixed(0)} KiB`,
  );
}
console.log(`  40-page site / 10-section page: ${(results[1].paint / results[0].paint).toFixed(2)}`);
