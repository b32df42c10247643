// Rendering benchmark: the site renderer and style sheet in Node and in
// Chromium, beside GrapesJS's HTML and CSS export of the same page.
// Run from the repository root after `npm ci` in bench/render:
//   node bench/render/run.mjs
import { JSDOM } from 'jsdom';
import { chromium } from 'playwright-core';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { startServer } from '../../tests/support/server.mjs';
import { CHROMIUM_FLAGS, chromiumPath } from '../../tests/support/browser.mjs';
import { benchProject } from './project.mjs';
import { timeIt } from './measure.mjs';

globalThis.DOMParser = new JSDOM('').window.DOMParser;
const { renderPage } = await import('../../page/render/renderer.js');
const { siteStyleSheet } = await import('../../page/render/styles.js');

const AIM = 20; // GrapesJS's time over ours, alone and inside the site
const project = benchProject();
const pages = project.site.pages;
const sections = pages.reduce((sum, p) => sum + p.sections.length, 0);
const node = {
  renderPage: timeIt(() => renderPage(project, pages[3], false)),
  renderAllPages: timeIt(
    () => {
      for (const page of pages) renderPage(project, page, false);
    },
    10,
    2,
  ),
  siteStyleSheet: timeIt(() => siteStyleSheet(project)),
};

const served = await startServer();
const profile = await fs.mkdtemp(path.join(os.tmpdir(), 'tavelune-bench-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  args: CHROMIUM_FLAGS,
});
let browser;
try {
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(`${served.address}/bench/render/bench.html`, { timeout: 300000 });
  await page.waitForFunction(() => window.benchResults, null, { timeout: 300000 });
  browser = await page.evaluate(() => window.benchResults);
} finally {
  await context.close();
  await served.close();
  await fs.rm(profile, { recursive: true, force: true });
}

const ms = (t) => `${t.median.toFixed(3)} (${t.best.toFixed(3)})`;
const col = (text) => text.padStart(20);
console.log(
  `Project: ${pages.length} pages, ${sections} sections; the measured page has ${pages[3].sections.length} sections.`,
);
console.log('Milliseconds, median (best) of repeated runs.');
console.log(`${''.padEnd(34)}${col('Node')}${col('Chromium')}`);
for (const key of ['renderPage', 'renderAllPages', 'siteStyleSheet'])
  console.log(`${key.padEnd(34)}${col(ms(node[key]))}${col(ms(browser[key]))}`);
console.log(`${'canvas redraw'.padEnd(34)}${col('')}${col(ms(browser.canvasRedraw))}`);
console.log(`${'canvas redraw with layout'.padEnd(34)}${col('')}${col(ms(browser.canvasRedrawLayout))}`);
console.log(`${'GrapesJS getHtml'.padEnd(34)}${col('')}${col(ms(browser.grapesHtml))}`);
console.log(`${'GrapesJS getCss'.padEnd(34)}${col('')}${col(ms(browser.grapesCss))}`);
const sum = (a, b) => ({ median: a.median + b.median, best: a.best + b.best });
const ours = sum(browser.pageAlone, browser.sheetAlone);
const theirs = sum(browser.grapesHtml, browser.grapesCss);
console.log(
  `One frame is 16.7 ms: the canvas redraw uses ${((100 * browser.canvasRedraw.median) / 16.7).toFixed(0)}% of it (median), ${((100 * browser.canvasRedraw.best) / 16.7).toFixed(0)}% (best).`,
);
console.log(
  `The page as a site of its own: renderPage ${ms(browser.pageAlone)}, siteStyleSheet ${ms(browser.sheetAlone)}.`,
);
console.log(
  `HTML and CSS of the page: ours ${ms(ours)}, GrapesJS ${ms(theirs)} (${browser.grapesComponents} top components, ${browser.grapesHtmlLength} characters of HTML).`,
);
console.log(
  `GrapesJS / ours on the same structure: ${(theirs.median / ours.median).toFixed(1)}x (median), ${(theirs.best / ours.best).toFixed(1)}x (best); aim ${AIM}x or more.`,
);
const inSite = sum(browser.renderPage, browser.siteStyleSheet);
console.log(
  `GrapesJS / ours with the page inside the 40-page site (site-wide menu, links and style survey): ${(theirs.median / inSite.median).toFixed(1)}x (median), ${(theirs.best / inSite.best).toFixed(1)}x (best); aim ${AIM}x or more.`,
);
