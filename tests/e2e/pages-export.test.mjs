// A site built through the editor alone (pages added and renamed, a page
// copied, sections moved to other pages, a footer shared, the menu filled by
// the pages, a section ticked back in and a link to another website), then
// exported: a link crawler over the exported folder finds
// every internal link's file and anchor, and the Nu HTML Checker finds no
// error.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { JSDOM } from 'jsdom';
import '../support/dom.mjs';
import { repoRoot } from '../support/browser.mjs';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { exportFileSet } from '../../page/export/fileset.js';

const VNU = path.join(repoRoot, 'node_modules/vnu-jar/build/dist/vnu.jar');

let b;
let page;
let dir;
before(async () => {
  b = await openEditor();
  page = b.page;
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pages-export-'));
});
after(async () => {
  await b?.close();
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

const words = (id, html) => ({ id, type: 'text', colSpan: 12, props: { text: html } });
const go = (id, text, link) => ({ id, type: 'button', colSpan: 12, props: { text, link } });
const section = (id, sectionType, elements, extra = {}) => ({
  id,
  sectionType,
  padding: 'medium',
  background: { type: 'color', value: '#ffffff' },
  rows: [{ id: `r-${id}`, elements }],
  ...extra,
});

// One page as a template would start it: a menu of its sections, a button
// and a text link to them, and a footer.
const start = {
  formatVersion: 2,
  site: {
    settings: { siteName: 'Luna Bakery', description: 'Bread and cakes.', nav: { enabled: true } },
    pages: [
      {
        id: 'home',
        name: 'My Site',
        sections: [
          section('hero', 'hero', [words('h1', '<h1>Luna Bakery</h1>'), go('b1', 'See prices', '#prices')]),
          section('about', 'about', [words('t1', '<p>Baked daily. <a href="#visit">Come by</a>.</p>')], {
            inNav: true,
            navLabel: 'About',
          }),
          section('prices', 'services', [words('t2', '<p>Bread 3 €</p>'), go('b2', 'Visit', '#visit')], {
            inNav: true,
            navLabel: 'Prices',
          }),
          section('visit', 'contact', [words('t3', '<p>Main Street 1</p>')], { inNav: true, navLabel: 'Visit' }),
          section('foot', 'footer', [words('t4', '<p>© Luna Bakery</p>'), go('b3', 'About us', '#about')]),
        ],
      },
    ],
  },
};

async function selectSection(id) {
  await inEditor(
    page,
    async ({ state }, id) => {
      state.setSelection(state.editor, 'section', id);
      (await import('/page/editor/panel/panel.js')).renderPanel();
    },
    id,
  );
}

async function showSitePanel() {
  await inEditor(page, async ({ state }) => {
    state.setSelection(state.editor, null);
    (await import('/page/editor/panel/panel.js')).renderPanel();
  });
}

const current = () => inEditor(page, ({ state }) => state.editor.currentPageId);

async function addPageNamed(name) {
  await page.click('#ptAdd');
  const id = await current();
  await page.fill(`[data-pagename="${id}"]`, name);
  await page.press(`[data-pagename="${id}"]`, 'Enter');
  return id;
}

async function moveSection(sectionId, pageId) {
  await selectSection(sectionId);
  await page.selectOption('[data-field="movetopage"]', pageId);
}

// Every page's `<a href>` that stays inside the site, with the page it is on.
function internalLinks(files) {
  const links = [];
  for (const [name, html] of files) {
    const doc = new JSDOM(html).window.document;
    for (const a of doc.querySelectorAll('a[href]')) {
      const href = a.getAttribute('href');
      if (/^[a-z][a-z0-9+.-]*:/i.test(href) || href.startsWith('//')) continue;
      links.push({ from: name, href });
    }
  }
  return links;
}

test('a site built in the editor exports with every internal link resolved and valid HTML', async () => {
  await openProject(page, start);
  const prices = await addPageNamed('Prices');
  const visit = await addPageNamed('Visit us');
  await page.click('#pageTabs [data-page-tab="home"]');
  await moveSection('prices', prices);
  await moveSection('visit', visit);
  // A copy of the prices page, moved to the end, keeps its own links.
  await showSitePanel();
  await page.click(`[data-page="${prices}"][data-action="page-copy"]`);
  const copy = await current();
  await page.fill(`[data-pagemove="${copy}"]`, '9');
  await page.press(`[data-pagemove="${copy}"]`, 'Enter');
  await page.fill(`[data-pagename="${copy}"]`, 'Cakes');
  // In the menu bar's panel: a section ticked back in under its page, and a
  // link to another website.
  await page.click(`#pageTabs [data-page-tab="${prices}"]`);
  await inEditor(page, async ({ state }) => {
    state.setSelection(state.editor, 'menu');
    (await import('/page/editor/panel/panel.js')).renderPanel();
  });
  await page.check('[data-navsec="prices"]');
  await page.click('[data-action="nav-xadd"]');
  await page.fill('[data-field="navxtext"]', 'Order online');
  await page.fill('[data-field="navxlink"]', 'shop.example.com');
  const project = await inEditor(page, ({ state }) => state.editor.project);
  assert.equal(project.site.pages[1].sections.find((s) => s.id === 'prices').inNav, true);
  assert.deepEqual(
    project.site.settings.nav.extraLinks.map((l) => l.text),
    ['Order online'],
  );

  assert.deepEqual(
    project.site.pages.map((p) => [p.name, p.inNav === true, p.navLabel]),
    [
      ['Home', true, 'Home'],
      ['Prices', true, 'Prices'],
      ['Visit us', true, 'Visit us'],
      ['Cakes', false, 'Cakes'],
    ],
    'pages added through the editor, in the menu with labels that followed their names',
  );
  assert.equal(project.site.footer.id, 'foot', 'the footer is shared');
  assert.deepEqual(project.site.settings.nav.sectionTicks, ['about', 'prices', 'visit']);
  assert.deepEqual(
    project.site.pages.map((p) => p.sections.length),
    [2, 2, 2, 2],
  );

  const entries = await exportFileSet(project, true);
  for (const { name, data } of entries) {
    fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    fs.writeFileSync(path.join(dir, name), data);
  }
  const pages = new Map(
    fs
      .readdirSync(dir)
      .filter((f) => f.endsWith('.html'))
      .map((f) => [f, fs.readFileSync(path.join(dir, f), 'utf8')]),
  );
  assert.deepEqual([...pages.keys()].sort(), ['cakes.html', 'index.html', 'prices.html', 'visit-us.html']);
  const links = internalLinks(pages);
  const ids = new Map([...pages].map(([name, html]) => [name, new JSDOM(html).window.document]));
  const broken = [];
  for (const { from, href } of links) {
    const [file, anchor] = href.split('#');
    const target = file === '' ? from : decodeURIComponent(file);
    const doc = ids.get(target);
    if (!doc || !fs.existsSync(path.join(dir, target))) broken.push(`${from}: ${href} (no file)`);
    // "#top" is the top of the document for every browser, without an element.
    else if (anchor && anchor.toLowerCase() !== 'top' && !doc.getElementById(decodeURIComponent(anchor))) {
      broken.push(`${from}: ${href} (no anchor)`);
    }
  }
  assert.deepEqual(broken, []);
  // The links that moved with their sections now point at other pages.
  const hrefs = (from) => links.filter((l) => l.from === from).map((l) => l.href);
  assert.ok(
    hrefs('index.html').some((h) => /^prices\.html#/.test(h)),
    `index.html: ${hrefs('index.html')}`,
  );
  assert.ok(
    hrefs('prices.html').some((h) => /^visit-us\.html#/.test(h)),
    `prices.html: ${hrefs('prices.html')}`,
  );
  assert.ok(
    hrefs('cakes.html').every((h) => !h.startsWith('#prices')),
    'the copy links to its own copied sections, not to the source page',
  );
  assert.ok(links.length >= 12, `only ${links.length} internal links were found`);

  let report;
  try {
    report = execFileSync(
      'java',
      [
        '-jar',
        VNU,
        '--errors-only',
        '--also-check-css',
        '--format',
        'json',
        '--stdout',
        ...entries.filter((e) => /\.(html|css)$/.test(e.name)).map((e) => path.join(dir, e.name)),
      ],
      { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 },
    );
  } catch (err) {
    report = err.stdout;
  }
  const messages = JSON.parse(report).messages.filter((m) => m.type === 'error' || m.type === 'non-document-error');
  assert.deepEqual(
    messages.map((m) => `${path.basename(new URL(m.url).pathname)}:${m.lastLine}: ${m.message}`),
    [],
  );
});
