// Export benchmark: a 20-page project with 60 distinct photos (about 8 MB).
// Times exportFileSet and the stored ZIP writer, and the same entries through
// fflate's zipSync without compression for comparison.
// Run: cd bench/export && npm install && node export.bench.mjs
// The rich-text cleaner needs an HTML parser; in Node that is jsdom's.
import '../../tests/support/dom.mjs';
import v8 from 'node:v8';
import vm from 'node:vm';
import { zipSync } from 'fflate';
import { chromium } from 'playwright-core';
import { startServer } from '../../tests/support/server.mjs';
import { CHROMIUM_FLAGS, chromiumPath } from '../../tests/support/browser.mjs';
import { blankProject } from '../../page/model/factories.js';
import { exportFileSet } from '../../page/export/fileset.js';
import { zipArchive, zipBytes } from '../../page/export/zip.js';

// A full garbage collection before every timed run, in Node and in Chromium,
// so that no job pays for the garbage an earlier job left behind.
v8.setFlagsFromString('--expose-gc');
globalThis.gc ??= vm.runInNewContext('gc');

const PAGES = 20;
const PHOTOS_PER_PAGE = 3;
const PHOTO_BYTES = 136 * 1024;
const ROUNDS = 15;

// Deterministic noise behind a JPEG start marker: incompressible, like a photo.
function photo(seed) {
  const bytes = new Uint8Array(PHOTO_BYTES);
  let x = seed * 2654435761 + 1;
  for (let i = 0; i < bytes.length; i++) {
    x ^= x << 13;
    x ^= x >>> 17;
    x ^= x << 5;
    bytes[i] = x & 0xff;
  }
  bytes.set([0xff, 0xd8, 0xff, 0xe0]);
  return `data:image/jpeg;base64,${Buffer.from(bytes).toString('base64')}`;
}

function text(id, words, variant = 'body') {
  return { id, type: 'text', colSpan: 12, props: { text: words, variant, align: 'left' } };
}

function benchProject() {
  const project = blankProject();
  project.site.settings.siteName = 'Café Luna';
  project.site.settings.siteUrl = 'cafe-luna.example';
  project.site.pages = [];
  let n = 0;
  for (let p = 0; p < PAGES; p++) {
    const sections = [];
    for (let s = 0; s < PHOTOS_PER_PAGE; s++) {
      n++;
      sections.push({
        id: `sec-${p}-${s}`,
        sectionType: 'custom',
        padding: 'medium',
        background: { type: 'color', value: '#ffffff' },
        rows: [
          { id: `row-${p}-${s}-a`, elements: [text(`el-${n}-h`, `Heading ${n}`, 'heading')] },
          {
            id: `row-${p}-${s}-b`,
            elements: [
              text(`el-${n}-t`, 'Fresh coffee, baked daily. <b>Open</b> every morning.'),
              { id: `el-${n}-i`, type: 'image', colSpan: 6, props: { src: photo(n), alt: `Photo ${n}`, fit: 'cover' } },
            ],
          },
          {
            id: `row-${p}-${s}-c`,
            elements: [
              {
                id: `el-${n}-b`,
                type: 'button',
                colSpan: 4,
                props: { text: 'Call us', link: 'tel:+3612345678', style: 'primary' },
              },
            ],
          },
        ],
      });
    }
    project.site.pages.push({ id: p === 0 ? 'home' : `pg-${p}`, name: p === 0 ? 'Home' : `Page ${p}`, sections });
  }
  return project;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The same measurements inside Chromium, with the browser's own HTML parser.
// `timeInTurn` is passed in as source text so both sides time alike.
async function inChromium(project, rounds) {
  const served = await startServer();
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ['--js-flags=--expose-gc', ...CHROMIUM_FLAGS],
  });
  try {
    const page = await browser.newPage();
    await page.goto(`${served.address}/bench/export/package.json`);
    return await page.evaluate(
      async ({ project, rounds, timer }) => {
        const { exportFileSet } = await import('/page/export/fileset.js');
        const { zipArchive, zipBytes } = await import('/page/export/zip.js');
        const { zipSync } = await import('/bench/export/node_modules/fflate/esm/browser.js');
        const ROUNDS = rounds;
        const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
        const timeInTurn = new Function('ROUNDS', 'median', `return ${timer}`)(ROUNDS, median);
        const entries = await exportFileSet(project, true);
        const when = new Date();
        const encode = (data) => (typeof data === 'string' ? new TextEncoder().encode(data) : data);
        const runs = [];
        for (let i = 0; i < ROUNDS; i++) {
          const start = performance.now();
          await exportFileSet(project, true);
          runs.push(performance.now() - start);
        }
        const fileSet = { median: median(runs), best: Math.min(...runs) };
        const zips = timeInTurn({
          zipBytes: () => zipBytes(entries, when),
          fflate: () =>
            zipSync(Object.fromEntries(entries.map((e) => [e.name, [encode(e.data), { level: 0, mtime: when }]])), {
              level: 0,
            }),
          zipArchive: () => zipArchive(entries, when),
        });
        return { fileSet, ...zips };
      },
      { project, rounds, timer: timeInTurn.toString() },
    );
  } finally {
    await browser.close();
    await served.close();
  }
}

// Runs each job once to warm up, then all jobs in turn for ROUNDS rounds, so
// that heap growth and page faults fall on every job alike; medians in ms.
function timeInTurn(jobs) {
  for (const fn of Object.values(jobs)) fn();
  const runs = Object.fromEntries(Object.keys(jobs).map((k) => [k, []]));
  for (let i = 0; i < ROUNDS; i++) {
    for (const [name, fn] of Object.entries(jobs)) {
      globalThis.gc();
      const start = performance.now();
      fn();
      runs[name].push(performance.now() - start);
    }
  }
  return Object.fromEntries(Object.entries(runs).map(([k, v]) => [k, { median: median(v), best: Math.min(...v) }]));
}

const project = benchProject();
const entries = await exportFileSet(project, true);
const photos = entries.filter((e) => e.name.startsWith('photos/')).length;
const encode = (data) => (typeof data === 'string' ? new TextEncoder().encode(data) : data);
const total = entries.reduce((sum, e) => sum + encode(e.data).length, 0);
const when = new Date();
const fflateEntries = () =>
  Object.fromEntries(entries.map((e) => [e.name, [encode(e.data), { level: 0, mtime: when }]]));

// The file set is built asynchronously (its made tab icon is compressed by
// the platform), so it is timed round after round on its own.
async function timeFileSet() {
  const runs = [];
  for (let i = 0; i < ROUNDS; i++) {
    const start = performance.now();
    await exportFileSet(project, true);
    runs.push(performance.now() - start);
  }
  return { median: median(runs), best: Math.min(...runs) };
}
const fileSet = await timeFileSet();
const t = timeInTurn({
  zipBytes: () => zipBytes(entries, when),
  fflate: () => zipSync(fflateEntries(), { level: 0 }),
  zipArchive: () => zipArchive(entries, when),
});

const c = await inChromium(project, ROUNDS);

const mb = total / (1024 * 1024);
const line = (label, t) =>
  `${label.padEnd(32)}${t.median.toFixed(1).padStart(7)} ms median (${(mb / (t.median / 1000)).toFixed(0)} MB/s), best ${t.best.toFixed(1)} ms`;
const ratio = (a, b) => `median ${(a.median / b.median).toFixed(2)}, best ${(a.best / b.best).toFixed(2)}`;
// Our time over fflate's: the aim is 0.8 or less.
function report(where, r) {
  console.log(where);
  console.log(line('exportFileSet', r.fileSet));
  console.log(line('zipArchive (blob)', r.zipArchive));
  console.log(line('zipBytes (one byte array)', r.zipBytes));
  console.log(line('fflate zipSync, no compression', r.fflate));
  console.log(`ratio zipArchive / fflate: ${ratio(r.zipArchive, r.fflate)} (aim: 0.8 or less)`);
  console.log(`ratio zipBytes / fflate:   ${ratio(r.zipBytes, r.fflate)} (aim: 0.8 or less)`);
}
console.log(
  `Project: ${PAGES} pages, ${photos} distinct photos, ${entries.length} files, ${mb.toFixed(2)} MB exported; ${ROUNDS} rounds`,
);
report('In Node (jsdom parses the rich text):', { fileSet, ...t });
report('In Chromium:', c);
