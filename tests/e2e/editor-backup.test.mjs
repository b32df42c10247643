// The automatic backup in real Chromium storage: local storage, IndexedDB and
// the moves between them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, addTopInitScript } from '../support/browser.mjs';

async function openModulePage() {
  const b = await openBrowser();
  await b.page.goto(`${b.address}/tests/fixtures/editor/empty.html`);
  await b.page.evaluate(async () => {
    const backup = await import('/page/model/backup.js');
    window.backup = backup;
    window.project = { formatVersion: 2, site: { settings: {}, pages: [] }, filler: '' };
    window.messages = [];
    backup.configureBackup({
      currentProject: () => window.project,
      announceStopped: (title, body) => {
        window.messages.push([title, body]);
        return true;
      },
    });
    // Reads the database record directly.
    window.record = () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('quillmere', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('autosave');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const get = db.transaction('autosave', 'readonly').objectStore('autosave').get('quillmere-autosave-2027');
          get.onsuccess = () => {
            db.close();
            resolve(get.result);
          };
          get.onerror = () => {
            db.close();
            reject(get.error);
          };
        };
      });
    window.stores = async () => ({
      local: localStorage.getItem('quillmere-autosave-2027'),
      marker: localStorage.getItem('quillmere-backup-in-indexeddb-2027'),
      record: await window.record(),
    });
  });
  return b;
}

// Text larger than this browser's local storage allows for one origin.
const HUGE = 6 * 1024 * 1024;

test('a burst of changes writes the backup once, 600 ms after the last', async () => {
  const b = await openModulePage();
  try {
    const outcome = await b.page.evaluate(async () => {
      const writes = [];
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key === 'quillmere-autosave-2027') writes.push(value);
        return setItem.call(this, key, value);
      };
      for (const name of ['one', 'two', 'three']) {
        window.project.site.settings.siteName = name;
        window.backup.scheduleBackup();
        await new Promise((r) => setTimeout(r, 150));
      }
      const early = writes.length;
      await new Promise((r) => setTimeout(r, 700));
      return { early, writes };
    });
    assert.equal(outcome.early, 0);
    assert.equal(outcome.writes.length, 1);
    assert.equal(JSON.parse(outcome.writes[0]).site.settings.siteName, 'three');
    assert.ok(!outcome.writes[0].includes('\n'), 'compact JSON');
  } finally {
    await b.close();
  }
});

test('changes that never pause are still written while they go on', async () => {
  const b = await openModulePage();
  try {
    const outcome = await b.page.evaluate(async () => {
      const written = [];
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key === 'quillmere-autosave-2027') written.push(JSON.parse(value).site.settings.siteName);
        return setItem.call(this, key, value);
      };
      // A change every 200 ms for six seconds: never a pause long enough for
      // the 600 ms timer.
      const made = [];
      const end = Date.now() + 6000;
      while (Date.now() < end) {
        const name = `Name ${made.length}`;
        made.push(name);
        window.project.site.settings.siteName = name;
        window.backup.scheduleBackup();
        await new Promise((r) => setTimeout(r, 200));
      }
      const during = [...written];
      for (const stop = Date.now() + 20000; written.at(-1) !== made.at(-1) && Date.now() < stop;)
        await new Promise((r) => setTimeout(r, 50));
      return { during, made: made.length, last: [written.at(-1), made.at(-1)] };
    });
    assert.ok(outcome.during.length >= 2, `written ${outcome.during.length} times during ${outcome.made} changes`);
    assert.equal(outcome.last[0], outcome.last[1], 'the last change is written once they stop');
  } finally {
    await b.close();
  }
});

test('a project too large for local storage goes to IndexedDB, and back when it shrinks', async () => {
  const b = await openModulePage();
  try {
    const large = await b.page.evaluate(async (size) => {
      window.project.filler = 'x'.repeat(size);
      await window.backup.writeBackup();
      const stores = await window.stores();
      return {
        local: stores.local,
        marker: stores.marker,
        recordLength: stores.record?.length,
        read: (await window.backup.readBackup())?.length,
      };
    }, HUGE);
    assert.equal(large.local, null);
    assert.equal(large.marker, '1');
    assert.ok(large.recordLength > HUGE);
    assert.equal(large.read, large.recordLength, 'the next start reads it from the database');

    const small = await b.page.evaluate(async () => {
      window.project.filler = 'small again';
      await window.backup.writeBackup();
      return window.stores();
    });
    assert.equal(JSON.parse(small.local).filler, 'small again');
    assert.equal(small.marker, null);
    assert.equal(small.record, undefined);
  } finally {
    await b.close();
  }
});

test('with both stores refusing, the message comes once and nothing half-written stays', async () => {
  const b = await openBrowser();
  try {
    await addTopInitScript(b.context, () => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    });
    await b.page.goto(`${b.address}/tests/fixtures/editor/empty.html`);
    const outcome = await b.page.evaluate(async (size) => {
      const backup = await import('/page/model/backup.js');
      const messages = [];
      const project = { formatVersion: 2, site: {}, filler: 'x'.repeat(size) };
      backup.configureBackup({
        currentProject: () => project,
        announceStopped: (t, body) => {
          messages.push([t, body]);
          return true;
        },
      });
      await backup.writeBackup();
      await backup.writeBackup();
      return {
        messages,
        local: localStorage.getItem('quillmere-autosave-2027'),
        marker: localStorage.getItem('quillmere-backup-in-indexeddb-2027'),
      };
    }, HUGE);
    assert.deepEqual(outcome.messages, [
      ['Automatic backup stopped', "This project has grown too large for the browser's automatic backup. Save often."],
    ]);
    assert.equal(outcome.local, null);
    assert.equal(outcome.marker, null);
  } finally {
    await b.close();
  }
});

test('the stopped message waits for a run in which no other dialog was open', async () => {
  const b = await openBrowser();
  try {
    await addTopInitScript(b.context, () => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    });
    await b.page.goto(`${b.address}/tests/fixtures/editor/empty.html`);
    const asked = await b.page.evaluate(async (size) => {
      const backup = await import('/page/model/backup.js');
      let busy = true;
      let asked = 0;
      const project = { formatVersion: 2, site: {}, filler: 'x'.repeat(size) };
      backup.configureBackup({
        currentProject: () => project,
        announceStopped: () => {
          asked += 1;
          return !busy;
        },
      });
      await backup.writeBackup();
      busy = false;
      await backup.writeBackup();
      await backup.writeBackup();
      return asked;
    }, HUGE);
    assert.equal(asked, 2, 'asked again after the busy run, then never again');
  } finally {
    await b.close();
  }
});

test('a clear during a database write leaves no record behind', async () => {
  const b = await openModulePage();
  try {
    const stores = await b.page.evaluate(async (size) => {
      window.project.filler = 'x'.repeat(size);
      const writing = window.backup.writeBackup();
      await window.backup.clearBackup();
      await writing;
      return window.stores();
    }, HUGE);
    assert.deepEqual(stores, { local: null, marker: null, record: undefined });
  } finally {
    await b.close();
  }
});

test('reading at start: a marker without its record is dropped', async () => {
  const b = await openModulePage();
  try {
    const outcome = await b.page.evaluate(async () => {
      localStorage.setItem('quillmere-backup-in-indexeddb-2027', '1');
      const read = await window.backup.readBackup();
      return { read, marker: localStorage.getItem('quillmere-backup-in-indexeddb-2027') };
    });
    assert.deepEqual(outcome, { read: null, marker: null });
  } finally {
    await b.close();
  }
});

test('reading at start: a database slow to answer is waited for, and its record found', async () => {
  const b = await openModulePage();
  try {
    const outcome = await b.page.evaluate(async () => {
      // Another connection holds version 1 open with the record in it, and a
      // pending upgrade to version 2 queues every later open behind it.
      const holder = await new Promise((resolve) => {
        const first = indexedDB.open('quillmere', 1);
        first.onupgradeneeded = () => first.result.createObjectStore('autosave');
        first.onsuccess = () => resolve(first.result);
      });
      await new Promise((resolve) => {
        const tx = holder.transaction('autosave', 'readwrite');
        tx.objectStore('autosave').put('{"formatVersion":2,"site":{}}', 'quillmere-autosave-2027');
        tx.oncomplete = resolve;
      });
      const upgrade = indexedDB.open('quillmere', 2);
      // Once let go, the upgrade is called off and the database stays as it was.
      upgrade.onupgradeneeded = () => upgrade.transaction.abort();
      upgrade.onerror = (event) => event.preventDefault();
      localStorage.setItem('quillmere-backup-in-indexeddb-2027', '1');
      let read = 'waiting';
      window.backup.readBackup().then((text) => (read = text));
      // Longer than the start once waited before going on without the backup.
      await new Promise((resolve) => setTimeout(resolve, 3000));
      const meanwhile = read;
      holder.close();
      while (read === 'waiting') await new Promise((resolve) => setTimeout(resolve, 50));
      return { meanwhile, read, marker: localStorage.getItem('quillmere-backup-in-indexeddb-2027') };
    });
    assert.deepEqual(outcome, { meanwhile: 'waiting', read: '{"formatVersion":2,"site":{}}', marker: '1' });
  } finally {
    await b.close();
  }
});

test('reading at start: a database that refuses the record reports the backup as unreadable and keeps it', async () => {
  const b = await openModulePage();
  try {
    const outcome = await b.page.evaluate(async () => {
      // A database of a later version than this program opens fails every open.
      await new Promise((resolve) => {
        const later = indexedDB.open('quillmere', 3);
        later.onsuccess = () => {
          later.result.close();
          resolve();
        };
      });
      localStorage.setItem('quillmere-backup-in-indexeddb-2027', '1');
      return {
        read: await window.backup.readBackup(),
        marker: localStorage.getItem('quillmere-backup-in-indexeddb-2027'),
      };
    });
    assert.deepEqual(outcome, { read: { damaged: true, unreadable: true }, marker: '1' });
  } finally {
    await b.close();
  }
});

test('clearing removes the backup from both stores', async () => {
  const b = await openModulePage();
  try {
    const stores = await b.page.evaluate(async (size) => {
      window.project.filler = 'x'.repeat(size);
      await window.backup.writeBackup();
      window.backup.scheduleBackup();
      await window.backup.clearBackup();
      await new Promise((r) => setTimeout(r, 800));
      return { ...(await window.stores()), read: await window.backup.readBackup() };
    }, HUGE);
    assert.deepEqual(stores, { local: null, marker: null, record: undefined, read: null });
  } finally {
    await b.close();
  }
});
