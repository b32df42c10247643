// Interaction benchmark: how smooth dragging stays. In Chromium, with
// Playwright's mouse driving the browser's own drag and drop:
//   - a palette item dragged over every drop zone and every element side of
//     a 10-section page, and released where it drops nothing;
//   - the resize handle of an element dragged through every span (6 up to
//     12, down to 3 and back), which draws the whole canvas at each change;
// each on a plain project and on the same project holding 30 MB of photos.
//
//   node bench/interaction/interaction.bench.mjs [runs]
//
// Frame: the interval between animation frames while the pointer moves (a
// frame that takes longer than 16.7 ms is a dropped frame at 60 Hz).
// Handling: the page's work for one pointer event, from the first listener
// to the last with the layout it causes.
import { openEditor, openProject } from '../../tests/support/editor-page.mjs';

const runs = Number(process.argv[2] || 2);
const PHOTO_BYTES = 30e6;

const text = (id, words, colSpan = 12) => ({ id, type: 'text', colSpan, props: { text: words, variant: 'body' } });
const image = (id, src) => ({ id, type: 'image', colSpan: 6, props: { src, alt: 'A photo', fit: 'cover' } });

// Ten sections of headings, photos side by side, a card beside two elements,
// and a row of four.
function project(photos) {
  const photo = (i) => photos[i % photos.length] ?? '';
  const sections = Array.from({ length: 10 }, (_, s) => ({
    id: `sec-${s}`,
    sectionType: s === 0 ? 'hero' : 'custom',
    rows: [
      { id: `r-${s}-1`, elements: [text(`h-${s}`, `Section ${s + 1}`)] },
      { id: `r-${s}-2`, elements: [image(`p-${s}-a`, photo(2 * s)), image(`p-${s}-b`, photo(2 * s + 1))] },
      {
        id: `r-${s}-3`,
        elements: [
          {
            id: `c-${s}`,
            type: 'card',
            colSpan: 4,
            props: { children: [text(`ct-${s}`, 'In the card'), text(`cu-${s}`, 'More in the card')] },
          },
          text(`t-${s}-a`, 'Beside the card', 4),
          text(`t-${s}-b`, 'And one more', 4),
        ],
      },
      {
        id: `r-${s}-4`,
        elements: ['a', 'b', 'c', 'd'].map((k) => text(`q-${s}-${k}`, 'A quarter', 3)),
      },
    ],
  }));
  return { formatVersion: 2, edition: 2027, site: { settings: {}, pages: [{ id: 'home', name: 'Home', sections }] } };
}

// Photo-like JPEGs made in the page (noise over a gradient does not
// compress), until they hold `bytes` of data.
function makePhotos(page, bytes) {
  return page.evaluate(async (bytes) => {
    const photos = [];
    let total = 0;
    const canvas = document.createElement('canvas');
    canvas.width = 1600;
    canvas.height = 1200;
    const g = canvas.getContext('2d');
    while (total < bytes) {
      const pixels = g.createImageData(canvas.width, canvas.height);
      for (let i = 0; i < pixels.data.length; i += 4) {
        const x = (i / 4) % canvas.width;
        pixels.data[i] = (x / 7 + Math.random() * 90 + photos.length * 23) % 256;
        pixels.data[i + 1] = Math.random() * 255;
        pixels.data[i + 2] = (x / 5 + Math.random() * 60) % 256;
        pixels.data[i + 3] = 255;
      }
      g.putImageData(pixels, 0, 0);
      const uri = canvas.toDataURL('image/jpeg', 0.9);
      photos.push(uri);
      total += uri.length;
    }
    return photos;
  }, bytes);
}

// Records frame intervals and the handling of `types` events until stopped.
const record = (page, types) =>
  page.evaluate((types) => {
    const log = { frames: [], handling: [], recording: true };
    window.benchLog = log;
    let last = null;
    const tick = (t) => {
      if (last !== null) log.frames.push(t - last);
      last = t;
      if (log.recording) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    let started = 0;
    for (const type of types) {
      window.addEventListener(type, () => (started = performance.now()), { capture: true });
      window.addEventListener(type, () => {
        if (!log.recording) return;
        void document.body.offsetHeight;
        log.handling.push(performance.now() - started);
      });
    }
  }, types);

const stop = (page) =>
  page.evaluate(() => {
    window.benchLog.recording = false;
    return { frames: window.benchLog.frames, handling: window.benchLog.handling };
  });

async function center(page, handle) {
  const box = await handle.boundingBox();
  return box && { x: box.x + box.width / 2, y: box.y + box.height / 2, box };
}

async function hover(page, { x, y }) {
  await page.mouse.move(x - 2, y);
  await page.mouse.move(x, y);
}

async function paletteDrag(page) {
  const item = await center(page, page.locator('.pal-item[data-palette="text"]'));
  await page.mouse.move(item.x, item.y);
  await page.mouse.down();
  await page.mouse.move(item.x + 8, item.y + 8, { steps: 3 });
  await page.waitForSelector('#canvas .qm-dz');
  await record(page, ['dragover']);
  const targets = await page.locator('#canvas .qm-dz, #canvas .dz-sides > [data-el-id]').elementHandles();
  for (const target of targets) {
    await target.evaluate((node) => node.scrollIntoView({ block: 'center' }));
    const at = await center(page, target);
    if (!at) continue;
    if (await target.evaluate((node) => node.classList.contains('qm-dz'))) {
      await hover(page, at);
    } else {
      await hover(page, { x: at.box.x + 4, y: at.y });
      await hover(page, { x: at.box.x + at.box.width - 4, y: at.y });
    }
  }
  const result = await stop(page);
  await hover(page, item);
  await page.mouse.up();
  await page.waitForFunction(() => document.querySelectorAll('#canvas .qm-dz').length === 0);
  return { ...result, moves: targets.length };
}

async function resizeDrag(page) {
  const photo = page.locator('#canvas [data-el-id="p-5-a"]');
  await photo.scrollIntoViewIfNeeded();
  await photo.click();
  const handle = await center(page, page.locator('#canvas [data-resize]'));
  const pitch = await photo.evaluate((box) => {
    const row = box.parentElement;
    const style = getComputedStyle(row);
    return (row.clientWidth + parseFloat(style.columnGap)) / 12;
  });
  await page.mouse.move(handle.x, handle.y);
  await page.mouse.down();
  await record(page, ['pointermove']);
  const step = 4;
  const path = [];
  for (let dx = 0; dx <= 6 * pitch; dx += step) path.push(dx);
  for (let dx = 6 * pitch; dx >= -3 * pitch; dx -= step) path.push(dx);
  for (let dx = -3 * pitch; dx <= 0; dx += step) path.push(dx);
  for (const dx of path) await page.mouse.move(handle.x + dx, handle.y);
  const result = await stop(page);
  await page.mouse.up();
  return { ...result, moves: path.length };
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? 0;
};

const b = await openEditor({ width: 1400, height: 900 });
const results = {};
try {
  const photos = await makePhotos(b.page, PHOTO_BYTES);
  const photoBytes = photos.reduce((sum, p) => sum + p.length, 0);
  const variants = { plain: project([]), photos: project(photos) };
  for (const [name, doc] of Object.entries(variants)) {
    for (const [kind, run] of Object.entries({ 'palette drag': paletteDrag, resize: resizeDrag })) {
      const all = { frames: [], handling: [], moves: 0 };
      for (let i = 0; i < runs; i++) {
        await b.page.evaluate(async () => (await import('/page/editor/status.js')).setDirty(false));
        await openProject(b.page, doc);
        await b.page.waitForSelector('#canvas [data-el-id="p-5-a"]');
        await b.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 200))));
        const one = await run(b.page);
        all.frames.push(...one.frames);
        all.handling.push(...one.handling);
        all.moves += one.moves;
      }
      results[`${kind}, ${name}`] = all;
    }
  }
  console.log(
    `Interaction in Chromium, 1400 x 900 window, ${runs} runs each; the photo project holds ${photos.length} photos, ${(photoBytes / 1e6).toFixed(1)} MB.`,
  );
  console.log('Milliseconds. Frame: interval between animation frames; handling: one pointer event with its layout.');
  const col = (v, w = 9) => String(v).padStart(w);
  console.log(
    `${''.padEnd(22)}${col('events')}${col('frames')}${col('p50')}${col('p95')}${col('max')}${col('>16.7')}  |${col('handle p95', 12)}${col('max')}`,
  );
  for (const [name, r] of Object.entries(results)) {
    const slow = r.frames.filter((f) => f > 16.7).length;
    console.log(
      `${name.padEnd(22)}${col(r.handling.length)}${col(r.frames.length)}${col(percentile(r.frames, 50).toFixed(1))}${col(percentile(r.frames, 95).toFixed(1))}${col(Math.max(...r.frames).toFixed(1))}${col(slow)}  |${col(percentile(r.handling, 95).toFixed(2), 12)}${col(Math.max(...r.handling).toFixed(2))}`,
    );
  }
  for (const kind of ['palette drag', 'resize']) {
    const plain = results[`${kind}, plain`];
    const heavy = results[`${kind}, photos`];
    console.log(
      `${kind}: 30 MB / plain, p95 frame ${(percentile(heavy.frames, 95) / percentile(plain.frames, 95)).toFixed(2)}x, p95 handling ${(percentile(heavy.handling, 95) / percentile(plain.handling, 95)).toFixed(2)}x; aim: p95 frame within 16.7 ms.`,
    );
  }
} finally {
  await b.close();
}
