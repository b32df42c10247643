// The automatic backup keeps pictures apart in real Chromium storage: each
// picture once under its content hash, the document with references to
// them, unused pictures dropped, and a backup with pictures missing reported
// as damaged and left in place.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from '../support/browser.mjs';

// A fresh module page with empty storage: the backup module, its own undo
// history, three small real JPEGs (window.jpegs) and storage probes.
async function freshPage(b) {
  await b.page.goto(`${b.address}/tests/fixtures/editor/empty.html`);
  await b.page.evaluate(async () => {
    localStorage.clear();
    for (const name of ['quillmere', 'quillmere-pictures-2027'])
      await new Promise((resolve) => {
        const request = indexedDB.deleteDatabase(name);
        request.onsuccess = request.onerror = request.onblocked = resolve;
      });
  });
  // A load of its own, so the backup module starts with nothing in memory.
  await b.page.reload();
  await b.page.evaluate(async () => {
    const backup = await import('/page/model/backup.js');
    const history = await import('/page/model/history.js');
    const { makeJpegs } = await import('/tests/support/jpegs.mjs');
    window.backup = backup;
    window.undoHistory = history.createHistory();
    window.historyModule = history;
    window.jpegs = await makeJpegs(3, { bytes: 6000, width: 96, height: 64 });
    const image = (id, src) => ({ id, type: 'image', colSpan: 6, props: { src } });
    window.project = {
      formatVersion: 6,
      site: {
        settings: { siteName: 'Salon', nav: { enabled: true, logo: window.jpegs[0] } },
        pages: [
          {
            id: 'home',
            sections: [
              {
                id: 's1',
                background: { type: 'image', image: window.jpegs[1] },
                rows: [{ id: 'r1', elements: [image('a', window.jpegs[0]), image('b', window.jpegs[1])] }],
              },
            ],
          },
        ],
      },
    };
    backup.configureBackup({ currentProject: () => window.project, history: () => window.undoHistory });
    // Every put into the picture store, by key.
    window.puts = [];
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      if (this.name === 'pictures') window.puts.push(key);
      return put.call(this, value, key);
    };
    window.sha256 = async (text) =>
      [...new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)))]
        .map((b) => b.toString(16).padStart(2, '0'))
        .join('');
    // The picture store as it is: hash -> picture.
    window.pictureStore = () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('quillmere-pictures-2027', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('pictures');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const store = db.transaction('pictures', 'readonly').objectStore('pictures');
          const keys = store.getAllKeys();
          const values = store.getAll();
          values.onsuccess = () => {
            db.close();
            resolve(Object.fromEntries(keys.result.map((key, i) => [key, values.result[i]])));
          };
        };
      });
  });
}

test('pictures in the backup', async (t) => {
  const b = await openBrowser();
  const { page } = b;
  try {
    await t.test('each picture is stored once by its content, and a change rewrites only the document', async () => {
      await freshPage(b);
      const outcome = await page.evaluate(async () => {
        const [first, second, third] = window.jpegs;
        await window.backup.writeBackup();
        const text = localStorage.getItem('quillmere-autosave-2027');
        const stored = await window.pictureStore();
        const afterFirst = [...window.puts];
        window.project.site.settings.siteName = 'Salon Lumière';
        await window.backup.writeBackup();
        const afterChange = [...window.puts];
        window.project.site.pages[0].sections[0].rows[0].elements.push({
          id: 'c',
          type: 'image',
          props: { src: third },
        });
        await window.backup.writeBackup();
        return {
          pictureInText: /data:image/.test(text),
          textLength: text.length,
          stored: Object.keys(stored).sort(),
          expected: [await window.sha256(first), await window.sha256(second)].sort(),
          storedRight: stored[await window.sha256(first)] === first && stored[await window.sha256(second)] === second,
          afterFirst: afterFirst.length,
          afterChange: afterChange.length,
          afterNew: window.puts.slice(afterChange.length),
          thirdHash: await window.sha256(third),
          named: localStorage.getItem('quillmere-autosave-2027').includes('Salon Lumière'),
        };
      });
      assert.equal(outcome.pictureInText, false, 'the document holds references, not pictures');
      assert.ok(outcome.textLength < 2000, `the document is small (${outcome.textLength} characters)`);
      assert.deepEqual(outcome.stored, outcome.expected, 'a picture used three times is one record');
      assert.ok(outcome.storedRight, 'each record holds its picture');
      assert.equal(outcome.afterFirst, 2);
      assert.equal(outcome.afterChange, 2, 'a change without a new picture stores no picture');
      assert.deepEqual(outcome.afterNew, [outcome.thirdHash], 'a new picture is stored, and only it');
      assert.ok(outcome.named);
    });

    await t.test('the backup reads back as exactly the project that was backed up', async () => {
      await freshPage(b);
      const same = await page.evaluate(async () => {
        await window.backup.writeBackup();
        const read = await window.backup.readBackup();
        return JSON.stringify(read.document) === JSON.stringify(window.project);
      });
      assert.equal(same, true);
    });

    await t.test('a picture nothing uses is dropped; one an undo step holds stays', async () => {
      await freshPage(b);
      const outcome = await page.evaluate(async () => {
        const hash = (n) => window.sha256(window.jpegs[n]);
        await window.backup.writeBackup();
        // The logo and the first element lose the first picture; an undo step still has it.
        window.historyModule.takeUndoStep(window.undoHistory, window.project, 'home');
        delete window.project.site.settings.nav.logo;
        window.project.site.pages[0].sections[0].rows[0].elements.shift();
        await window.backup.writeBackup();
        const whileUndoable = Object.keys(await window.pictureStore());
        window.historyModule.clearHistory(window.undoHistory);
        await window.backup.writeBackup();
        const afterHistory = Object.keys(await window.pictureStore());
        await window.backup.clearBackup();
        const afterClear = Object.keys(await window.pictureStore());
        window.project.site.pages[0] = { id: 'home', sections: [] };
        await window.backup.clearBackup();
        return {
          first: await hash(0),
          second: await hash(1),
          whileUndoable,
          afterHistory,
          afterClear,
          afterClearText: localStorage.getItem('quillmere-autosave-2027'),
          emptied: Object.keys(await window.pictureStore()),
        };
      });
      assert.deepEqual(outcome.whileUndoable.sort(), [outcome.first, outcome.second].sort());
      assert.deepEqual(outcome.afterHistory, [outcome.second]);
      assert.deepEqual(outcome.afterClear, [outcome.second], 'a clear keeps what the open project still shows');
      assert.equal(outcome.afterClearText, null);
      assert.deepEqual(outcome.emptied, [], 'and drops it once nothing shows it');
    });

    await t.test('a backup with pictures missing is reported as damaged and left in place', async () => {
      await freshPage(b);
      const outcome = await page.evaluate(async () => {
        await window.backup.writeBackup();
        const text = localStorage.getItem('quillmere-autosave-2027');
        const gone = await window.sha256(window.jpegs[0]);
        // Storage cleared halfway: one picture record is lost.
        await new Promise((resolve, reject) => {
          const open = indexedDB.open('quillmere-pictures-2027', 1);
          open.onsuccess = () => {
            const tx = open.result.transaction('pictures', 'readwrite');
            tx.objectStore('pictures').delete(gone);
            tx.oncomplete = () => {
              open.result.close();
              resolve();
            };
            tx.onerror = () => reject(tx.error);
          };
        });
        const read = await window.backup.readBackup();
        return {
          read,
          textKept: localStorage.getItem('quillmere-autosave-2027') === text,
          left: Object.keys(await window.pictureStore()),
          other: await window.sha256(window.jpegs[1]),
        };
      });
      assert.deepEqual(outcome.read, { damaged: true });
      assert.equal(outcome.textKept, true);
      assert.deepEqual(outcome.left, [outcome.other], 'the pictures that are left stay');
    });

    await t.test('without a picture store the project is backed up whole, as before', async () => {
      await freshPage(b);
      const outcome = await page.evaluate(async () => {
        Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
        await window.backup.writeBackup();
        const text = localStorage.getItem('quillmere-autosave-2027');
        return { whole: text === JSON.stringify(window.project), read: (await window.backup.readBackup()) === text };
      });
      assert.deepEqual(outcome, { whole: true, read: true });
    });
  } finally {
    await b.close();
  }
});
