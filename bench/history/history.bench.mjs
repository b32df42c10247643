// Undo history and backup benchmark: a project holding 20 MB of pictures.
// Takes 50 undo steps and reports the memory they add (the copies share the
// picture strings, so this should stay far below one project size), the time
// of one step, of one undo, and of one backup write in Chromium.
// Run: node --expose-gc bench/history/history.bench.mjs   (from the repository root)
import { performance } from 'node:perf_hooks';
import { defaultProject } from '../../page/model/factories.js';
import { createHistory, takeUndoStep, commitUndoStep, undoStep } from '../../page/model/history.js';
import { openBrowser } from '../../tests/support/browser.mjs';

const PICTURES = 40;
const PICTURE_BYTES = 512 * 1024; // base64 text per picture: 40 x 512 KiB = 20 MiB
const STEPS = 50;

if (typeof globalThis.gc !== 'function') {
  console.error('Run with node --expose-gc so the heap can be measured.');
  process.exit(1);
}

function picture(seed) {
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  let x = seed * 2654435761 + 1;
  let body = '';
  const chunk = [];
  for (let i = 0; i < PICTURE_BYTES; i++) {
    x ^= x << 13;
    x ^= x >>> 17;
    x ^= x << 5;
    chunk.push(alphabet[(x >>> 0) % 64]);
    if (chunk.length === 8192) {
      body += chunk.join('');
      chunk.length = 0;
    }
  }
  body += chunk.join('');
  return `data:image/jpeg;base64,${body}`;
}

function benchProject() {
  const project = defaultProject();
  const rows = [];
  for (let i = 0; i < PICTURES; i += 4) {
    rows.push({
      id: `row-b${i}`,
      elements: [0, 1, 2, 3].map((k) => ({
        id: `el-b${i + k}`,
        type: 'image',
        colSpan: 3,
        props: { src: picture(i + k + 1), alt: `Photo ${i + k + 1}`, fit: 'cover' },
      })),
    });
  }
  project.site.pages[0].sections.push({ id: 'sec-photos', sectionType: 'gallery', padding: 'medium', rows });
  return project;
}

const heap = () => {
  globalThis.gc();
  globalThis.gc();
  return process.memoryUsage().heapUsed;
};
const mb = (bytes) => (bytes / 1024 / 1024).toFixed(1);
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const project = benchProject();
const projectSize = JSON.stringify(project).length;
const history = createHistory();
const before = heap();
const stepTimes = [];
for (let i = 0; i < STEPS; i++) {
  const started = performance.now();
  takeUndoStep(history, project, 'home');
  stepTimes.push(performance.now() - started);
  project.site.settings.siteName = `Change ${i}`;
  commitUndoStep(history);
}
const growth = heap() - before;

const undoTimes = [];
let current = project;
for (let i = 0; i < 10; i++) {
  const started = performance.now();
  current = undoStep(history, current).project;
  undoTimes.push(performance.now() - started);
}

// For comparison: one step made by a JSON round trip, which copies the pictures.
const jsonBefore = heap();
const jsonCopy = JSON.parse(JSON.stringify(project));
const jsonGrowth = heap() - jsonBefore;

console.log(`project: ${mb(projectSize)} MB as JSON, ${PICTURES} pictures`);
console.log(
  `${STEPS} undo steps: heap growth ${mb(growth)} MB = ${(growth / projectSize).toFixed(3)} x one project (${(growth / STEPS / 1024).toFixed(1)} KB a step)`,
);
console.log(
  `one step by JSON round trip for comparison: ${mb(jsonGrowth)} MB = ${(jsonGrowth / projectSize).toFixed(2)} x one project (${jsonCopy.site.pages.length} page copied)`,
);
console.log(
  `one undo step taken: median ${median(stepTimes).toFixed(3)} ms, slowest ${Math.max(...stepTimes).toFixed(3)} ms`,
);
console.log(`one undo: median ${median(undoTimes).toFixed(3)} ms`);

// One backup write of the same project in Chromium: too large for local
// storage, so it goes to IndexedDB; then a small project to local storage.
const b = await openBrowser();
try {
  await b.page.goto(`${b.address}/tests/fixtures/editor/empty.html`);
  const times = await b.page.evaluate(
    async ({ pictures, bytes }) => {
      const backup = await import('/page/model/backup.js');
      const { defaultProject: makeDefault } = await import('/page/model/factories.js');
      const big = makeDefault();
      const rows = [];
      for (let i = 0; i < pictures; i++) {
        rows.push({
          id: `row-${i}`,
          elements: [
            {
              id: `el-${i}`,
              type: 'image',
              colSpan: 12,
              props: { src: `data:image/jpeg;base64,${String(i).padStart(6, '0')}${'Q'.repeat(bytes)}` },
            },
          ],
        });
      }
      big.site.pages[0].sections.push({ id: 'sec-photos', sectionType: 'gallery', rows });
      let current = big;
      backup.configureBackup({ currentProject: () => current });
      const measure = async (runs) => {
        const list = [];
        for (let i = 0; i < runs; i++) {
          const started = performance.now();
          await backup.writeBackup();
          list.push(performance.now() - started);
        }
        return list.sort((a, b) => a - b)[Math.floor(runs / 2)];
      };
      const large = await measure(5);
      const inDatabase = localStorage.getItem('quillmere-backup-in-indexeddb-2027') === '1';
      current = makeDefault();
      const small = await measure(20);
      return { large, inDatabase, small };
    },
    { pictures: PICTURES, bytes: PICTURE_BYTES },
  );
  console.log(
    `one backup write, 20 MB project (${times.inDatabase ? 'IndexedDB' : 'local storage'}): median ${times.large.toFixed(1)} ms`,
  );
  console.log(`one backup write, default project (local storage): median ${times.small.toFixed(2)} ms`);
} finally {
  await b.close();
}
