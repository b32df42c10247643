// Pipette benchmark: time from the page's request (pickColour) until the
// pipette window is shown with the picture drawn, and the memory the open
// pipette takes, on a 1920 × 1080 and a 3840 × 2160 screen (Xvfb, openbox).
//
//   node bench/pipette/pipette.bench.mjs [runs]      (after `make build`)
//
// The time includes the WebDriver call that starts the pick (a few ms) and the
// polling of the window list (about 10 ms steps). On a shared machine the wall
// time follows the load, so the processor time the host and its web process
// spent on the pick is printed too. The main window holds a still page rather
// than the editor, so that nothing else in those processes takes time.
import { readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(import.meta.url), '..', '..', '..');
process.env.TAVELUNE_BIN ??= resolve(root, 'build/tavelune');
process.env.TAVELUNE_TEST_BIN ??= resolve(root, 'build/tavelune-automation');
const { startSession, waitFor, sleep, descendantsOf } = await import('../../host/tests/integration/support.mjs');

const runs = Number(process.argv[2] || 5);
const screens = ['1920x1080', '3840x2160'];
const aimMs = 300;
const settleMs = 1000;
const PIPETTE = '^Tavelune pipette$';

// Resident and proportional memory (KiB) of each process.
function memoryOf(pids) {
  const out = new Map();
  for (const pid of pids) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      out.set(pid, { rss: Number(/^Rss:\s+(\d+)/m.exec(rollup)[1]), pss: Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]) });
    } catch {
      /* the process ended while being measured */
    }
  }
  return out;
}
const sum = (memory, key) => [...memory.values()].reduce((total, m) => total + m[key], 0);

// Processor time (ms) the processes have used so far.
function cpuOf(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      /* the process ended while being measured */
    }
  }
  return ticks * 10; // 100 ticks a second
}
const now = () => Number(process.hrtime.bigint()) / 1e6;

async function measureScreen(screen) {
  const session = await startSession({ screen, windowManager: true });
  try {
    // Not one of the app's pages: the host answers with its short "Not found" page, and the bridge.
    const still = { TAVELUNE_TEST_START_PAGE: 'tavelune://app/still.html', TAVELUNE_TEST_CURTAIN_MS: '0' };
    const page = await session.drive([], { extraEnv: still });
    await waitFor('the main window', () => session.visibleWindows('^Not found$'), 60000);
    const results = [];
    for (let i = 0; i < runs; i++) {
      await sleep(settleMs);
      const before = memoryOf(descendantsOf(page.hostPid));
      const started = { at: now(), cpu: cpuOf(descendantsOf(page.hostPid)) };
      await page.execute('window.TaveluneHost.pickColour(); return true;');
      for (;;) {
        if ((await session.visibleWindows(PIPETTE)).length) break;
        if (now() - started.at > 60e3) throw new Error('the pipette never showed');
        await sleep(5);
      }
      const shownMs = now() - started.at;
      const cpuMs = cpuOf(descendantsOf(page.hostPid)) - started.cpu;
      await sleep(settleMs);
      const open = memoryOf(descendantsOf(page.hostPid));
      const added = new Map([...open].filter(([pid]) => !before.has(pid)));
      results.push({
        shownMs,
        cpuMs,
        pipetteRss: sum(added, 'rss'),
        pipettePss: sum(added, 'pss'),
        hostRssDelta: (open.get(page.hostPid)?.rss ?? 0) - (before.get(page.hostPid)?.rss ?? 0),
        totalPssDelta: sum(open, 'pss') - sum(before, 'pss'),
      });
      await page.execute("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' })); return true;");
      await waitFor('the pipette to close', async () => (await session.allWindows(PIPETTE)).length === 0, 20000);
    }
    return results;
  } finally {
    await session.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mib = (kib) => (kib / 1024).toFixed(1);

const summary = {};
for (const screen of screens) {
  const list = await measureScreen(screen);
  summary[screen] = {
    firstMs: list[0].shownMs,
    shownMs: median(list.map((r) => r.shownMs)),
    cpuMs: median(list.map((r) => r.cpuMs)),
    load: loadavg()[0],
    pipetteRss: median(list.map((r) => r.pipetteRss)),
    pipettePss: median(list.map((r) => r.pipettePss)),
    hostRssDelta: median(list.map((r) => r.hostRssDelta)),
    totalPssDelta: median(list.map((r) => r.totalPssDelta)),
  };
}

console.log(`Pipette, median of ${runs} picks per screen (memory ${settleMs / 1000} s after the window showed)`);
console.log(
  'screen       shown (ms)  first (ms)  processor (ms)  new process RSS / PSS (MiB)  host RSS + (MiB)  all PSS + (MiB)  load',
);
for (const [screen, s] of Object.entries(summary))
  console.log(
    `${screen.padEnd(12)} ${s.shownMs.toFixed(0).padStart(10)} ${s.firstMs.toFixed(0).padStart(11)}` +
      ` ${s.cpuMs.toFixed(0).padStart(15)}   ${`${mib(s.pipetteRss)} / ${mib(s.pipettePss)}`.padStart(26)}` +
      ` ${mib(s.hostRssDelta).padStart(17)} ${mib(s.totalPssDelta).padStart(16)} ${s.load.toFixed(1).padStart(5)}`,
  );
const [small, large] = screens.map((screen) => summary[screen]);
console.log(
  `ratio to the ${aimMs} ms aim at ${screens[0]}: ${(small.shownMs / aimMs).toFixed(2)} (aim: under 1; ` +
    `processor time ${(small.cpuMs / aimMs).toFixed(2)}); ` +
    `${screens[1]} / ${screens[0]}: time ${(large.shownMs / small.shownMs).toFixed(2)}, ` +
    `all PSS added ${(large.totalPssDelta / small.totalPssDelta).toFixed(2)} (4 times the pixels)`,
);
process.exit(0);
