// Rich-text benchmark, in Chromium:
// 1. the time from a keystroke in an inline edit on the canvas to the next
//    painted frame, on a page of ten sections, and on that page in a project
//    holding about 30 MB of pictures (aim: 16.7 ms, one frame, at the 95th
//    percentile);
// 2. the rich-text cleaner beside DOMPurify on the same markup: pasted
//    documents, the cross-site scripting vectors of the tests, random markup,
//    and deep nesting (aim: no slower).
// Run from the repository root after `npm ci` in bench/richtext:
//   node bench/richtext/run.mjs
// (KEYSTROKES_ONLY=1 runs the first part alone.)
import { chromium } from 'playwright-core';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { startServer } from '../../tests/support/server.mjs';
import { CHROMIUM_FLAGS, chromiumPath } from '../../tests/support/browser.mjs';
import { tenSectionProject } from './projects.mjs';

const KEYSTROKES = Number(process.env.KEYSTROKES || 120);
const PICTURE_MB = 30;
const AIM_MS = 16.7;

const served = await startServer();
const profile = await fs.mkdtemp(path.join(os.tmpdir(), 'tavelune-bench-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  viewport: { width: 1400, height: 900 },
  args: CHROMIUM_FLAGS,
});
const page = context.pages()[0] || (await context.newPage());

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
const ms = (n) => n.toFixed(1).padStart(7);

async function openEditor() {
  await page.goto(`${served.address}/page/index.html`);
  await page.waitForFunction(() => document.documentElement.dataset.startup === 'done', null, { timeout: 120000 });
  await page.evaluate(async () => (await import('/page/start/start-page.js')).hideStartScreen());
}

// Noise pictures as JPEG data: URIs, about `megabytes` in all.
function makePictures(megabytes) {
  return page.evaluate(async (megabytes) => {
    const pictures = [];
    let bytes = 0;
    while (bytes < megabytes * 1024 * 1024) {
      const canvas = new OffscreenCanvas(1600, 1200);
      const context = canvas.getContext('2d');
      const image = context.createImageData(1600, 1200);
      for (let i = 0; i < image.data.length; i++) image.data[i] = (Math.random() * 256) | 0;
      context.putImageData(image, 0, 0);
      const blob = await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.6 });
      bytes += blob.size;
      pictures.push(
        await new Promise((resolve) => {
          const reader = new FileReader();
          reader.onload = () => resolve(reader.result);
          reader.readAsDataURL(blob);
        }),
      );
    }
    return pictures;
  }, megabytes);
}

// Keystroke to the next painted frame: the time from the key's event to a
// task queued from the next animation frame, which runs once that frame is
// painted.
async function keystrokeLatency(project, label) {
  await openEditor();
  await page.evaluate((text) => window.Tavelune.openFile({ name: 'Bench.tavelune', text }), JSON.stringify(project));
  const target = '#canvas [data-el-id="el-a5"] p';
  await page.waitForSelector(target);
  await page.locator(target).scrollIntoViewIfNeeded();
  await page.dblclick(target);
  await page.waitForFunction(() => document.activeElement?.isContentEditable);
  await page.evaluate(() => {
    window.latencies = [];
    document.addEventListener(
      'keydown',
      (event) => {
        const start = event.timeStamp;
        requestAnimationFrame(() => setTimeout(() => window.latencies.push(performance.now() - start), 0));
      },
      true,
    );
  });
  const words = 'fresh bread and warm rolls every morning ';
  for (let i = 0; i < KEYSTROKES; i++) {
    await page.keyboard.press(words[i % words.length] === ' ' ? 'Space' : words[i % words.length]);
    await page.waitForFunction((n) => window.latencies.length >= n, i + 1);
  }
  const times = (await page.evaluate(() => window.latencies)).sort((a, b) => a - b);
  const stored = await page.evaluate(async () => {
    const { editor } = await import('/page/editor/state.js');
    return JSON.stringify(editor.project).length;
  });
  // Leave no unsaved change and no backup, so the next start asks nothing.
  await page.keyboard.press('Escape');
  await page.evaluate(async () => {
    (await import('/page/editor/state.js')).editor.dirty = false;
    await (await import('/page/model/backup.js')).clearBackup();
  });
  return { label, stored, p50: percentile(times, 50), p95: percentile(times, 95), max: times[times.length - 1] };
}

async function cleanerBeside() {
  await page.goto(`${served.address}/tests/fixtures/richtext/cleaner.html`);
  return page.evaluate(async () => {
    const { cleanRichText } = await import('/page/model/richtext.js');
    const { default: DOMPurify } = await import('/bench/richtext/node_modules/dompurify/dist/purify.es.mjs');
    const { XSS_VECTORS, randomHtml, seededRandom } = await import('/tests/fixtures/richtext/corpus.mjs');
    const { PASTED } = await import('/bench/richtext/pasted.mjs');
    const { timeIt } = await import('/bench/render/measure.mjs');
    // DOMPurify keeping about what the stored rich text keeps.
    const purifyOptions = {
      ALLOWED_TAGS: ['strong', 'b', 'em', 'i', 'a', 'br', 'ul', 'ol', 'li', 'span', 'p', 'div'],
      ALLOWED_ATTR: ['href', 'style', 'data-color', 'data-line', 'data-weight'],
    };
    const purify = (html) => DOMPurify.sanitize(html, purifyOptions);
    const rnd = seededRandom(2027);
    const random = Array.from({ length: 300 }, () => randomHtml(rnd));
    const deep = (n) => `${'<b><i>'.repeat(n)}deep${'</i></b>'.repeat(n)}`;
    const sets = [
      ...PASTED.map(([name, html]) => [`pasted: ${name} (${(html.length / 1024).toFixed(0)} KB)`, [html], 20]),
      [`XSS vectors (${XSS_VECTORS.length})`, XSS_VECTORS, 20],
      ['random markup (300)', random, 10],
      ['nested <b><i> x 2,500', [deep(2500)], 3],
      ['nested <b><i> x 5,000', [deep(5000)], 3],
      ['nested <b><i> x 20,000', [deep(20000)], 1],
    ];
    return sets.map(([label, inputs, runs]) => {
      const ours = timeIt(() => inputs.forEach(cleanRichText), runs, 1);
      const theirs = timeIt(() => inputs.forEach(purify), runs, 1);
      return { label, ours: ours.median, theirs: theirs.median };
    });
  });
}

try {
  console.log('Keystroke to painted frame in an inline edit (ms):');
  console.log(
    `${'page'.padEnd(44)}${'p50'.padStart(7)}${'p95'.padStart(7)}${'max'.padStart(7)}  p95 / ${AIM_MS} ms aim`,
  );
  const plain = await keystrokeLatency(tenSectionProject(), 'ten sections');
  await openEditor();
  const pictures = await makePictures(PICTURE_MB);
  const heavy = await keystrokeLatency(tenSectionProject(pictures), `ten sections, ${pictures.length} pictures`);
  for (const r of [plain, heavy]) {
    const label = `${r.label} (${(r.stored / 1048576).toFixed(1)} MB project)`;
    console.log(`${label.padEnd(44)}${ms(r.p50)}${ms(r.p95)}${ms(r.max)}  ${(r.p95 / AIM_MS).toFixed(2)}`);
  }
  console.log(`ratio of p95, with pictures / without: ${(heavy.p95 / plain.p95).toFixed(2)}`);
  // KEYSTROKES_ONLY=1 leaves out the cleaner, for runs that time typing alone.
  if (process.env.KEYSTROKES_ONLY !== '1') await compareCleaners();
} finally {
  await context.close();
  await served.close();
  await fs.rm(profile, { recursive: true, force: true });
}

async function compareCleaners() {
  console.log('\nThe cleaner beside DOMPurify, median ms per set (lower is better):');
  console.log(`${'markup'.padEnd(36)}${'cleaner'.padStart(10)}${'DOMPurify'.padStart(11)}  ratio`);
  for (const r of await cleanerBeside()) {
    console.log(
      `${r.label.padEnd(36)}${r.ours.toFixed(2).padStart(10)}${r.theirs.toFixed(2).padStart(11)}  ${(r.ours / r.theirs).toFixed(2)}`,
    );
  }
}
