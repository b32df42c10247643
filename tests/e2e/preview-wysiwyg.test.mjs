// What you preview is what you publish: for each template and for a
// project using every feature, a screenshot of the preview and one of the
// exported page, served as a web host serves it, are the same picture at
// the preview's desktop width (1200), at phone width (375) and at 1280.
import { window } from '../support/dom.mjs';
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { openEditor, openProject } from '../support/editor-page.mjs';
import { startServer } from '../support/server.mjs';
import { exportFileSet, exportPageNames } from '../../page/export/fileset.js';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';
import { everyFeatureProject } from '../fixtures/export/every-feature.mjs';

const PROJECTS = [
  ...TEMPLATES.map((template) => [template.key, buildTemplateProject(template)]),
  ['every feature', everyFeatureProject()],
];

let b;
let page;
let site;
let exported;
let root;
before(async () => {
  root = await fs.mkdtemp(path.join(os.tmpdir(), 'tavelune-wysiwyg-'));
  for (const [i, [, project]] of PROJECTS.entries()) {
    for (const file of await exportFileSet(project, false)) {
      const target = path.join(root, String(i), file.name);
      await fs.mkdir(path.dirname(target), { recursive: true });
      await fs.writeFile(target, file.data);
    }
  }
  site = await startServer(root);
  b = await openEditor({ width: 1500, height: 1000 });
  page = b.page;
  exported = await b.context.newPage();
});
after(async () => {
  await b?.close();
  await site?.close();
  if (root) await fs.rm(root, { recursive: true, force: true });
});

// Waits until a document has its fonts and every picture, in an img or as
// a background, decoded.
function settled() {
  return (async () => {
    await document.fonts.ready;
    const urls = new Set([...document.images].map((img) => img.currentSrc || img.src));
    for (const node of document.querySelectorAll('*')) {
      for (const m of getComputedStyle(node).backgroundImage.matchAll(/url\("?(.*?)"?\)/g)) urls.add(m[1]);
    }
    await Promise.all(
      [...urls].map((url) => {
        const img = new Image();
        img.src = url;
        return img.decode().catch(() => {});
      }),
    );
    await Promise.all([...document.images].map((img) => img.decode().catch(() => {})));
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  })();
}

const shownFrame = async () => (await page.$('#previewFrame')).contentFrame();

// The preview's frame showing the page titled `title` in a site block put in
// since the last one was marked (see below), settled.
async function previewFrame(title) {
  const frame = await shownFrame();
  await frame.waitForFunction(
    (title) =>
      document.querySelector('.qm-site') &&
      !document.querySelector('.qm-site').seenBefore &&
      document.title === title &&
      document.readyState === 'complete',
    title,
  );
  await frame.evaluate(settled);
  return frame;
}

async function exportedShot(address, width, height) {
  await exported.setViewportSize({ width, height });
  await exported.goto(address);
  await exported.evaluate(settled);
  return exported.screenshot();
}

// How two screenshots differ: the share of pixels that differ, the largest
// difference in one colour channel and the bounding box of the differing
// pixels, compared in the browser's own image decoder.
function difference(first, second) {
  return exported.evaluate(
    async ([a, b]) => {
      const pixels = async (data) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const { data: rgba } = context.getImageData(0, 0, bitmap.width, bitmap.height);
        return { width: bitmap.width, height: bitmap.height, rgba };
      };
      const [x, y] = await Promise.all([pixels(a), pixels(b)]);
      if (x.width !== y.width || x.height !== y.height) return { size: [x.width, x.height, y.width, y.height] };
      let count = 0;
      let largest = 0;
      let box = null;
      for (let i = 0; i < x.rgba.length; i += 4) {
        const delta = Math.max(
          Math.abs(x.rgba[i] - y.rgba[i]),
          Math.abs(x.rgba[i + 1] - y.rgba[i + 1]),
          Math.abs(x.rgba[i + 2] - y.rgba[i + 2]),
        );
        if (delta === 0) continue;
        count += 1;
        largest = Math.max(largest, delta);
        const px = (i / 4) % x.width;
        const py = Math.floor(i / 4 / x.width);
        box = box
          ? [Math.min(box[0], px), Math.min(box[1], py), Math.max(box[2], px), Math.max(box[3], py)]
          : [px, py, px, py];
      }
      return { share: count / (x.width * x.height), count, largest, box };
    },
    [first.toString('base64'), second.toString('base64')],
  );
}

// The frame in the editor is composited apart from a page of its own, so the
// anti-aliased edges of rounded and semi-transparent shapes (a pill button's
// rim, the faded social icons) may come out a shade apart; measured here at
// under 0.03% of the pixels and at most 40 in one channel. Anything more,
// such as a word or a colour that differs, fails.
const MOST_PIXELS = 0.001;
const MOST_CHANNEL = 64;

async function assertSamePicture(name, previewShot, exportShot) {
  const diff = await difference(previewShot, exportShot);
  if (!diff.size && diff.share <= MOST_PIXELS && diff.largest <= MOST_CHANNEL) return;
  await fs.writeFile(path.join(b.outDir, `wysiwyg-${name}-preview.png`), previewShot);
  await fs.writeFile(path.join(b.outDir, `wysiwyg-${name}-export.png`), exportShot);
  assert.fail(`${name}: the preview and the exported page differ: ${JSON.stringify(diff)} (pictures in test-output/)`);
}

for (const [i, [name, project]] of PROJECTS.entries()) {
  test(`${name}: the preview and the exported page are the same picture`, async () => {
    if (await page.evaluate(() => document.body.classList.contains('preview'))) await page.click('#btnPreview');
    await openProject(page, project);
    const names = exportPageNames(project);
    for (const [p, pageOfSite] of project.site.pages.entries()) {
      const address = `${site.address}/${i}/${names[p]}`;
      if (p === 0) {
        await page.click('#btnPreview');
      } else {
        // Pages that share a name share a title: the old page is marked.
        await (await shownFrame()).evaluate(() => (document.querySelector('.qm-site').seenBefore = true));
        await page.selectOption('#previewPage', pageOfSite.id);
      }
      const text = await fs.readFile(path.join(root, String(i), names[p]), 'utf8');
      const title = new window.DOMParser().parseFromString(text, 'text/html').title;
      for (const width of ['desktop', 'phone']) {
        // The centred frame starts on a whole pixel, as a screenshot of it must.
        await page.setViewportSize({ width: width === 'desktop' ? 1500 : 1501, height: 1000 });
        await page.click(width === 'desktop' ? '#btnWidthFull' : '#btnWidthPhone');
        await previewFrame(title);
        const frame = page.locator('#previewFrame');
        const size = await frame.evaluate((node) => {
          const box = node.getBoundingClientRect();
          return { x: Math.round(box.x), y: Math.round(box.y), width: node.clientWidth, height: node.clientHeight };
        });
        assert.equal(size.width, width === 'desktop' ? 1200 : 375);
        const shot = await page.screenshot({ clip: size });
        await assertSamePicture(`${name}-${p}-${width}`, shot, await exportedShot(address, size.width, size.height));
      }
      // The document the preview's frame holds, at 1280 pixels in a frame of its own.
      const srcdoc = await (await shownFrame()).content();
      await exported.setViewportSize({ width: 1280, height: 900 });
      await exported.setContent(
        '<body style="margin:0"><iframe sandbox="allow-scripts" style="display:block;border:0;width:1280px;height:900px"></iframe></body>',
      );
      await exported.locator('iframe').evaluate((node, srcdoc) => (node.srcdoc = srcdoc), srcdoc);
      const wide = await (await exported.$('iframe')).contentFrame();
      await wide.waitForFunction((title) => document.title === title && document.readyState === 'complete', title);
      await wide.evaluate(settled);
      const shot = await exported.screenshot();
      await assertSamePicture(`${name}-${p}-1280`, shot, await exportedShot(address, 1280, 900));
    }
  });
}
