// Large projects and large sites in the real editor page (Chromium):
//
//   node bench/large/large.bench.mjs [site|pictures]
//
// 1. A 10-section page inside a 40-page site against the same page as a site
//    of its own: the canvas redraw with layout, after a selection change and
//    after a typed edit.
// 2. A 10-section page of a project holding about 30 MB of JPEGs against the
//    same project whose pictures are all one tiny picture: the canvas redraw
//    with layout, one backup write, and the longest main-thread task while
//    ten edits are typed (traced in the browser, the backup included).
// `bench` is the helper object the bench puts into the editor page.
/* global bench */
import { chromium } from 'playwright-core';
import { startServer } from '../../tests/support/server.mjs';
import { CHROMIUM_FLAGS, chromiumPath } from '../../tests/support/browser.mjs';

const FRAME_MS = 16.7;
const only = process.argv[2] || '';
const served = await startServer();
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: CHROMIUM_FLAGS,
});

// A fresh editor page with the bench helpers loaded into it (window.bench).
async function editorPage() {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  const page = await context.newPage();
  await page.goto(`${served.address}/page/index.html`);
  await page.waitForFunction(() => document.documentElement.dataset.startup === 'done');
  await page.evaluate(async () => {
    const load = (path) => import(path);
    const [state, actions, draw, backup, start, projects, jpegs, open] = await Promise.all([
      load('/page/editor/state.js'),
      load('/page/editor/actions.js'),
      load('/page/editor/canvas/draw.js'),
      load('/page/model/backup.js'),
      load('/page/start/start-page.js'),
      load('/bench/render/project.mjs'),
      load('/tests/support/jpegs.mjs'),
      load('/page/editor/files/open.js'),
    ]);
    start.hideStartScreen();
    const canvas = document.getElementById('canvas');
    const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
    // The first text of the current page: the one the typed edits change.
    const typedText = () => {
      const page = state.editor.project.site.pages.find((p) => p.id === state.editor.currentPageId);
      for (const section of page.sections)
        for (const row of section.rows) for (const el of row.elements) if (el.type === 'text') return el;
      return null;
    };
    actions.defineActions([
      {
        name: 'benchType',
        step: 'run',
        perform: () => {
          typedText().props.text += 'a';
          return true;
        },
      },
    ]);
    window.bench = {
      state,
      backup,
      projects,
      makeJpegs: jpegs.makeJpegs,
      async open(project) {
        await open.openHandedFile({ name: 'Bench.tavelune', text: JSON.stringify(project) });
        state.editor.currentPageId = project.site.pages[Math.min(3, project.site.pages.length - 1)].id;
        draw.drawCanvas();
      },
      // Milliseconds per redraw with layout: `runs` samples after a warm-up.
      time(fn, runs = 25) {
        for (let i = 0; i < 4; i++) fn();
        const times = [];
        for (let i = 0; i < runs; i++) {
          const start = performance.now();
          fn();
          void canvas.offsetHeight;
          times.push(performance.now() - start);
        }
        return { median: median(times), best: Math.min(...times) };
      },
      redrawAfterSelect() {
        const ids = [...canvas.querySelectorAll('[data-el-id]')].map((n) => n.dataset.elId).slice(0, 6);
        let i = 0;
        return bench.time(() => {
          state.editor.selection = { kind: 'element', id: ids[i++ % ids.length] };
          draw.drawCanvas();
        });
      },
      redrawAfterTyping() {
        return bench.time(() => actions.runAction('benchType'));
      },
      async backupWrite() {
        await backup.writeBackup();
        const times = [];
        for (let i = 0; i < 7; i++) {
          actions.runAction('benchType');
          const start = performance.now();
          await backup.writeBackup();
          times.push(performance.now() - start);
        }
        return { median: median(times), best: Math.min(...times) };
      },
      async typeTen() {
        for (let i = 0; i < 10; i++) {
          actions.runAction('benchType');
          await new Promise((r) => setTimeout(r, 90));
        }
        // The backup lands 600 ms after the last key.
        await new Promise((r) => setTimeout(r, 1500));
      },
    };
  });
  return { context, page };
}

// The longest task on the page's main thread while `action` runs, from a trace.
async function longestTask(page, action) {
  await browser.startTracing(page, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
  await action();
  const trace = JSON.parse((await browser.stopTracing()).toString('utf8'));
  const events = trace.traceEvents || trace;
  const mains = new Set(
    events
      .filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
      .map((e) => `${e.pid}:${e.tid}`),
  );
  let longest = 0;
  for (const e of events) {
    if (e.name === 'RunTask' && e.ph === 'X' && mains.has(`${e.pid}:${e.tid}`))
      longest = Math.max(longest, e.dur / 1000);
  }
  return longest;
}

const ms = (t) => `${t.median.toFixed(2)} ms (best ${t.best.toFixed(2)})`;
const ratio = (a, b) => `${(a.median / b.median).toFixed(2)} (best ${(a.best / b.best).toFixed(2)})`;

// --- 1. a page inside a 40-page site against the page alone -------------------
if (only !== 'pictures') {
  const { context, page } = await editorPage();
  const results = await page.evaluate(async () => {
    const site = bench.projects.benchProject(40, 10);
    const pageAlone = bench.projects.benchProject(1, 10);
    await bench.open(site);
    const inSite = { select: bench.redrawAfterSelect(), typing: bench.redrawAfterTyping() };
    await bench.open(pageAlone);
    const alone = { select: bench.redrawAfterSelect(), typing: bench.redrawAfterTyping() };
    return { inSite, alone };
  });
  await context.close();
  console.log('A 10-section page of a 40-page site (400 sections) against the same page alone');
  for (const key of ['select', 'typing']) {
    const what = key === 'select' ? 'redraw with layout after a selection' : 'redraw with layout after a typed edit';
    console.log(`  ${what}:`);
    console.log(`    in the site ${ms(results.inSite[key])}, alone ${ms(results.alone[key])}`);
    console.log(`    ratio ${ratio(results.inSite[key], results.alone[key])} (aim: at most 1.2)`);
    console.log(
      `    one frame (${FRAME_MS} ms): ${((100 * results.inSite[key].median) / FRAME_MS).toFixed(0)}% in the site`,
    );
  }
}

// --- 2. a project holding 30 MB of pictures against the same without ------------
if (only !== 'site') {
  const measure = async (withPictures) => {
    const { context, page } = await editorPage();
    const opened = await page.evaluate(async (withPictures) => {
      const project = bench.projects.benchProject(8, 10);
      // Two more pictures in every section: 248 pictures in all.
      const owners = [];
      for (const p of project.site.pages)
        for (const s of p.sections) {
          const extra = [0, 1].map((i) => ({ id: `el-x-${s.id}-${i}`, type: 'image', colSpan: 6, props: {} }));
          s.rows.push({ id: `row-x-${s.id}`, elements: extra });
          if (s.background?.type === 'image') owners.push(s.background);
        }
      const walk = (el) => {
        if (el.type === 'image') owners.push(el.props);
        if (el.type === 'card') el.props.children.forEach(walk);
      };
      for (const p of project.site.pages) for (const s of p.sections) for (const r of s.rows) r.elements.forEach(walk);
      // Each its own JPEG of about 125 kB, or all the same tiny picture.
      const tiny = owners[0].src || owners[0].image;
      const pictures = withPictures ? await bench.makeJpegs(owners.length) : owners.map(() => tiny);
      owners.forEach((owner, i) => {
        if ('image' in owner) owner.image = pictures[i];
        else owner.src = pictures[i];
      });
      const bytes = withPictures ? pictures.reduce((sum, uri) => sum + Math.round(((uri.length - 23) * 3) / 4), 0) : 0;
      const started = performance.now();
      await bench.open(project);
      void document.getElementById('canvas').offsetHeight;
      const openMs = performance.now() - started;
      return { bytes, pictures: new Set(pictures).size, openMs };
    }, withPictures);
    const redraw = await page.evaluate(() => ({
      select: bench.redrawAfterSelect(),
      typing: bench.redrawAfterTyping(),
    }));
    const backup = await page.evaluate(() => bench.backupWrite());
    const longest = await longestTask(page, () => page.evaluate(() => bench.typeTen()));
    await context.close();
    return { opened, redraw, backup, longest };
  };
  const heavy = await measure(true);
  const light = await measure(false);
  console.log(
    `A 10-section page of an 8-page project holding ${(heavy.opened.bytes / 1e6).toFixed(1)} MB of JPEGs (${heavy.opened.pictures} pictures) against the same project with one tiny picture in their place`,
  );
  console.log(
    `  open and first draw: ${heavy.opened.openMs.toFixed(0)} ms against ${light.opened.openMs.toFixed(0)} ms`,
  );
  for (const key of ['select', 'typing']) {
    console.log(`  redraw with layout after ${key === 'select' ? 'a selection' : 'a typed edit'}:`);
    console.log(`    pictures ${ms(heavy.redraw[key])}, none ${ms(light.redraw[key])}`);
    console.log(`    ratio ${ratio(heavy.redraw[key], light.redraw[key])} (aim: at most 1.2)`);
  }
  console.log(`  one backup write: pictures ${ms(heavy.backup)}, none ${ms(light.backup)}`);
  console.log(`    ratio ${ratio(heavy.backup, light.backup)}`);
  console.log(
    `  longest main-thread task during ten typed edits and their backup: pictures ${heavy.longest.toFixed(1)} ms, none ${light.longest.toFixed(1)} ms`,
  );
  console.log(`    ratio ${(heavy.longest / light.longest).toFixed(2)} (aim: at most 1.2, and no task over 50 ms)`);
}

await browser.close();
await served.close();
