// The readability check in a plain Chromium: measuring rendered words
// against colours and photos, headings against a phone's width, and its
// findings in the export dialog.
import '../support/dom.mjs';
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject } from '../support/editor-page.mjs';
import { seriousViolations } from '../support/axe.mjs';
import {
  bandedPhoto,
  edgeCaseProject,
  section,
  siteOf,
  sixProblemsProject,
  text,
} from '../fixtures/checks/readability.mjs';

// The check's own frames, hidden from assistive technology.
const OFFSCREEN = 'iframe[aria-hidden="true"]';

let b;
before(async () => {
  b = await openEditor();
});
after(async () => {
  await b?.close();
});

// Opens the export dialog for `project` and waits until the readability
// check has ended; answers the dialog's findings.
async function dialogFindings(project) {
  await openProject(b.page, project);
  const checking = await b.page.evaluate(async () => {
    document.getElementById('btnExport').click();
    // The dialog opens once its file list is made.
    await new Promise((resolve) => {
      const opened = () => (document.getElementById('exportDialog')?.open ? resolve() : setTimeout(opened, 0));
      opened();
    });
    const line = document.getElementById('exportChecking');
    return line.hidden ? '' : line.textContent;
  });
  assert.equal(checking, 'Checking that your words are easy to read…', 'the line shows while the check runs');
  await b.page.waitForFunction(() => document.getElementById('exportChecking').hidden, null, { timeout: 120000 });
  return b.page.evaluate(() => [...document.querySelectorAll('#exportWarn li')].map((li) => li.textContent));
}

async function closeDialog() {
  await b.page.click('#exportCancel');
}

test('the edge cases: colours, large and small buttons, photos with an overlay, a long word, the shared footer', async () => {
  const found = await dialogFindings(edgeCaseProject());
  const readability = found.slice(found.findIndex((f) => f.startsWith('On the Home page, "')));
  assert.deepEqual(readability, [
    'On the Home page, "Grey words on white" in the top section is hard to read on its background.',
    'On the Home page, the "Small button" button in section 2 from the top is hard to read.',
    'On the Home page, "White words on a pale photo" in the About section is hard to read on the photo behind it.',
    '"Grey footer words" in the footer is hard to read on its background.',
    'On the Home page, the heading "Supercalifragilisticexpialidocious" in the top section is too wide for a phone screen. Try a smaller Text size or a shorter word.',
  ]);
  assert.deepEqual(await seriousViolations(b.page, '#exportDialog'), []);
  await closeDialog();
  assert.equal(await b.page.locator(OFFSCREEN).count(), 0, 'every off-screen frame is removed');
});

test('the measured ratios and where they were found', async () => {
  const findings = await b.page.evaluate(async (project) => {
    const { readabilityFindings } = await import('/page/checks/readability.js');
    const { exportedPages } = await import('/page/export/dialog.js');
    const pages = await exportedPages(project);
    try {
      const found = await readabilityFindings(project, { documentFor: pages.documentFor });
      const plain = (f) => ({ ...f, section: f.section?.id, page: typeof f.page === 'symbol' ? 'footer' : f.page.id });
      return { contrast: found.contrast.map(plain), width: found.width.map(plain) };
    } finally {
      pages.release();
    }
  }, edgeCaseProject());
  const rounded = findings.contrast
    .sort((x, y) => x.order - y.order)
    .map((f) => [f.words, f.section, f.page, Math.round(f.ratio * 100) / 100, f.onPhoto, f.button]);
  assert.deepEqual(rounded, [
    ['Grey words on white', 'sec-plain', 'home', 4.48, false, false],
    ['Small button', 'sec-buttons', 'home', 3.5, false, true],
    // White on white darkened by 45 % black: rgb(140, 140, 140).
    ['White words on a pale photo', 'sec-pale-photo', 'home', 3.36, true, false],
    ['Grey footer words', 'sec-foot', 'footer', 4.48, false, false],
  ]);
  assert.deepEqual(
    findings.width.map((f) => [f.words, f.section, f.page]),
    [['Supercalifragilisticexpialidocious', 'sec-plain', 'home']],
  );
});

test('on a photo, each line is measured against the pixels under it, with the overlay and the focal point', async () => {
  // A picture black above and white below, covering an 800 by 400 box
  // darkened by 45 %; one line of white words in each half.
  const cases = [
    ['a picture of the same shape', bandedPhoto([0, 0, 0], [255, 255, 255], 80, 40), '50% 50%', [null, 3.36]],
    ['a square picture shown by its middle', bandedPhoto([0, 0, 0], [255, 255, 255], 80, 80), '50% 50%', [null, 3.36]],
    ['a square picture shown by its top', bandedPhoto([0, 0, 0], [255, 255, 255], 80, 80), '50% 0%', [null, null]],
    ['a square picture shown by its foot', bandedPhoto([0, 0, 0], [255, 255, 255], 80, 80), '50% 100%', [3.36, 3.36]],
    [
      'a white drawing',
      `data:image/svg+xml,${encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" width="80" height="40"><rect width="80" height="40" fill="#fff"/></svg>')}`,
      '50% 50%',
      [3.36, 3.36],
    ],
  ];
  for (const [name, picture, focal, expected] of cases) {
    const ratios = await b.page.evaluate(
      async ({ picture, focal }) => {
        const { renderOffscreen } = await import('/page/checks/offscreen.js');
        const { textContrast } = await import('/page/checks/contrast.js');
        const frame = await renderOffscreen(
          document,
          1000,
          `<!DOCTYPE html><html><body style="margin:0">
          <section class="qm-section" style="position:relative;width:800px;height:400px;background-image:linear-gradient(rgba(0,0,0,.45),rgba(0,0,0,.45)),url('${picture}');background-size:cover;background-position:${focal}">
          <div class="qm-el-text" style="position:absolute;left:40px;top:80px;color:#fff;font:20px/1.2 sans-serif">Over the upper half</div>
          <div class="qm-el-text" style="position:absolute;left:40px;top:300px;color:#fff;font:20px/1.2 sans-serif">Over the lower half</div>
          </section></body></html>`,
        );
        try {
          const pictures = new Map();
          const out = [];
          for (const element of frame.contentDocument.querySelectorAll('.qm-el-text')) {
            const finding = await textContrast(element, pictures);
            out.push(finding && finding.onPhoto ? Math.round(finding.ratio * 100) / 100 : null);
          }
          return out;
        } finally {
          frame.remove();
        }
      },
      { picture, focal },
    );
    assert.deepEqual(ratios, expected, name);
  }
});

test('what lies behind the words: buttons, cards and sections, looked through when see-through', async () => {
  const cases = [
    ['a primary button', '<a class="qm-btn" style="background:#123456">Go</a>', [0x12, 0x34, 0x56]],
    [
      'an outline button on a card',
      '<div class="qm-el-card" style="background:#00ff00"><a class="qm-btn">Go</a></div>',
      [0, 255, 0],
    ],
    [
      'a half-clear card over white',
      '<div class="qm-el-card" style="background:rgba(0,0,0,.5)"><p>Go</p></div>',
      [127.5, 127.5, 127.5],
    ],
    ['a clear card in a section', '<div class="qm-el-card"><p>Go</p></div>', [0x33, 0x66, 0x99]],
    ['a coloured row outside the site', '<div style="background:#000"><p>Go</p></div>', [0x33, 0x66, 0x99]],
  ];
  for (const [name, inner, expected] of cases) {
    const colour = await b.page.evaluate(async (inner) => {
      const { renderOffscreen } = await import('/page/checks/offscreen.js');
      const { backgroundUnder } = await import('/page/checks/contrast.js');
      const frame = await renderOffscreen(
        document,
        600,
        `<!DOCTYPE html><section class="qm-section" style="background:#336699">${inner}</section>`,
      );
      try {
        const words = [...frame.contentDocument.querySelectorAll('a, p')].pop().firstChild;
        return backgroundUnder(words).colour;
      } finally {
        frame.remove();
      }
    }, inner);
    assert.deepEqual(colour, expected, name);
  }
});

test('six problems give three sentences and the rest as a count', async () => {
  const found = await dialogFindings(sixProblemsProject());
  assert.deepEqual(found.slice(-4), [
    '"Pale words One" in the top section is hard to read on its background.',
    '"Pale words Two" in the top section is hard to read on its background.',
    '"Pale words Three" in the top section is hard to read on its background.',
    '3 more pieces of text are hard to read too.',
  ]);
  await closeDialog();
});

// Makes the next readability run wait: its pages ask for a style sheet that
// loads only when the answered `release()` is called. Opens the export
// dialog for `project` with those pages; `onExported` results are kept in
// `window.exportResults`.
async function openHeld(project) {
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  await b.page.route('**/held.css', async (route) => {
    await held;
    await route.fulfill({ contentType: 'text/css', body: '' });
  });
  await b.page.evaluate(async (project) => {
    const dialog = await import('/page/export/dialog.js');
    const pagesFor = async (project) => {
      const exported = await dialog.exportedPages(project);
      const documentFor = (page) =>
        exported
          .documentFor(page)
          .replace('</head>', `<link rel="stylesheet" href="${location.origin}/held.css"></head>`);
      return { documentFor, release: exported.release };
    };
    window.exportResults = [];
    await dialog.openExportDialog({
      project,
      showMessage: () => {},
      rememberCredit: () => {},
      onExported: (result) => window.exportResults.push(result),
      pagesFor,
    });
  }, project);
  await b.page.waitForFunction((frames) => document.querySelectorAll(frames).length === 1, OFFSCREEN);
  return async () => {
    release();
    await b.page.waitForFunction((frames) => document.querySelectorAll(frames).length === 0, OFFSCREEN, {
      timeout: 60000,
    });
    await b.page.unroute('**/held.css');
  };
}

const paleSite = () =>
  siteOf([{ id: 'home', name: 'Home', sections: [section('sec-a', [text('Pale old words', 'body', '#bbbbbb')])] }]);

test("an older run's findings never show after the dialog is opened again", async () => {
  const fine = siteOf([
    { id: 'home', name: 'Home', sections: [section('sec-a', [text('Dark new words', 'body', '#000000')])] },
  ]);
  const release = await openHeld(paleSite());
  await b.page.evaluate(async (fine) => {
    const dialog = await import('/page/export/dialog.js');
    document.getElementById('exportCancel').click();
    await dialog.openExportDialog({ project: fine, showMessage: () => {}, rememberCredit: () => {} });
  }, fine);
  await b.page.waitForFunction(() => document.getElementById('exportChecking').hidden, null, { timeout: 120000 });
  assert.equal(await b.page.locator(OFFSCREEN).count(), 1, "the first run's frame is still waiting");
  await release();
  const shown = await b.page.evaluate(() => ({
    open: document.getElementById('exportDialog').open,
    checking: document.getElementById('exportChecking').hidden,
    findings: [...document.querySelectorAll('#exportWarn li')].map((li) => li.textContent),
  }));
  assert.deepEqual(shown, { open: true, checking: true, findings: [] });
  await closeDialog();
  assert.deepEqual(b.errors, []);
});

test('Export goes ahead while the check is still measuring, and the check then ends unseen', async () => {
  // Without a folder picker the export is a ZIP download.
  await b.page.evaluate(() => {
    delete Window.prototype.showDirectoryPicker;
    delete window.showDirectoryPicker;
  });
  const release = await openHeld(paleSite());
  const download = b.page.waitForEvent('download');
  await b.page.click('#exportGo');
  await download;
  await b.page.waitForFunction(() => window.exportResults.length > 0);
  assert.deepEqual(await b.page.evaluate(() => window.exportResults), ['exported']);
  assert.equal(await b.page.locator(OFFSCREEN).count(), 1, 'the check was still measuring');
  await release();
  const shown = await b.page.evaluate(() => ({
    open: document.getElementById('exportDialog').open,
    findings: document.querySelectorAll('#exportWarn li').length,
  }));
  assert.deepEqual(shown, { open: false, findings: 0 });
  assert.deepEqual(b.errors, []);
});
