// Export time against the number of pages sharing one file name: pages named
// only in Greek, Cyrillic or Chinese all become "page", "page-2", ... Times
// exportFileSet for growing page counts and prints how the time grows: going
// from 600 to 3,000 pages (5 times as many) takes about 5 times as long when
// the export is linear in the pages, 25 times when quadratic.
// Run: node bench/export/page-names.bench.mjs
import '../../tests/support/dom.mjs';
import { blankProject } from '../../page/model/factories.js';
import { exportFileSet } from '../../page/export/fileset.js';

const COUNTS = [600, 1200, 3000];
const NAMES = ['Меню', 'Καφές', '菜单'];

function projectOf(count) {
  const project = blankProject();
  const [home] = project.site.pages;
  project.site.pages = Array.from({ length: count }, (_, i) => ({
    ...structuredClone(home),
    id: `pg-${i}`,
    name: NAMES[i % NAMES.length],
    sections: [],
  }));
  return project;
}

// The best of three exports, in seconds.
async function seconds(count) {
  const project = projectOf(count);
  let best = Infinity;
  for (let round = 0; round < 3; round++) {
    const start = performance.now();
    const entries = await exportFileSet(project, false);
    best = Math.min(best, (performance.now() - start) / 1000);
    if (entries.filter((e) => e.name.endsWith('.html')).length !== count) throw new Error('pages missing');
  }
  return best;
}

await seconds(100); // warm up
const times = [];
for (const count of COUNTS) times.push([count, await seconds(count)]);
for (const [count, took] of times) console.log(`${String(count).padStart(5)} pages: ${took.toFixed(2)} s`);
const [first, last] = [times[0], times.at(-1)];
console.log(
  `ratio ${last[0]} / ${first[0]} pages: time ${(last[1] / first[1]).toFixed(1)} for ${last[0] / first[0]} times the pages (linear: about ${last[0] / first[0]})`,
);
