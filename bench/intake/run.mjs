// Picture intake benchmark, in Chromium: a 12-megapixel and a 24-megapixel
// JPEG through `optimisePhoto` (element photo: 1600 wide, 120 KiB), beside the
// npm library browser-image-compression on the same files, width and byte
// target, both working in a worker. For each: the time, the output's bytes and
// size, the longest stretch the page's main thread was held (a heartbeat on
// the page measures it), and the structural similarity (SSIM) of the output
// to the original drawn at the output's size. Aim: no slower, no worse SSIM,
// and no main-thread task over 50 ms.
// Run from the repository root after `npm ci` in bench/intake:
//   node bench/intake/run.mjs
import { chromium } from 'playwright-core';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { startServer } from '../../tests/support/server.mjs';
import { chromiumPath } from '../../tests/support/browser.mjs';

const RUNS = Number(process.env.RUNS || 3);
const LIBRARY = '/bench/intake/node_modules/browser-image-compression/dist/browser-image-compression.js';

const served = await startServer();
const profile = await fs.mkdtemp(path.join(os.tmpdir(), 'tavelune-bench-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  viewport: { width: 1400, height: 900 },
  args: [
    '--no-sandbox',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--js-flags=--expose-gc',
  ],
});
const page = context.pages()[0] || (await context.newPage());

try {
  // A plain page of the same server: the intake's modules load from it, and
  // the library may start its worker from a blob address.
  await page.goto(`${served.address}/tests/fixtures/editor/empty.html`);
  await page.addScriptTag({ url: LIBRARY });
  await page.evaluate(setUpPage, LIBRARY);

  console.log('Picture intake: element photo, 1600 px wide, 120 KiB target; median of', RUNS, 'runs');
  console.log(
    'photo        tool                        time ms   bytes    size        SSIM    main thread held / longest task ms',
  );
  for (const [label, width, height] of [
    ['12 MP', 4000, 3000],
    ['24 MP', 6000, 4000],
  ]) {
    const fileBytes = await page.evaluate(({ width, height }) => window.bench.makePhoto(width, height), {
      width,
      height,
    });
    const figures = {};
    for (const tool of ['optimisePhoto', 'browser-image-compression']) {
      const runs = [];
      // A full collection first: making the photo leaves some 100 MB of
      // pixels behind, and the pause of collecting them must not be counted
      // against the tool that happens to run next.
      for (let run = 0; run < RUNS; run++) {
        await page.evaluate(() => globalThis.gc());
        runs.push(await page.evaluate((tool) => window.bench.run(tool), tool));
      }
      runs.sort((a, b) => a.ms - b.ms);
      const median = runs[Math.floor(runs.length / 2)];
      median.longest = Math.max(...runs.map((r) => r.longest));
      median.longestTask = Math.max(...runs.map((r) => r.longestTask));
      figures[tool] = median;
      console.log(
        `${label.padEnd(6)} ${(fileBytes / 1048576).toFixed(1).padStart(4)} MB  ${tool.padEnd(26)} ${median.ms
          .toFixed(0)
          .padStart(
            7,
          )} ${String(median.bytes).padStart(7)}  ${`${median.width}x${median.height}`.padEnd(10)}  ${median.ssim.toFixed(4)}  ${median.longest.toFixed(0).padStart(6)} / ${median.longestTask.toFixed(0)}`,
      );
    }
    const ours = figures.optimisePhoto;
    const theirs = figures['browser-image-compression'];
    console.log(
      `${label}: main thread held by optimisePhoto, longest task ${ours.longestTask.toFixed(0)} ms ` +
        `(aim: within 50 ms); heartbeat's longest gap ${ours.longest.toFixed(0)} ms`,
    );
    console.log(
      `${label}: time ratio (ours / library) ${(ours.ms / theirs.ms).toFixed(2)}, bytes ratio ${(ours.bytes / theirs.bytes).toFixed(2)}, SSIM ours ${ours.ssim.toFixed(4)} vs ${theirs.ssim.toFixed(4)}, main thread held at most ours ${ours.longest.toFixed(0)} ms vs ${theirs.longest.toFixed(0)} ms, longest task ours ${ours.longestTask.toFixed(0)} ms vs ${theirs.longestTask.toFixed(0)} ms`,
    );
  }
} finally {
  await context.close();
  await served.close();
  await fs.rm(profile, { recursive: true, force: true });
}

// Runs in the page: makes the photo, runs a tool on it, measures the output.
function setUpPage(libraryUrl) {
  const TARGET = { maxW: 1600, bytes: 122880 };
  let photo = null;

  // A photo-like picture: soft light, many shapes and fine grain.
  window.bench = {
    async makePhoto(width, height) {
      const canvas = new OffscreenCanvas(width, height);
      const x = canvas.getContext('2d');
      const g = x.createLinearGradient(0, 0, width, height);
      g.addColorStop(0, '#2b4a6f');
      g.addColorStop(0.5, '#9a7b5a');
      g.addColorStop(1, '#e8c07a');
      x.fillStyle = g;
      x.fillRect(0, 0, width, height);
      let seed = 11;
      const random = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 4294967296;
      for (let i = 0; i < 1500; i++) {
        x.fillStyle = `hsla(${random() * 360},${30 + random() * 40}%,${25 + random() * 50}%,${0.2 + random() * 0.5})`;
        x.beginPath();
        x.ellipse(
          random() * width,
          random() * height,
          10 + random() * width * 0.08,
          10 + random() * height * 0.08,
          random() * 3,
          0,
          7,
        );
        x.fill();
      }
      const grain = x.getImageData(0, 0, width, height);
      for (let i = 0; i < grain.data.length; i += 4) {
        const n = (random() - 0.5) * 24;
        grain.data[i] += n;
        grain.data[i + 1] += n;
        grain.data[i + 2] += n;
      }
      x.putImageData(grain, 0, 0);
      const blob = await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.92 });
      photo = new File([blob], 'photo.jpg', { type: 'image/jpeg' });
      return photo.size;
    },

    async run(tool) {
      // The heartbeat: the longest gap between two of its tasks is the
      // longest stretch the main thread could not answer.
      let longest = 0;
      let beating = true;
      // Timers run at most every 4 ms, so the heartbeat itself costs little.
      let last = performance.now();
      const beat = () => {
        const now = performance.now();
        longest = Math.max(longest, now - last);
        last = now;
        if (beating) setTimeout(beat, 0);
      };
      setTimeout(beat, 0);

      // The page's own count of tasks over 50 ms, beside the heartbeat.
      let longestTask = 0;
      const observer = new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) longestTask = Math.max(longestTask, entry.duration);
      });
      observer.observe({ type: 'longtask' });

      const start = performance.now();
      let uri;
      if (tool === 'optimisePhoto') {
        const { optimisePhoto } = await import('/page/media/intake.js');
        uri = (await optimisePhoto(photo, TARGET)).uri;
      } else {
        const blob = await window.imageCompression(photo, {
          maxSizeMB: TARGET.bytes / 1048576,
          maxWidthOrHeight: TARGET.maxW,
          initialQuality: 0.85,
          fileType: 'image/jpeg',
          useWebWorker: true,
          libURL: new URL(libraryUrl, location.href).href,
        });
        uri = await new Promise((resolve) => {
          const reader = new FileReader();
          reader.onload = () => resolve(reader.result);
          reader.readAsDataURL(blob);
        });
      }
      const end = performance.now();
      const ms = end - start;
      beating = false;
      // The stretch still open when the tool answered counts too; the
      // measuring below does not.
      longest = Math.max(longest, end - last);
      for (const entry of observer.takeRecords()) longestTask = Math.max(longestTask, entry.duration);
      observer.disconnect();
      const bytes = Math.round((3 * (uri.length - uri.indexOf(',') - 1)) / 4);
      const { ssim, width, height } = await compare(uri);
      return { ms, bytes, ssim, width, height, longest, longestTask };
    },
  };

  // SSIM of the output's luma against the original drawn at the output's
  // size, over 8 by 8 windows moved 4 pixels at a time.
  async function compare(uri) {
    const output = new Image();
    output.src = uri;
    await output.decode();
    const width = output.naturalWidth;
    const height = output.naturalHeight;
    const lumaOf = (source) => {
      const canvas = new OffscreenCanvas(width, height);
      const x = canvas.getContext('2d');
      x.imageSmoothingQuality = 'high';
      x.drawImage(source, 0, 0, width, height);
      const data = x.getImageData(0, 0, width, height).data;
      const luma = new Float32Array(width * height);
      for (let i = 0, p = 0; p < luma.length; i += 4, p++) {
        luma[p] = 0.299 * data[i] + 0.587 * data[i + 1] + 0.114 * data[i + 2];
      }
      return luma;
    };
    const original = await createImageBitmap(photo);
    const a = lumaOf(original);
    const b = lumaOf(output);
    original.close();
    const c1 = (0.01 * 255) ** 2;
    const c2 = (0.03 * 255) ** 2;
    let sum = 0;
    let windows = 0;
    for (let y = 0; y + 8 <= height; y += 4) {
      for (let x = 0; x + 8 <= width; x += 4) {
        let ma = 0;
        let mb = 0;
        for (let j = 0; j < 8; j++) {
          for (let i = 0; i < 8; i++) {
            ma += a[(y + j) * width + x + i];
            mb += b[(y + j) * width + x + i];
          }
        }
        ma /= 64;
        mb /= 64;
        let va = 0;
        let vb = 0;
        let cov = 0;
        for (let j = 0; j < 8; j++) {
          for (let i = 0; i < 8; i++) {
            const da = a[(y + j) * width + x + i] - ma;
            const db = b[(y + j) * width + x + i] - mb;
            va += da * da;
            vb += db * db;
            cov += da * db;
          }
        }
        va /= 63;
        vb /= 63;
        cov /= 63;
        sum += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
        windows++;
      }
    }
    return { ssim: sum / windows, width, height };
  }
}
