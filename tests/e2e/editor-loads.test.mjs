import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from '../support/browser.mjs';

test('the editor page loads in a plain browser without script errors', async () => {
  const b = await openBrowser();
  try {
    await b.page.goto(`${b.address}/page/index.html`);
    await b.page.waitForFunction(() => document.documentElement.dataset.host === 'browser');
    assert.equal(await b.page.locator('#statusLine').textContent(), 'Ready');
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});
