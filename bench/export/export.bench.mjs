// Export benchmark: a 20-page project with 60 distinct photos (about 8 MB).
// Times exportFileSet and the stored ZIP writer, and the same entries through
// fflate's zipSync without compression for comparison.
// Run: cd bench/export && npm install && node export.bench.mjs
import { zipSync } from 'fflate';
import { blankProject } from '../../page/model/document.js';
import { exportFileSet } from '../../page/export/fileset.js';
import { zipArchive, zipBytes } from '../../page/export/zip.js';

const PAGES = 20;
const PHOTOS_PER_PAGE = 3;
const PHOTO_BYTES = 136 * 1024;
const ROUNDS = 9;

// Deterministic noise behind a JPEG start marker: incompressible, like a photo.
function photo(seed) {
  const bytes = new Uint8Array(PHOTO_BYTES);
  let x = seed * 2654435761 + 1;
  for (let i = 0; i < bytes.length; i++) {
    x ^= x << 13; x ^= x >>> 17; x ^= x << 5;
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
        id: `sec-${p}-${s}`, sectionType: 'custom', padding: 'medium', background: { type: 'color', value: '#ffffff' },
        rows: [
          { id: `row-${p}-${s}-a`, elements: [text(`el-${n}-h`, `Heading ${n}`, 'heading')] },
          { id: `row-${p}-${s}-b`, elements: [
            text(`el-${n}-t`, 'Fresh coffee, baked daily. <b>Open</b> every morning.'),
            { id: `el-${n}-i`, type: 'image', colSpan: 6, props: { src: photo(n), alt: `Photo ${n}`, fit: 'cover' } },
          ] },
          { id: `row-${p}-${s}-c`, elements: [
            { id: `el-${n}-b`, type: 'button', colSpan: 4, props: { text: 'Call us', link: 'tel:+3612345678', style: 'primary' } },
          ] },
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

function time(fn) {
  fn();
  const runs = [];
  for (let i = 0; i < ROUNDS; i++) {
    const start = performance.now();
    fn();
    runs.push(performance.now() - start);
  }
  return median(runs);
}

const project = benchProject();
const entries = exportFileSet(project, true);
const photos = entries.filter((e) => e.name.startsWith('photos/')).length;
const bytes = entries.map((e) => (typeof e.data === 'string' ? new TextEncoder().encode(e.data) : e.data));
const total = bytes.reduce((sum, b) => sum + b.length, 0);
const when = new Date();

const fileSetMs = time(() => exportFileSet(project, true));
const zipMs = time(() => zipBytes(entries, when));
const blobMs = time(() => zipArchive(entries, when));
const fflateInput = Object.fromEntries(entries.map((e, i) => [e.name, [bytes[i], { level: 0, mtime: when }]]));
const fflateMs = time(() => zipSync(fflateInput, { level: 0 }));
const fflateTextMs = time(() => zipSync(Object.fromEntries(entries.map((e) => [e.name,
  [typeof e.data === 'string' ? new TextEncoder().encode(e.data) : e.data, { level: 0, mtime: when }]])), { level: 0 }));

const mb = total / (1024 * 1024);
const rate = (ms) => `${(mb / (ms / 1000)).toFixed(0)} MB/s`;
console.log(`Project: ${PAGES} pages, ${photos} distinct photos, ${entries.length} files, ${mb.toFixed(2)} MB exported`);
console.log(`exportFileSet            ${fileSetMs.toFixed(1)} ms  (${rate(fileSetMs)})`);
console.log(`zipBytes (Tavelune)      ${zipMs.toFixed(1)} ms  (${rate(zipMs)})`);
console.log(`zipArchive blob          ${blobMs.toFixed(1)} ms  (${rate(blobMs)})`);
console.log(`fflate zipSync level 0   ${fflateMs.toFixed(1)} ms  (${rate(fflateMs)})  bytes given`);
console.log(`fflate zipSync level 0   ${fflateTextMs.toFixed(1)} ms  (${rate(fflateTextMs)})  text encoded in the run`);
console.log(`ratio zipBytes / fflate: ${(zipMs / fflateMs).toFixed(2)} (aim: at most 1.5)`);
console.log(`ratio zipArchive / fflate (text encoded too): ${(blobMs / fflateTextMs).toFixed(2)}`);
