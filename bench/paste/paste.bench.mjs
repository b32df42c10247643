// Pasting and opening long texts, in Chromium: the time of a paste on the
// canvas (a paste beyond 100,000 characters is cut) and of opening a project
// whose one text holds 0.5 to 4 MB, as wall time and as the page's main-thread
// CPU time (from the browser's trace, so a busy machine disturbs it less),
// with the CPU time per megabyte: near-linear work keeps that figure flat.
//   node bench/paste/paste.bench.mjs [paste|open]
import { openEditor, openProject, inEditor } from '../../tests/support/editor-page.mjs';
import { wordsProject } from '../../tests/fixtures/editor/projects.mjs';

const only = process.argv[2];
const LINE = 'A line of plain words pasted from a spreadsheet\t42\n';
const textOf = (megabytes) => LINE.repeat(Math.ceil((megabytes * 1e6) / LINE.length));

const b = await openEditor();
const { page } = b;
await b.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: b.address });
const cdp = await page.context().newCDPSession(page);
const settle = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));

// Wall time and the main thread's CPU time of `work`, in ms.
async function measured(work) {
  const events = [];
  const collect = (e) => events.push(...e.value);
  cdp.on('Tracing.dataCollected', collect);
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: ['toplevel'] } });
  const start = Date.now();
  await work();
  const wall = Date.now() - start;
  await cdp.send('Tracing.end');
  await complete;
  cdp.off('Tracing.dataCollected', collect);
  const main = events.find((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain');
  let cpu = 0;
  for (const e of events) {
    if (e.ph === 'X' && e.pid === main?.pid && e.tid === main?.tid && /RunTask$/.test(e.name)) cpu += e.tdur || 0;
  }
  return { wall, cpu: cpu / 1000 };
}

const row = (label, megabytes, { wall, cpu }) =>
  console.log(
    `${label.padEnd(8)}${String(megabytes).padStart(6)} MB  wall ${String(wall).padStart(7)} ms  CPU ${cpu.toFixed(0).padStart(7)} ms  CPU/MB ${(cpu / megabytes).toFixed(0).padStart(6)} ms`,
  );

async function fresh(project) {
  await inEditor(page, ({ state }) => {
    state.editor.dirty = false;
  });
  await openProject(page, project);
  await page.waitForSelector('#canvas [data-el-id="el-plain"] p');
}

if (only !== 'open') {
  for (const megabytes of [0.05, 0.1, 1, 5]) {
    await fresh(wordsProject());
    const words = textOf(megabytes);
    await page.evaluate(
      (text) =>
        navigator.clipboard.write([new ClipboardItem({ 'text/plain': new Blob([text], { type: 'text/plain' }) })]),
      words,
    );
    await page.dblclick('#canvas [data-el-id="el-plain"] p');
    await page.waitForFunction(() => document.activeElement?.isContentEditable);
    row('paste', megabytes, await measured(() => page.keyboard.press('Control+V').then(settle)));
    row('  key', megabytes, await measured(() => page.keyboard.type('x').then(settle)));
    row('  finish', megabytes, await measured(() => page.keyboard.press('Escape').then(settle)));
  }
}
if (only !== 'paste') {
  for (const megabytes of [0.5, 1, 2, 4]) {
    const project = wordsProject();
    project.site.pages[0].sections[0].rows[2].elements[0].props.text = textOf(megabytes).replace(/\n/g, '<br>');
    await inEditor(page, ({ state }) => {
      state.editor.dirty = false;
    });
    row('open', megabytes, await measured(() => fresh(project).then(settle)));
  }
}
await b.close();
