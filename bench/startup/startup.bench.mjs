// Start-up benchmark: time from process start until the main window is shown
// with the editor page ready, and the memory of the host with its web
// processes, side by side with WebKitGTK's own MiniBrowser loading the same
// page from a local web server.
//
//   node bench/startup/startup.bench.mjs [runs]      (after `make build`)
//
// Each run gets a fresh X display, session bus and home folder.
import { readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(import.meta.url), '..', '..', '..');
process.env.TAVELUNE_BIN ??= resolve(root, 'build/tavelune');
process.env.TAVELUNE_TEST_BIN ??= resolve(root, 'build/tavelune-automation');
const { startSession, sleep, descendantsOf } = await import('../../host/tests/integration/support.mjs');
const { startServer } = await import('../../tests/support/server.mjs');

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const runs = Number(process.argv[2] || 5);
const settleMs = 3000;

// Resident and proportional memory (KiB) of a process and all its descendants.
function memoryOf(pid) {
  let rss = 0,
    pss = 0;
  for (const p of descendantsOf(pid)) {
    try {
      const rollup = readFileSync(`/proc/${p}/smaps_rollup`, 'utf8');
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)[1]);
      pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
    } catch {
      /* the process ended while being measured */
    }
  }
  return { rss, pss };
}

async function measure(bin, args, windowName) {
  const session = await startSession();
  try {
    const started = process.hrtime.bigint();
    const child = session.launch(args, { bin });
    let shownMs = null;
    while (shownMs === null) {
      if ((await session.visibleWindows(windowName)).length) shownMs = Number(process.hrtime.bigint() - started) / 1e6;
      else if (Number(process.hrtime.bigint() - started) > 60e9) throw new Error(`${bin} never showed its window`);
      else await sleep(10);
    }
    await sleep(settleMs);
    return { shownMs, ...memoryOf(child.pid) };
  } finally {
    await session.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await startServer(root, 0);
const pageAddress = `${server.address}/page/index.html`;
const results = { tavelune: [], minibrowser: [] };
for (let i = 0; i < runs; i++) {
  // The editor's window shows when its page reports ready; MiniBrowser's
  // window carries the page's title once the page has loaded.
  results.tavelune.push(await measure(process.env.TAVELUNE_BIN, [], 'Tavelune'));
  results.minibrowser.push(await measure(miniBrowser, [pageAddress], 'Tavelune'));
}
await server.close?.();

const summary = {};
for (const [name, list] of Object.entries(results)) {
  summary[name] = {
    shownMs: median(list.map((r) => r.shownMs)),
    rssMiB: median(list.map((r) => r.rss)) / 1024,
    pssMiB: median(list.map((r) => r.pss)) / 1024,
  };
}
const fmt = (n) => n.toFixed(1);
console.log(`Start-up, median of ${runs} runs (window shown with the page loaded; memory ${settleMs / 1000} s later)`);
console.log('                     shown (ms)   RSS (MiB)   PSS (MiB)');
for (const [name, s] of Object.entries(summary))
  console.log(
    `${name.padEnd(20)} ${fmt(s.shownMs).padStart(10)} ${fmt(s.rssMiB).padStart(11)} ${fmt(s.pssMiB).padStart(11)}`,
  );
const t = summary.tavelune,
  m = summary.minibrowser;
console.log(
  `ratio Tavelune / MiniBrowser: time ${(t.shownMs / m.shownMs).toFixed(2)}, ` +
    `RSS ${(t.rssMiB / m.rssMiB).toFixed(2)}, PSS ${(t.pssMiB / m.pssMiB).toFixed(2)}  ` +
    `(aim: time 1.0 or less, RSS and PSS 0.8 or less; load average ${loadavg()[0].toFixed(1)})`,
);
process.exit(0);
