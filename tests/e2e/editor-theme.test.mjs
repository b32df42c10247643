import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, waitForEditor } from '../support/editor-page.mjs';
import { addTopInitScript } from '../support/browser.mjs';

const themeState = (page) =>
  page.evaluate(() => {
    const button = document.getElementById('btnTheme');
    return {
      theme: document.documentElement.dataset.theme,
      stored: localStorage.getItem('quillmere-theme'),
      tooltip: button.title,
      name: button.getAttribute('aria-label'),
      background: getComputedStyle(document.body).backgroundColor,
      canvas: getComputedStyle(document.getElementById('canvasFrame')).backgroundColor,
    };
  });

test('the theme switch flips the theme, and the choice survives a reload', async () => {
  const b = await openEditor();
  try {
    assert.deepEqual(await themeState(b.page), {
      theme: 'dark',
      stored: null,
      tooltip: 'Switch to the light theme',
      name: 'Switch to the light theme',
      background: 'rgb(30, 31, 34)',
      canvas: 'rgb(255, 255, 255)',
    });
    await b.page.click('#btnTheme');
    assert.deepEqual(await themeState(b.page), {
      theme: 'light',
      stored: 'light',
      tooltip: 'Switch to the dark theme',
      name: 'Switch to the dark theme',
      background: 'rgb(244, 242, 238)',
      canvas: 'rgb(255, 255, 255)',
    });
    await b.page.reload();
    await waitForEditor(b.page);
    assert.equal((await themeState(b.page)).theme, 'light');
    await b.page.click('#btnTheme');
    await b.page.reload();
    await waitForEditor(b.page);
    assert.equal((await themeState(b.page)).theme, 'dark');
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});

test('with storage blocked the editor starts dark and the switch still works', async () => {
  const b = await openEditor({
    before: (b) =>
      addTopInitScript(b.context, () => {
        localStorage.setItem('quillmere-theme', 'light');
        const refuse = () => {
          throw new DOMException('Blocked.', 'SecurityError');
        };
        Storage.prototype.getItem = refuse;
        Storage.prototype.setItem = refuse;
      }),
  });
  try {
    assert.equal(await b.page.evaluate(() => document.documentElement.dataset.theme), 'dark');
    await b.page.click('#btnTheme');
    assert.equal(await b.page.evaluate(() => document.documentElement.dataset.theme), 'light');
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});
