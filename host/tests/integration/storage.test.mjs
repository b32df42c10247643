// The page's storage (where the automatic backup lives) survives a restart.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, waitFor } from './support.mjs';

test('local storage and IndexedDB persist across runs', async () => {
  const session = await startSession();
  try {
    let page = await session.drive();
    const id = await session.mainWindow(null);
    await page.executeAsync(`const done = arguments[0];
      localStorage.setItem('tavelune-test-key', 'kept');
      const open = indexedDB.open('tavelune-test', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('s');
      open.onsuccess = () => {
        const tx = open.result.transaction('s', 'readwrite');
        tx.objectStore('s').put('kept too', 'k');
        tx.oncomplete = () => { open.result.close(); done(true); };
      };`);
    await session.requestClose(id);
    await waitFor('the first run to end', async () => (await session.allWindows()).length === 0, 15000);

    page = await session.drive();
    await session.mainWindow(null);
    const stored = await page.executeAsync(`const done = arguments[0];
      const open = indexedDB.open('tavelune-test', 1);
      open.onsuccess = () => {
        const get = open.result.transaction('s').objectStore('s').get('k');
        get.onsuccess = () => done([localStorage.getItem('tavelune-test-key'), get.result]);
      };
      open.onerror = () => done([localStorage.getItem('tavelune-test-key'), null]);`);
    assert.deepEqual(stored, ['kept', 'kept too']);
  } finally {
    await session.close();
  }
});
