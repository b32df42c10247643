import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from '../support/browser.mjs';
import { waitForEditor } from '../support/editor-page.mjs';

test('the editor page loads in a plain browser without script errors', async () => {
  const b = await openBrowser();
  try {
    await b.page.goto(`${b.address}/page/index.html`);
    await b.page.waitForFunction(() => document.documentElement.dataset.host === 'browser');
    await waitForEditor(b.page);
    const shown = await b.page.evaluate(() => ({
      title: document.title,
      status: document.getElementById('status').textContent,
      label: document.getElementById('fileName').textContent,
      labelClass: document.getElementById('fileLabel').className,
      undo: document.getElementById('btnUndo').disabled,
      redo: document.getElementById('btnRedo').disabled,
      panelTitle: document.getElementById('propTitle').textContent,
      panelIntro: document.querySelector('#propBody .panelIntro')?.textContent,
      theme: document.documentElement.dataset.theme,
      siteSheet: document.getElementById('siteCss').textContent.includes('.qm-row'),
      canvasClass: document.getElementById('canvas').className,
    }));
    assert.deepEqual(shown, {
      title: 'Tavelune 2027',
      status: 'No unsaved changes',
      label: 'Not saved yet',
      labelClass: 'unnamed',
      undo: true,
      redo: true,
      panelTitle: 'Your website',
      panelIntro: 'These apply to your whole website. Click anything on the page to edit that instead.',
      theme: 'dark',
      siteSheet: true,
      canvasClass: 'qm-site editing',
    });
    // Some autofill sends key events without a key: nothing throws.
    await b.page.evaluate(() => {
      document.dispatchEvent(new Event('keydown'));
      document.body.dispatchEvent(new Event('keydown', { bubbles: true }));
    });
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});

test('the window layout keeps its sizes and the toolbar height variable', async () => {
  const b = await openBrowser({ width: 1400, height: 900 });
  try {
    await b.page.goto(`${b.address}/page/index.html`);
    await waitForEditor(b.page);
    await b.page.waitForFunction(() => document.documentElement.style.getPropertyValue('--tbh') !== '');
    const sizes = await b.page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      return {
        toolbar: box('toolbar').height,
        tbh: document.documentElement.style.getPropertyValue('--tbh'),
        palette: box('palette').width,
        panel: box('propPanel').width,
        panelHeight: box('propPanel').height,
        frame: box('canvasFrame').width,
        order: [...document.querySelectorAll('#toolbar > [id]')].map((n) => n.id),
        publish: document.getElementById('btnPublish'),
      };
    });
    assert.ok(sizes.toolbar >= 62);
    assert.equal(sizes.tbh, `${Math.ceil(sizes.toolbar)}px`);
    assert.equal(sizes.palette, 204);
    assert.equal(sizes.panel, 280);
    assert.equal(Math.round(sizes.panelHeight), 900 - Math.ceil(sizes.toolbar));
    assert.ok(sizes.frame <= 1200 && sizes.frame > 600);
    // The plain browser cannot reach a web host: no Publish button at all
    // (the desktop program shows it beside Export: publish-host tests it).
    assert.equal(sizes.publish, null);
    assert.deepEqual(sizes.order, [
      'btnAbout',
      'fileLabel',
      'status',
      'progress',
      'previewWidthBtns',
      'btnUndo',
      'btnRedo',
      'btnPreview',
      'btnNew',
      'btnOpen',
      'btnSave',
      'btnSaveAs',
      'btnExport',
      'btnTheme',
      'btnHelp',
    ]);
  } finally {
    await b.close();
  }
});

test('the Export button opens the export dialog for the current project', async () => {
  const b = await openBrowser();
  try {
    await b.page.goto(`${b.address}/page/index.html`);
    await waitForEditor(b.page);
    await b.page.click('#btnExport');
    await b.page.waitForFunction(() => document.getElementById('exportDialog')?.open);
    assert.ok((await b.page.locator('#exportTree').textContent()).includes('index.html'));
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});
