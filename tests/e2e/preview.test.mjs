// Preview in Chromium: entering and leaving, the two widths, the page
// picker, following links inside the preview, and the frame's walls: no
// same-origin access, and messages taken only from the preview's own frame
// while Preview is shown.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor, changeProject } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';
import { previewSite, onePageSite } from '../fixtures/editor/preview-site.mjs';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';

let b;
let page;
const outside = [];
before(async () => {
  b = await openEditor();
  page = b.page;
  // The machine is offline: an outside page the preview may open is answered here.
  await b.context.route('https://outside.example/**', (route) => {
    outside.push(route.request().url());
    return route.fulfill({ contentType: 'text/html', body: '<title>Outside</title><p>An outside page</p>' });
  });
});
after(() => b?.close());

const editorState = () =>
  inEditor(page, ({ state }) => ({
    previewMode: state.editor.previewMode,
    pageId: state.editor.currentPageId,
    selection: state.editor.selection,
  }));

async function start(project = previewSite()) {
  if (await page.evaluate(() => document.body.classList.contains('preview'))) await page.click('#btnPreview');
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, project);
}

// The preview's frame once it shows the page titled `title`, fonts loaded.
async function shownPreview(title) {
  const frame = await (await page.$('#previewFrame')).contentFrame();
  await frame.waitForFunction((title) => document.title === title && document.readyState === 'complete', title, {
    polling: 50,
  });
  await frame.evaluate(() => document.fonts.ready);
  return frame;
}

async function enterPreview(title = 'Corner Café') {
  await page.click('#btnPreview');
  return shownPreview(title);
}

const scrollOf = (frame) => frame.evaluate(() => Math.round(window.scrollY));

test('entering and leaving: the frame alone, no selection, the button and the groups of the toolbar', async () => {
  await start();
  await page.click('#canvas [data-el-id="el-welcome"]');
  assert.deepEqual((await editorState()).selection, { kind: 'element', id: 'el-welcome' });
  const frame = await enterPreview();
  const inPreview = await page.evaluate(() => {
    const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
    return {
      body: document.body.className,
      button: document.getElementById('btnPreview').textContent,
      palette: shown('palette'),
      panel: shown('propPanel'),
      tabs: shown('pageStrip'),
      help: shown('btnHelp'),
      canvas: shown('canvas'),
      group: shown('previewWidthBtns'),
      frame: shown('previewFrame'),
      sandbox: document.getElementById('previewFrame').getAttribute('sandbox'),
      height: Math.round(document.getElementById('previewFrame').getBoundingClientRect().height),
      expected: Math.round(innerHeight - 8.5 * parseFloat(getComputedStyle(document.documentElement).fontSize)),
    };
  });
  assert.equal(inPreview.body, 'preview');
  assert.equal(inPreview.button, 'Back to Editing');
  assert.deepEqual(
    [inPreview.palette, inPreview.panel, inPreview.tabs, inPreview.help, inPreview.canvas],
    [false, false, false, false, false],
  );
  assert.deepEqual([inPreview.group, inPreview.frame], [true, true]);
  assert.ok(!inPreview.sandbox.split(' ').includes('allow-same-origin'), inPreview.sandbox);
  assert.ok(inPreview.sandbox.split(' ').includes('allow-scripts'), inPreview.sandbox);
  assert.equal(inPreview.height, inPreview.expected);
  assert.deepEqual(await editorState(), { previewMode: true, pageId: 'home', selection: null });
  // The site shows as the export writes it: no editor marks, the menu bar's links as page files.
  const site = await frame.evaluate(() => ({
    marks: document.querySelectorAll('[data-el-id], [data-section-id], .qm-dz').length,
    menu: [...document.querySelectorAll('.qm-nav-links a')].map((a) => a.getAttribute('href')),
  }));
  assert.deepEqual(site, { marks: 0, menu: ['index.html', 'visit.html', 'visit.html#sec-find'] });
  await assertNoSeriousAxeViolations(page, { label: 'the editor in Preview' });

  await page.click('#btnPreview');
  // The frame is kept, its page emptied: no video or sound plays on behind the editor.
  await frame.waitForFunction(() => document.body.childElementCount === 0 && document.title === '');
  const back = await page.evaluate(() => ({
    body: document.body.className,
    button: document.getElementById('btnPreview').textContent,
    frameHidden: document.getElementById('previewFrame').hidden,
    groupHidden: document.getElementById('previewWidthBtns').hidden,
    editing: document.getElementById('canvas').classList.contains('editing'),
  }));
  assert.deepEqual(back, {
    body: '',
    button: 'Preview',
    frameHidden: true,
    groupHidden: true,
    editing: true,
  });
});

test('the frame cannot reach the editor, and the editor takes messages only from it while Preview shows', async () => {
  await start();
  const frame = await enterPreview();
  const walls = await frame.evaluate(() => {
    let parentDocument;
    try {
      parentDocument = Boolean(parent.document);
    } catch {
      parentDocument = 'refused';
    }
    let storage;
    try {
      storage = typeof localStorage;
    } catch {
      storage = 'refused';
    }
    return { origin, parentDocument, storage, host: typeof window.TaveluneHost };
  });
  assert.deepEqual(walls, { origin: 'null', parentDocument: 'refused', storage: 'refused', host: 'undefined' });
  assert.equal(await page.evaluate(() => document.getElementById('previewFrame').contentDocument), null);

  // Messages from anywhere but the preview's frame, and messages from it that
  // name no page of the site, change nothing. A listener added after the
  // editor's hears each one after the editor has.
  await page.evaluate(() => {
    window.heard = 0;
    window.addEventListener('message', () => (window.heard += 1));
    window.postMessage({ tavelunePage: 'visit.html', hash: '' }, '*');
    const other = document.createElement('iframe');
    other.id = 'otherFrame';
    other.setAttribute('sandbox', 'allow-scripts');
    other.srcdoc = "<script>parent.postMessage({ tavelunePage: 'visit.html', hash: '' }, '*')</script>";
    document.body.append(other);
  });
  await frame.evaluate(() => {
    parent.postMessage({ tavelunePage: 'nowhere.html', hash: '' }, '*');
    parent.postMessage({ tavelunePage: ['visit.html'] }, '*');
    parent.postMessage('visit.html', '*');
  });
  await page.waitForFunction(() => window.heard === 5);
  assert.equal((await editorState()).pageId, 'home');
  assert.equal(await frame.evaluate(() => document.title), 'Corner Café');
  await page.evaluate(() => document.getElementById('otherFrame').remove());

  // After leaving, even the preview's frame is not listened to.
  await page.click('#btnPreview');
  await inEditor(page, async () => {
    const frame = document.getElementById('previewFrame');
    window.dispatchEvent(
      new MessageEvent('message', { data: { tavelunePage: 'visit.html', hash: '' }, source: frame.contentWindow }),
    );
  });
  assert.equal((await editorState()).pageId, 'home');
});

test('a menu link to a section on another page opens that page there; the picker follows', async () => {
  await start();
  const frame = await enterPreview();
  assert.equal(await page.locator('#previewPage').inputValue(), 'home');
  await frame.click('.qm-nav-links a:text-is("Find us")');
  const visit = await shownPreview('Visit | Corner Café');
  await visit.waitForFunction(() => scrollY > 0);
  const at = await visit.evaluate(() => ({
    top: Math.round(document.getElementById('sec-find').getBoundingClientRect().top),
    margin: Math.round(parseFloat(getComputedStyle(document.getElementById('sec-find')).scrollMarginTop)),
  }));
  assert.equal(at.top, at.margin, 'the section is at the top, below its scroll margin');
  assert.deepEqual(await editorState(), { previewMode: true, pageId: 'visit', selection: null });
  assert.equal(await page.locator('#previewPage').inputValue(), 'visit');

  // The page picker shows the other page from its top.
  await page.selectOption('#previewPage', 'home');
  const home = await shownPreview('Corner Café');
  assert.equal(await scrollOf(home), 0);
  assert.equal((await editorState()).pageId, 'home');
  // A text link to a page follows as well.
  await home.click('a:text-is("Visit us")');
  assert.equal(await scrollOf(await shownPreview('Visit | Corner Café')), 0);
});

test('links to anchors: "#top" and "#" go to the top, an anchor no element has changes nothing', async () => {
  await start();
  const frame = await enterPreview();
  const bottom = async () => {
    await frame.evaluate(() => {
      document.documentElement.style.scrollBehavior = 'auto';
      scrollTo(0, document.documentElement.scrollHeight);
      document.documentElement.style.scrollBehavior = '';
    });
    const y = await scrollOf(frame);
    assert.ok(y > 500, `the page is long enough to scroll (${y})`);
    return y;
  };
  for (const words of ['Back to the top', 'Up']) {
    await bottom();
    await frame.click(`a:text-is("${words}")`);
    await frame.waitForFunction(() => scrollY === 0);
    assert.equal((await editorState()).pageId, 'home', words);
  }
  const before = await bottom();
  const address = await frame.evaluate(() => location.href);
  await frame.click('a:text-is("Nowhere")');
  // A link that does something would have moved the page or its address by now.
  await frame.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  assert.equal(await scrollOf(frame), before);
  assert.equal(await frame.evaluate(() => location.href), address);
  assert.equal(await frame.evaluate(() => document.title), 'Corner Café');
});

test('a web link is left to the browser, and the phone menu opens through its anchor', async () => {
  await start();
  const frame = await enterPreview();
  await page.click('#btnWidthPhone');
  assert.equal(await frame.evaluate(() => innerWidth), 375);
  await frame.click('.qm-menu-open');
  await frame.waitForFunction(() => getComputedStyle(document.querySelector('.qm-nav-links')).display === 'flex');
  assert.match(await frame.evaluate(() => location.href), /#menu$/);

  await frame.click('a:text-is("Outside")');
  await frame.waitForFunction(() => document.title === 'Outside');
  assert.deepEqual(outside, ['https://outside.example/menu']);
  assert.deepEqual(await editorState(), { previewMode: true, pageId: 'home', selection: null });
});

test('Phone, then leaving and entering again, shows the desktop width', async () => {
  await start();
  const widths = async () =>
    page.evaluate(() => ({
      frame: Math.round(document.getElementById('previewFrame').getBoundingClientRect().width),
      phone: document.body.classList.contains('phonePreview'),
      pressed: [
        document.getElementById('btnWidthFull').getAttribute('aria-pressed'),
        document.getElementById('btnWidthPhone').getAttribute('aria-pressed'),
      ],
    }));
  await enterPreview();
  assert.deepEqual(await widths(), { frame: 1200, phone: false, pressed: ['true', 'false'] });
  await page.click('#btnWidthPhone');
  assert.deepEqual(await widths(), { frame: 375, phone: true, pressed: ['false', 'true'] });
  await page.click('#btnPreview');
  assert.equal(await page.evaluate(() => document.body.classList.contains('phonePreview')), false);
  await enterPreview();
  assert.deepEqual(await widths(), { frame: 1200, phone: false, pressed: ['true', 'false'] });
  await page.click('#btnWidthPhone');
  await page.click('#btnWidthFull');
  assert.deepEqual(await widths(), { frame: 1200, phone: false, pressed: ['true', 'false'] });
});

test('one page hides the picker; adding a page and entering shows it on the current page', async () => {
  await start(onePageSite());
  await enterPreview();
  assert.equal(await page.locator('#previewPage').isVisible(), false);
  await page.click('#btnPreview');
  await changeProject(page, (project) => {
    project.site.pages.push({ id: 'pg-new', name: 'Prices', sections: [] });
  });
  await inEditor(page, ({ pages }) => pages.switchPage('pg-new'));
  await enterPreview('Prices | Corner Café');
  assert.equal(await page.locator('#previewPage').isVisible(), true);
  assert.equal(await page.locator('#previewPage').inputValue(), 'pg-new');
  assert.deepEqual(await page.locator('#previewPage option').allTextContents(), ['Home', 'Prices']);
});

test('one frame is kept: made ahead, given the fonts ahead, and showing each change and page', async () => {
  await start(buildTemplateProject(TEMPLATES[0]));
  const frame = await (await page.$('#previewFrame')).contentFrame();
  // Made at idle after start-up, holding the empty preview document.
  await frame.waitForFunction(() => location.href === 'about:srcdoc' && document.readyState === 'complete');
  await frame.evaluate(() => (window.keptMark = 'made ahead'));
  // The pointer on the button gives the frame the site's fonts, loaded before the press.
  await page.hover('#btnPreview');
  const loadedFaces = () =>
    frame.evaluate(() => [...document.fonts].filter((face) => face.status === 'loaded').map((face) => face.family));
  await frame.waitForFunction(() => [...document.fonts].some((face) => face.status === 'loaded'));
  const faces = await loadedFaces();
  assert.ok(faces.length > 0, 'the fonts are loaded before Preview is pressed');

  await page.click('#btnPreview');
  await frame.waitForFunction(() => document.querySelector('.qm-site h1, .qm-site h2'));
  await page.click('#btnPreview');
  await frame.waitForFunction(() => !document.querySelector('.qm-site'));

  // A change of the words while editing shows in the next Preview, in the same document.
  await changeProject(page, (project) => {
    const texts = [];
    const walk = (value) => {
      if (Array.isArray(value)) value.forEach(walk);
      else if (value && typeof value === 'object') {
        if (value.type === 'text' && typeof value.props?.text === 'string') texts.push(value);
        Object.values(value).forEach(walk);
      }
    };
    walk(project.site.pages[0]);
    texts[0].props.text = 'Words changed while editing';
  });
  await page.click('#btnPreview');
  await frame.waitForFunction(() => document.body.textContent.includes('Words changed while editing'));
  const kept = await frame.evaluate(() => ({
    mark: window.keptMark,
    sites: document.querySelectorAll('.qm-site').length,
    scripts: document.scripts.length,
    fontsSheet: document.getElementById('previewFonts').textContent.includes('@font-face'),
  }));
  assert.deepEqual(kept, { mark: 'made ahead', sites: 1, scripts: 0, fontsSheet: true });
  assert.deepEqual(await loadedFaces(), faces, 'the fonts it holds are kept');
  await page.click('#btnPreview');
});
