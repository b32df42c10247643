// Exported sites in a real Chromium on a static server: at 1280 and 390
// wide, no page of any template, of one with Poppins headings or of a project
// using every feature has a failing request or a console error, every
// page's tab icon loads as a picture holding the pixels drawn for it, and
// every face a page preloads is fetched once and drawn with.
import '../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openBrowser } from '../support/browser.mjs';
import { writeFileSet } from '../support/lighthouse.mjs';
import { startServer } from '../support/server.mjs';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';
import { exportFileSet } from '../../page/export/fileset.js';
import { everyFeatureProject } from '../fixtures/export/every-feature.mjs';
import { madeIconPixels } from '../../page/export/tab-icon.js';

function namedTemplate(template) {
  const project = buildTemplateProject(template);
  Object.assign(project.site.settings, {
    siteName: 'Café Luna',
    description: 'Fresh coffee and cake in the heart of town, baked every morning.',
  });
  return project;
}

// A template with Poppins headings over Inter body text: its headings and
// the bar's name are drawn in Poppins's 700 face, which is a file of its own.
function poppinsHeadings() {
  const project = namedTemplate(TEMPLATES[0]);
  project.site.settings.fonts = { heading: 'poppins', body: 'inter' };
  return project;
}

const projects = () => [
  ...TEMPLATES.map((t) => [`template ${t.key}`, namedTemplate(t)]),
  ['Poppins headings', poppinsHeadings()],
  ['every feature', everyFeatureProject()],
];

// Each preloaded font of the page: how often it was fetched (twice when the
// preload does not match the style sheet's request) and whether the very
// face the style sheet names that file for (its family, style and weights)
// was loaded, which Chromium does only for a face it draws words in.
function preloadedFonts() {
  return document.fonts.ready.then(() => {
    const rules = [...document.styleSheets].flatMap((s) => [...s.cssRules]).filter((r) => r instanceof CSSFontFaceRule);
    const plain = (value) => value.replace(/"/g, '').trim();
    return [...document.querySelectorAll('link[rel="preload"]')].map((link) => {
      const rule = rules.find((r) => r.style.getPropertyValue('src').includes(link.getAttribute('href')));
      const face = [...document.fonts].find(
        (f) =>
          rule &&
          plain(f.family) === plain(rule.style.getPropertyValue('font-family')) &&
          f.style === rule.style.getPropertyValue('font-style') &&
          f.weight === rule.style.getPropertyValue('font-weight'),
      );
      return {
        href: link.getAttribute('href'),
        fetched: performance.getEntriesByName(link.href).length,
        loaded: face?.status === 'loaded',
      };
    });
  });
}

// The tab icon's pixels as the browser decodes them (RGBA, row by row).
function iconPixels(href) {
  const img = new Image();
  img.src = href;
  return img.decode().then(() => {
    const canvas = document.createElement('canvas');
    canvas.width = img.naturalWidth;
    canvas.height = img.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(img, 0, 0);
    return [...context.getImageData(0, 0, canvas.width, canvas.height).data];
  });
}

test('no exported page has a failing request or a console error at 1280 and 390, each has its tab icon and uses the fonts it preloads', async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'export-requests-'));
  const b = await openBrowser({ width: 1280, height: 900 });
  const served = await startServer(root);
  const problems = [];
  b.page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`${r.status()} ${r.url()}`);
  });
  b.page.on('requestfailed', (r) => problems.push(`failed ${r.url()}`));
  b.page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  try {
    for (const [label, project] of projects()) {
      const folder = label.replace(/ /g, '-');
      const entries = await exportFileSet(project, true);
      writeFileSet(path.join(root, folder), entries);
      const pages = entries.filter((e) => e.name.endsWith('.html')).map((e) => e.name);
      for (const width of [1280, 390]) {
        await b.page.setViewportSize({ width, height: 900 });
        for (const name of pages) {
          const where = `${label}, ${name} at ${width}`;
          problems.length = 0;
          await b.page.goto(`${served.address}/${folder}/${name}`, { waitUntil: 'load' });
          const icon = await b.page.evaluate(async () => {
            await document.fonts.ready;
            const links = [...document.querySelectorAll('link[rel~="icon"]')];
            if (links.length !== 1) return { count: links.length };
            const img = new Image();
            img.src = links[0].href;
            await img.decode().catch(() => {});
            return { count: 1, href: links[0].getAttribute('href'), size: [img.naturalWidth, img.naturalHeight] };
          });
          assert.equal(icon.count, 1, `${where}: one tab icon link`);
          assert.match(icon.href, /^photos\/[0-9a-f]{10}\.png$/, where);
          // The templates get the made 64 by 64 icon; the every-feature project has a 16 by 16 one of its own.
          const size = project.site.settings.favicon ? [16, 16] : [64, 64];
          assert.deepEqual(icon.size, size, `${where}: the tab icon loads`);
          if (!project.site.settings.favicon && name === 'index.html' && width === 1280) {
            const drawn = madeIconPixels(project.site.settings).pixels;
            assert.deepEqual(await b.page.evaluate(iconPixels, icon.href), [...drawn], `${where}: the icon's pixels`);
          }
          const fonts = await b.page.evaluate(preloadedFonts);
          if (label !== 'every feature') assert.ok(fonts.length > 0, `${where}: the page preloads its fonts`);
          for (const font of fonts) {
            assert.match(font.href, /^fonts\/[a-z0-9-]+\.woff2$/, where);
            assert.deepEqual([font.fetched, font.loaded], [1, true], `${where}: ${font.href} fetched once and drawn`);
          }
          assert.deepEqual(problems, [], where);
        }
      }
    }
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
    await served.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});
