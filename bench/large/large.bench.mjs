// Large projects and large sites in the real editor page (Chromium):
//
//   node bench/large/large.bench.mjs [site|pictures]
//
// 1. A 10-section page inside a 40-page site against the same page as a site
//    of its own: the canvas redraw with layout, after a selection change and
//    after a typed edit, in CPU time from a trace and in wall time.
// 2. A 10-section page of a project holding about 30 MB of JPEGs against the
//    same project whose pictures are all one tiny picture: opening the file
//    text, switching to a page not shown since, the canvas redraw with
//    layout, one backup write, the main-thread tasks while ten edits are
//    typed (the backup included) and the heap at the end. The open and the
//    typing are traced: each reports its longest task in CPU and in wall
//    time and names the functions inside it.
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
    const [state, actions, draw, backup, start, projects, jpegs, open, pictureUrls] = await Promise.all([
      load('/page/editor/state.js'),
      load('/page/editor/actions.js'),
      load('/page/editor/canvas/draw.js'),
      load('/page/model/backup.js'),
      load('/page/start/start-page.js'),
      load('/bench/render/project.mjs'),
      load('/tests/support/jpegs.mjs'),
      load('/page/editor/files/open.js'),
      load('/page/editor/canvas/picture-urls.js'),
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
        // As typing in a text's panel: the contents of an element of this page.
        local: true,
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
      // Opens the file text as the host hands it over and shows the fourth page.
      async open(text) {
        await open.openHandedFile({ name: 'Bench.tavelune', text });
        const pages = state.editor.project.site.pages;
        state.editor.currentPageId = pages[Math.min(3, pages.length - 1)].id;
        draw.drawCanvas();
      },
      // Milliseconds per redraw with layout: `runs` samples after a warm-up.
      // Each sample runs as a task of its own, marked for the trace that
      // measures its CPU time (see cpuTimed).
      async time(fn, runs = 25) {
        for (let i = 0; i < 4; i++) fn();
        const times = [];
        for (let i = 0; i < runs; i++) {
          await new Promise((r) => setTimeout(r, 0));
          performance.mark('bench-sample');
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
      // Milliseconds to switch to each page not shown since the open and draw
      // it with layout, once the pictures' background preparation is done.
      async switchPages() {
        await pictureUrls.picturesPrepared();
        const pages = state.editor.project.site.pages;
        const shown = state.editor.currentPageId;
        const times = [];
        for (const page of pages.slice(4)) {
          await new Promise((r) => setTimeout(r, 0));
          performance.mark('bench-sample');
          const start = performance.now();
          state.editor.currentPageId = page.id;
          draw.drawCanvas();
          void canvas.offsetHeight;
          times.push(performance.now() - start);
        }
        state.editor.currentPageId = shown;
        draw.drawCanvas();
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

// The main-thread tasks of the page while `action` runs, from a trace that
// also samples the page's JavaScript. A task's wall time grows with the
// machine's load (the thread waits for a core, the garbage collector for its
// helper threads); its thread time (CPU) is the work the page itself did, so
// the task longest in CPU is the one named: its length in both and the
// functions that ran longest inside it. Answers
// {wall, cpu, task: {wall, cpu, own, within}, totalCpu}: the longest wall
// time of any task, the longest CPU time, that task, and the CPU of all tasks.
async function mainThreadTasks(page, action) {
  await browser.startTracing(page, {
    categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'disabled-by-default-v8.cpu_profiler'],
  });
  await action();
  const trace = JSON.parse((await browser.stopTracing()).toString('utf8'));
  const events = trace.traceEvents || trace;
  const mains = new Set(
    events
      .filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
      .map((e) => `${e.pid}:${e.tid}`),
  );
  // The task that starts the sampling belongs to the trace, not the page.
  const starts = events.filter((e) => e.name === 'CpuProfiler::StartProfiling');
  const startsSampling = (task) =>
    starts.some((e) => e.tid === task.tid && e.ts >= task.ts && e.ts <= task.ts + task.dur);
  const tasks = events.filter(
    (e) => e.name === 'RunTask' && e.ph === 'X' && mains.has(`${e.pid}:${e.tid}`) && !startsSampling(e),
  );
  const cpu = (e) => (e.tdur ?? e.dur) / 1000;
  let longest = null;
  for (const e of tasks) if (!longest || cpu(e) > cpu(longest)) longest = e;
  const result = {
    wall: Math.max(0, ...tasks.map((e) => e.dur / 1000)),
    cpu: longest ? cpu(longest) : 0,
    totalCpu: tasks.reduce((sum, e) => sum + cpu(e), 0),
    longestFive: tasks
      .map(cpu)
      .sort((a, b) => b - a)
      .slice(0, 5),
    task: { wall: 0, cpu: 0, own: [], within: [], work: [] },
  };
  if (!longest) return result;
  const own = new Map();
  const within = new Map();
  const add = (map, name, ms) => map.set(name, (map.get(name) || 0) + ms);
  for (const sample of jsSamples(events, longest)) {
    if (sample.ts < longest.ts || sample.ts > longest.ts + longest.dur) continue;
    add(own, sample.stack[0], sample.ms);
    for (const name of new Set(sample.stack)) add(within, name, sample.ms);
  }
  const top = (map) => [...map].sort((a, b) => b[1] - a[1]).slice(0, 5);
  // The browser's own work inside the task (style, layout, parsing, the
  // garbage collector), by event, in CPU time including what each holds.
  const work = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || e.tid !== longest.tid || e === longest || e.name === 'RunTask') continue;
    if (e.ts >= longest.ts && e.ts + e.dur <= longest.ts + longest.dur) add(work, e.name, cpu(e));
  }
  result.task = {
    wall: longest.dur / 1000,
    cpu: cpu(longest),
    own: top(own),
    within: top(within),
    work: top(work),
  };
  return result;
}

// The JavaScript samples of the thread of `task` in a trace: {ts, stack, ms},
// the stack a list of functions (with where each is defined), innermost first.
function jsSamples(events, task) {
  const profiles = new Map();
  // A profile starts on the thread it samples; its chunks come from the
  // profiler's own thread of the same process.
  for (const e of events) {
    if (e.pid !== task.pid) continue;
    if (e.name === 'Profile' && e.tid === task.tid)
      profiles.set(e.id, { ts: e.args.data.startTime, frames: new Map(), samples: [] });
    if (e.name !== 'ProfileChunk' || !profiles.has(e.id)) continue;
    const profile = profiles.get(e.id);
    const data = e.args.data;
    for (const node of data.cpuProfile?.nodes ?? []) {
      const frame = node.callFrame;
      const file = (frame.url || '').split('/').slice(-2).join('/');
      const name = `${frame.functionName || '(anonymous)'}${file ? ` ${file}:${frame.lineNumber + 1}` : ''}`;
      profile.frames.set(node.id, { name, parent: node.parent });
    }
    (data.cpuProfile?.samples ?? []).forEach((id, i) => {
      profile.ts += data.timeDeltas[i];
      profile.samples.push({ ts: profile.ts, id });
    });
  }
  const samples = [];
  for (const profile of profiles.values()) {
    profile.samples.forEach((sample, i) => {
      const next = profile.samples[i + 1];
      if (!next) return;
      const stack = [];
      for (let frame = profile.frames.get(sample.id); frame; frame = profile.frames.get(frame.parent))
        stack.push(frame.name);
      samples.push({ ts: sample.ts, stack: stack.length ? stack : ['?'], ms: (next.ts - sample.ts) / 1000 });
    });
  }
  return samples;
}

// Runs `expression` in the page (a bench call whose samples each run as a
// task marked 'bench-sample') under a trace, and answers its wall times with
// the CPU (thread) time of the marked tasks: {median, best, cpu: {median, best}}.
// On a loaded machine the wall time grows with the wait for a core; the CPU
// time is the page's own work.
async function cpuTimed(page, expression) {
  await browser.startTracing(page, {
    categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing'],
  });
  const wall = await page.evaluate(expression);
  const trace = JSON.parse((await browser.stopTracing()).toString('utf8'));
  const events = trace.traceEvents || trace;
  const marks = events.filter((e) => e.name === 'bench-sample');
  const tasks = events.filter(
    (e) =>
      e.name === 'RunTask' &&
      e.ph === 'X' &&
      marks.some((m) => m.tid === e.tid && m.ts >= e.ts && m.ts <= e.ts + e.dur),
  );
  const cpu = tasks.map((e) => (e.tdur ?? e.dur) / 1000).sort((a, b) => a - b);
  return { ...wall, cpu: { median: cpu[Math.floor(cpu.length / 2)] ?? NaN, best: cpu[0] ?? NaN, count: cpu.length } };
}

// Prints the main-thread figures of a traced action, pictures against none,
// and names the functions inside each side's longest task.
function printTasks(heavy, light) {
  const pair = (a, b) => `pictures ${a.toFixed(0)} ms, none ${b.toFixed(0)} ms, ratio ${(a / b).toFixed(2)}`;
  console.log(`    longest task in CPU time: ${pair(heavy.cpu, light.cpu)}`);
  console.log(`    longest task in wall time (grows with the load): ${pair(heavy.wall, light.wall)}`);
  console.log(`    CPU time of all tasks: ${pair(heavy.totalCpu, light.totalCpu)}`);
  const five = (list) => list.map((t) => t.toFixed(0)).join(', ');
  console.log(
    `    the five longest tasks in CPU ms: pictures ${five(heavy.longestFive)}; none ${five(light.longestFive)}`,
  );
  const named = (list) => list.map(([fn, t]) => `${fn} ${t.toFixed(0)}`).join('; ') || 'no JavaScript sampled';
  for (const [name, { task }] of [
    ['pictures', heavy],
    ['none', light],
  ]) {
    console.log(`    the longest task (${name}): CPU ${task.cpu.toFixed(0)} ms, wall ${task.wall.toFixed(0)} ms;`);
    console.log(`      sampled ms by function, own: ${named(task.own)}`);
    console.log(`      and with what they call: ${named(task.within)}`);
    console.log(`      the browser's work, CPU ms by trace event: ${named(task.work)}`);
  }
}

const ms = (t) => `${t.median.toFixed(2)} ms (best ${t.best.toFixed(2)})`;
const ratio = (a, b) => `${(a.median / b.median).toFixed(2)} (best ${(a.best / b.best).toFixed(2)})`;

// --- 1. a page inside a 40-page site against the page alone -------------------
if (only !== 'pictures') {
  const { context, page } = await editorPage();
  const results = {};
  for (const [name, pages] of [
    ['inSite', 40],
    ['alone', 1],
  ]) {
    await page.evaluate((pages) => bench.open(JSON.stringify(bench.projects.benchProject(pages, 10))), pages);
    results[name] = {
      select: await cpuTimed(page, () => bench.redrawAfterSelect()),
      typing: await cpuTimed(page, () => bench.redrawAfterTyping()),
    };
  }
  await context.close();
  console.log('A 10-section page of a 40-page site (400 sections) against the same page alone');
  for (const key of ['select', 'typing']) {
    const what = key === 'select' ? 'redraw with layout after a selection' : 'redraw with layout after a typed edit';
    console.log(`  ${what}:`);
    const [inSite, alone] = [results.inSite[key], results.alone[key]];
    console.log(`    CPU: in the site ${ms(inSite.cpu)}, alone ${ms(alone.cpu)}`);
    console.log(`    CPU ratio ${ratio(inSite.cpu, alone.cpu)} (aim: at most 1.2)`);
    console.log(
      `    one frame (${FRAME_MS} ms): ${((100 * inSite.cpu.median) / FRAME_MS).toFixed(0)}% in the site (CPU)`,
    );
    console.log(
      `    wall (grows with the load): in the site ${ms(inSite)}, alone ${ms(alone)}, ratio ${ratio(inSite, alone)}`,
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
      window.benchFile = JSON.stringify(project);
      const chars = withPictures ? pictures.reduce((sum, uri) => sum + uri.length, 0) : 0;
      return { bytes, chars, pictures: new Set(pictures).size };
    }, withPictures);
    // The open is traced too, so its tasks are measured and named; both
    // projects carry the same tracing cost.
    let openMs = 0;
    const openTasks = await mainThreadTasks(page, async () => {
      openMs = await page.evaluate(async () => {
        const started = performance.now();
        await bench.open(window.benchFile);
        void document.getElementById('canvas').offsetHeight;
        return performance.now() - started;
      });
    });
    // The file text is the host's, not the editor's to keep.
    await page.evaluate(() => delete window.benchFile);
    const switched = await cpuTimed(page, () => bench.switchPages());
    const redraw = {
      select: await cpuTimed(page, () => bench.redrawAfterSelect()),
      typing: await cpuTimed(page, () => bench.redrawAfterTyping()),
    };
    const backup = await page.evaluate(() => bench.backupWrite());
    const typing = await mainThreadTasks(page, () => page.evaluate(() => bench.typeTen()));
    // Once more after a full garbage collection: the text of the opened file
    // and what the measures above left behind are gone, as they are when a
    // person types a while after opening.
    const session = await context.newCDPSession(page);
    await session.send('HeapProfiler.collectGarbage');
    const typingAfterGc = await mainThreadTasks(page, () => page.evaluate(() => bench.typeTen()));
    // What the page holds after all this, garbage collected: the project, its
    // undo history and the backup's records of the pictures.
    await session.send('HeapProfiler.collectGarbage');
    const heap = await page.evaluate(() => performance.memory.usedJSHeapSize / 1e6);
    await context.close();
    return {
      opened: { ...opened, ms: openMs, tasks: openTasks },
      switched,
      redraw,
      backup,
      typing,
      typingAfterGc,
      heap,
    };
  };
  const heavy = await measure(true);
  const light = await measure(false);
  console.log(
    `A 10-section page of an 8-page project holding ${(heavy.opened.bytes / 1e6).toFixed(1)} MB of JPEGs (${heavy.opened.pictures} pictures) against the same project with one tiny picture in their place`,
  );
  console.log(
    `  open and first draw: pictures ${heavy.opened.ms.toFixed(0)} ms, none ${light.opened.ms.toFixed(0)} ms`,
  );
  printTasks(heavy.opened.tasks, light.opened.tasks);
  const cpuPair = (a, b) => {
    console.log(`    CPU: pictures ${ms(a.cpu)}, none ${ms(b.cpu)}, ratio ${ratio(a.cpu, b.cpu)} (aim: at most 1.2)`);
    console.log(`    wall (grows with the load): pictures ${ms(a)}, none ${ms(b)}, ratio ${ratio(a, b)}`);
  };
  console.log('  switching to a page not shown since the open, with layout:');
  cpuPair(heavy.switched, light.switched);
  for (const key of ['select', 'typing']) {
    console.log(`  redraw with layout after ${key === 'select' ? 'a selection' : 'a typed edit'}:`);
    cpuPair(heavy.redraw[key], light.redraw[key]);
  }
  console.log(`  one backup write: pictures ${ms(heavy.backup)}, none ${ms(light.backup)}`);
  console.log(`    ratio ${ratio(heavy.backup, light.backup)}`);
  console.log('  ten typed edits and their backup (aim: no task over 50 ms, ratios at most 1.2):');
  printTasks(heavy.typing, light.typing);
  console.log('  ten more typed edits and their backup, after a full garbage collection:');
  printTasks(heavy.typingAfterGc, light.typingAfterGc);
  console.log(
    `  the page's JavaScript heap at the end: pictures ${heavy.heap.toFixed(1)} MB, none ${light.heap.toFixed(1)} MB (the pictures' text: ${(heavy.opened.chars / 1e6).toFixed(1)} MB)`,
  );
}

await browser.close();
await served.close();
