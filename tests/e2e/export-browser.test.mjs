// The export in a real Chromium: the dialog, writing into a real folder of the
// browser's own file system, the ZIP download, and the exported site opened
// straight from its folder and from a static server.
import '../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { openBrowser } from '../support/browser.mjs';
import { startServer } from '../support/server.mjs';
import { blankProject } from '../../page/model/factories.js';
import { exportFileSet } from '../../page/export/fileset.js';
import { everyFeatureProject, pngPicture } from '../fixtures/export/every-feature.mjs';
import { PICTURE_BODIES } from '../fixtures/export/picture-bodies.mjs';

const bytesOf = (data) => Buffer.from(typeof data === 'string' ? new TextEncoder().encode(data) : data);

// Nine pages with nothing the checks before export would point out.
function ninePageProject() {
  const p = blankProject();
  Object.assign(p.site.settings, {
    siteName: 'Café Luna',
    description: 'Coffee and cake.',
    siteUrl: 'cafe-luna.example',
    // Only the body font is drawn in: one font file.
    fonts: { heading: 'fraunces', body: 'figtree' },
  });
  const photos = [pngPicture(8, 8, [200, 0, 0], [0, 0, 200]), pngPicture(8, 8, [0, 200, 0], [200, 200, 0])];
  p.site.pages = Array.from({ length: 9 }, (_, i) => ({
    id: i ? `pg-${i}` : 'home',
    name: i ? `Page ${i}` : 'Home',
    description: `Page ${i} of the café.`,
    sections: [
      {
        id: `sec-${i}`,
        sectionType: 'custom',
        rows: [
          {
            id: `row-${i}`,
            elements: [{ id: `el-${i}`, type: 'image', colSpan: 12, props: { src: photos[i % 2], alt: 'x' } }],
          },
        ],
      },
    ],
  }));
  return p;
}

// Loads the editor page and puts `project` and a message recorder in it.
async function editorWith(b, project) {
  await b.page.goto(`${b.address}/page/index.html`);
  await b.page.evaluate(async (p) => {
    window.exportTest = { project: p, messages: [], results: [] };
    window.exportTest.dialog = await import('/page/export/dialog.js');
  }, project);
}

async function openDialog(page) {
  await page.evaluate(() => {
    const t = window.exportTest;
    return t.dialog
      .openExportDialog({
        project: t.project,
        showMessage: (title, body) => t.messages.push([title, body]),
        rememberCredit: (credit) => {
          t.project.site.settings.includeCredit = credit;
        },
        onExported: (result) => t.results.push(result),
      })
      .then(() => true);
  });
}

async function exportAndWait(page) {
  const before = await page.evaluate(() => window.exportTest.results.length);
  await page.click('#exportGo');
  await page.waitForFunction((n) => window.exportTest.results.length > n, before);
  return page.evaluate(() => ({
    result: window.exportTest.results.at(-1),
    messages: window.exportTest.messages.splice(0),
  }));
}

// Every file under a folder handle of the browser's own file system, as name -> bytes.
async function readBrowserFolder(page) {
  const files = await page.evaluate(async () => {
    const out = {};
    async function walk(dir, prefix) {
      for await (const [name, handle] of dir.entries()) {
        if (handle.kind === 'directory') await walk(handle, `${prefix}${name}/`);
        else out[prefix + name] = Array.from(new Uint8Array(await (await handle.getFile()).arrayBuffer()));
      }
    }
    await walk(await navigator.storage.getDirectory(), '');
    return out;
  });
  return Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, Buffer.from(bytes)]));
}

test('the dialog lists the files and keeps the credit choice; a ZIP download holds the folder export byte for byte', async () => {
  const b = await openBrowser();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'export-zip-e2e-'));
  try {
    await editorWith(b, ninePageProject());
    // The browser's own base64 decoder reads every picture as the plain reading does.
    const read = await b.page.evaluate(async (bodies) => {
      const { pictureBytes } = await import('/page/export/photos.js');
      return bodies.map(([uri]) => [uri, Array.from(pictureBytes(uri))]);
    }, PICTURE_BODIES);
    assert.deepEqual(read, PICTURE_BODIES);
    await openDialog(b.page);
    await b.page.waitForFunction(() => document.getElementById('exportChecking').hidden);
    const shown = await b.page.evaluate(() => ({
      open: document.getElementById('exportDialog').open,
      modal: document.getElementById('exportDialog').matches(':modal'),
      heading: document.getElementById('exportTitle').textContent,
      tree: [...document.querySelectorAll('#exportTree > li')].map((li) => [li.firstChild.textContent, li.className]),
      folderNotes: [...document.querySelectorAll('#exportTree li li')].map((li) => [li.textContent, li.className]),
      label: document.getElementById('exportTree').getAttribute('aria-label'),
      credit: document.getElementById('includeCreditCheck').checked,
      creditText: document.getElementById('includeCreditCheck').parentElement.textContent.trim(),
      warnHidden: document.getElementById('exportWarn').hidden,
      checkingHidden: document.getElementById('exportChecking').hidden,
      buttons: [...document.querySelectorAll('#exportDialog .actions button')].map((x) => [x.textContent, x.className]),
    }));
    assert.deepEqual(shown, {
      open: true,
      modal: true,
      heading: 'Export your website',
      tree: [
        ['index.html', ''],
        ['page-1.html', ''],
        ['page-2.html', ''],
        ['page-3.html', ''],
        ['page-4.html', ''],
        ['page-5.html', ''],
        ['and 3 more pages', 'ftNote'],
        ['style.css', ''],
        ['sitemap.xml', ''],
        ['robots.txt', ''],
        ['fonts/', ''],
        ['photos/', ''],
      ],
      // What the site map and robots file are for (the site's address is
      // known); the body font's face; the two photos and the tab icon made
      // for a site without one.
      folderNotes: [
        ['Lists every page for search engines such as Google.', 'ftNote'],
        ['Tells search engines they may read every page, and where the list is.', 'ftNote'],
        ['1 font file. Upload this folder too, as it is.', 'ftNote'],
        ['3 pictures. Upload this folder too, as it is.', 'ftNote'],
      ],
      label: 'The files Export writes',
      credit: true,
      creditText: 'Include a small credit comment in the exported code (invisible on the site itself)',
      warnHidden: true,
      checkingHidden: true,
      buttons: [
        ['Cancel', ''],
        ['Export', 'primary'],
      ],
    });
    await b.page.click('#exportCancel');
    assert.equal(await b.page.evaluate(() => document.getElementById('exportDialog').open), false);

    // A browser without a folder picker downloads a ZIP.
    await b.page.evaluate(() => {
      delete Window.prototype.showDirectoryPicker;
      delete window.showDirectoryPicker;
    });
    await openDialog(b.page);
    await b.page.uncheck('#includeCreditCheck');
    const download = b.page.waitForEvent('download');
    const { result, messages } = await exportAndWait(b.page);
    const zip = await download;
    assert.equal(result, 'exported');
    assert.equal(zip.suggestedFilename(), 'Cafe Luna website.zip');
    const file = path.join(dir, 'site.zip');
    await zip.saveAs(file);
    assert.deepEqual(messages, [
      [
        'Exported',
        'Your website was saved as Cafe Luna website.zip, which holds index.html, page-1.html, page-2.html, page-3.html, page-4.html, 4 more pages, style.css, sitemap.xml, robots.txt, a fonts folder with 1 font file in it and a photos folder with 3 pictures in it. To put it on the internet, open the Start Here guide and read Getting online. Netlify Drop takes the zip just as it is. For your own hosting, unzip it first and upload everything in it. Upload the fonts and photos folders too, as they are. If you renamed or removed a page since your last upload, delete its old file from your host.',
      ],
    ]);

    const project = await b.page.evaluate(() => window.exportTest.project);
    assert.equal(project.site.settings.includeCredit, false);
    await openDialog(b.page);
    assert.equal(await b.page.isChecked('#includeCreditCheck'), false);

    assert.match(execFileSync('unzip', ['-t', file], { encoding: 'utf8' }), /No errors detected/);
    const unpacked = path.join(dir, 'unpacked');
    execFileSync('unzip', ['-q', file, '-d', unpacked]);
    const expected = await exportFileSet(project, false);
    const listed = execFileSync('unzip', ['-Z1', file], { encoding: 'utf8' }).trim().split('\n');
    assert.deepEqual(
      listed,
      expected.map((e) => e.name),
    );
    for (const { name, data } of expected)
      assert.ok(fs.readFileSync(path.join(unpacked, name)).equals(bytesOf(data)), name);
    assert.doesNotMatch(fs.readFileSync(path.join(unpacked, 'index.html'), 'utf8'), /Made with Tavelune/);
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('folder export writes the file set into a real folder, replaces files, keeps old ones and reports failures', async () => {
  const b = await openBrowser();
  try {
    const project = everyFeatureProject();
    await editorWith(b, project);
    // The browser's own private file system stands in for the folder the person picks.
    await b.page.evaluate(() => {
      window.showDirectoryPicker = () => navigator.storage.getDirectory();
    });

    await openDialog(b.page);
    let outcome = await exportAndWait(b.page);
    assert.equal(outcome.result, 'exported');
    const expected = await exportFileSet(project, true);
    let onDisk = await readBrowserFolder(b.page);
    assert.deepEqual(Object.keys(onDisk).sort(), expected.map((e) => e.name).sort());
    for (const { name, data } of expected) assert.ok(onDisk[name].equals(bytesOf(data)), name);
    assert.equal(outcome.messages.length, 1);
    assert.equal(outcome.messages[0][0], 'Exported');
    assert.match(
      outcome.messages[0][1],
      /^Your website was saved as index\.html, menu-prices\.html, contact\.html, contact-2\.html, style\.css, sitemap\.xml, robots\.txt, a fonts folder with \d+ font files in it and a photos folder with \d+ pictures in it\. Upload the fonts and photos folders too, as they are\. If you renamed or removed a page since your last upload, delete its old file from your host\. To put it on the internet, open the Start Here guide and read Getting online\. Netlify Drop takes this folder just as it is\.$/,
    );

    // A second export over the first: a renamed page and a changed heading.
    await b.page.evaluate(() => {
      const p = window.exportTest.project;
      p.site.pages[1].name = 'Prices';
      p.site.pages[0].sections[0].rows[0].elements[0].props.text = 'A new heading';
    });
    await openDialog(b.page);
    outcome = await exportAndWait(b.page);
    assert.equal(outcome.result, 'exported');
    const second = await exportFileSet(await b.page.evaluate(() => window.exportTest.project), true);
    onDisk = await readBrowserFolder(b.page);
    for (const { name, data } of second) assert.ok(onDisk[name].equals(bytesOf(data)), name);
    assert.ok(onDisk['menu-prices.html'], 'the old page file stays');
    assert.match(onDisk['index.html'].toString(), /A new heading/);

    // A cancelled folder choice says nothing.
    await b.page.evaluate(() => {
      window.showDirectoryPicker = async () => {
        throw new DOMException('The user aborted a request.', 'AbortError');
      };
    });
    await openDialog(b.page);
    outcome = await exportAndWait(b.page);
    assert.deepEqual(outcome, { result: 'cancelled', messages: [] });

    // A folder where "style.css" is a subfolder: writing stops there, after
    // the pictures and before the pages, so the earlier pages stay whole.
    await b.page.evaluate(async () => {
      const root = await navigator.storage.getDirectory();
      await root.removeEntry('style.css');
      await root.getDirectoryHandle('style.css', { create: true });
      window.exportTest.project.site.pages[0].sections[0].rows[0].elements[0].props.text = 'Third heading';
      window.showDirectoryPicker = () => navigator.storage.getDirectory();
    });
    await openDialog(b.page);
    outcome = await exportAndWait(b.page);
    assert.deepEqual(outcome, {
      result: 'failed',
      messages: [["Couldn't export", 'Something went wrong writing your files. Please try again.']],
    });
    onDisk = await readBrowserFolder(b.page);
    assert.match(onDisk['index.html'].toString(), /A new heading/);
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
  }
});

test('the exported site works opened from its folder and from a static server, loading nothing from outside', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'export-site-'));
  const b = await openBrowser({ width: 1280, height: 900 });
  const served = await startServer(dir);
  try {
    for (const { name, data } of await exportFileSet(everyFeatureProject(), true)) {
      fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
      fs.writeFileSync(path.join(dir, name), data);
    }
    for (const [where, base] of [
      ['folder', pathToFileURL(dir).href],
      ['server', served.address],
    ]) {
      const requests = [];
      const failed = [];
      const onRequest = (r) => requests.push(r.url());
      const onFailed = (r) => failed.push(r.url());
      b.page.on('request', onRequest);
      b.page.on('requestfailed', onFailed);
      await b.page.goto(`${base}/index.html`, { waitUntil: 'load' });
      const state = await b.page.evaluate(async () => {
        await document.fonts.ready;
        return {
          sheets: [...document.styleSheets].map((s) => new URL(s.href).pathname.split('/').pop()),
          images: [...document.images].map((img) => [img.getAttribute('src'), img.complete && img.naturalWidth > 0]),
          scripts: [...document.scripts].map((s) => s.type),
          gridRow: getComputedStyle(document.querySelector('.qm-row')).display,
          headingFont: getComputedStyle(document.querySelector('.qm-el-text h1')).fontFamily,
          preloads: [...document.querySelectorAll('link[rel="preload"]')].map((l) => l.href),
          faces: [...document.fonts].filter((f) => f.status !== 'unloaded').map((f) => [f.family, f.status]),
        };
      });
      await b.page.screenshot({ path: path.join(b.outDir, `export-site-${where}.png`), fullPage: true });
      assert.deepEqual(state.sheets, ['style.css'], where);
      assert.ok(state.images.length >= 8, where);
      for (const [src, loaded] of state.images) {
        assert.match(src, /^photos\/[0-9a-f]{10}(-\d+)?\.(png|jpg|gif|webp|svg)$/, where);
        assert.ok(loaded, `${where}: ${src} did not load`);
      }
      assert.deepEqual(state.scripts, ['application/ld+json'], where);
      assert.equal(state.gridRow, 'grid', where);
      for (const url of requests)
        assert.ok(url.startsWith(base) || url.startsWith('data:'), `${where} requested ${url}`);
      // Every face the page draws in loads, from the folder too. Opened from
      // disk, Chromium refuses the early requests of the preload lines (a
      // file has no origin to share fonts with), and the faces come with
      // the style sheet instead.
      assert.ok(state.preloads.length > 0, where);
      assert.ok(
        state.faces.some(([family]) => family === 'QM Fraunces'),
        where,
      );
      for (const [family, status] of state.faces) assert.equal(status, 'loaded', `${where}: ${family}`);
      const refused = where === 'folder' ? state.preloads : [];
      assert.deepEqual(
        failed.filter((url) => !refused.includes(url)),
        [],
        where,
      );

      await b.page.click('a[href="menu-prices.html"] >> nth=0');
      await b.page.waitForURL(/menu-prices\.html$/);
      assert.match(await b.page.title(), /^Menü & Prices \| Café Luna/);
      b.page.off('request', onRequest);
      b.page.off('requestfailed', onFailed);
    }
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
    await served.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
