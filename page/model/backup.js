// Automatic backup of unsaved work in the page's own storage.
// The document goes to local storage, or, when it is too large for it, to
// IndexedDB with a marker in local storage saying so. Its pictures are kept
// apart in a database of their own, each once under its content hash, so a
// change rewrites only the document with references to them and stores a
// picture only when it first appears (picture-references.js). At most one
// backup exists at a time. Failed writes never interrupt the person; the
// only message is the one about a project too large for both stores.
import { picturesIn, picturesOfHistory } from './pictures.js';
import {
  canHashPictures,
  isReferenceText,
  pictureHash,
  readReferenceText,
  referenceText,
  restorePictures,
} from './picture-references.js';

export const BACKUP_KEY = 'quillmere-autosave-2027';
// The backup of a run that went on without reading the backup of an earlier
// run (its storage never answered): kept apart, whole, in local storage, so
// the earlier backup stays as it was for the next start.
export const LATER_KEY = 'quillmere-autosave-2027-later';
export const MARKER_KEY = 'quillmere-backup-in-indexeddb-2027';
export const DB_NAME = 'quillmere';
export const DB_STORE = 'autosave';
export const PICTURE_DB_NAME = 'quillmere-pictures-2027';
export const PICTURE_STORE = 'pictures';
export const BACKUP_DELAY_MS = 600;
// Changes that never pause (a long run of typing) are still written this
// often, so a crash loses at most a moment of them.
export const BACKUP_MAX_WAIT_MS = 2000;
// Pictures are put into the database in batches of about this many
// characters, each batch its own task, so storing 30 MB never holds the page.
const PICTURE_BATCH = 2 * 1024 * 1024;

export const STOPPED_TITLE = 'Automatic backup stopped';
export const STOPPED_BODY = "This project has grown too large for the browser's automatic backup. Save often.";
export const DAMAGED_BACKUP = Object.freeze({
  title: "Unsaved work can't be restored",
  body: "We found changes from last time that weren't saved, but some of their pictures are missing from the browser's storage, so Tavelune can't bring them back.",
});
export const UNREADABLE_BACKUP = Object.freeze({
  title: "Unsaved work can't be restored",
  body: "We found changes from last time that weren't saved, but the browser's storage would not give them back, so Tavelune can't restore them.",
});
const UNREADABLE = Object.freeze({ damaged: true, unreadable: true });

const state = {
  timer: null,
  // When the scheduled write's burst of changes began.
  burstStart: 0,
  // Grows with every write and every clear, so that the failure handling of
  // an older write does nothing once a newer write or a clear has started.
  counter: 0,
  stoppedShown: false,
  currentProject: () => null,
  // The undo history, whose pictures stay stored so that undoing brings
  // them back without writing them again.
  history: () => null,
  // Shows the stopped message unless another dialog is open; answers whether it did.
  announceStopped: () => false,
  // picture -> content hash, for the pictures of the project and its history
  hashes: new Map(),
  // A promise of the set of hashes in the picture store, read once per run.
  stored: null,
  // Held while start-up has not yet read and answered the backup of an
  // earlier run: this run's writes wait, so they never replace work that
  // nobody has seen, and a clear has nothing of this run's to remove.
  hold: null,
  // Set when this run went on without the earlier backup: its own backup
  // goes to the later key, and the earlier one is never touched.
  aside: false,
};

// The editor tells the backup how to reach the current project and its undo
// history, and how to show the one message it may need.
export function configureBackup({ currentProject, history, announceStopped } = {}) {
  if (currentProject) state.currentProject = currentProject;
  if (history) state.history = history;
  if (announceStopped) state.announceStopped = announceStopped;
}

function storage() {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

function ignoring(action) {
  try {
    return action();
  } catch {
    return undefined;
  }
}

function isQuotaError(error) {
  if (!error) return false;
  return (
    error.name === 'QuotaExceededError' ||
    error.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
    error.code === 22 ||
    error.code === 1014
  );
}

// --- databases --------------------------------------------------------------

// One database with one object store. It is opened once and the connection
// reused; a failed open is passed on and the next access tries again. Each
// access runs in its own transaction and succeeds when the transaction
// completes.
function database(name, storeName) {
  let connection = null;

  function open() {
    if (connection) return connection;
    const opening = new Promise((resolve, reject) => {
      const idb = globalThis.indexedDB;
      if (!idb) {
        reject(new Error('No database storage.'));
        return;
      }
      let request;
      try {
        request = idb.open(name, 1);
      } catch (error) {
        reject(error);
        return;
      }
      request.onupgradeneeded = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains(storeName)) db.createObjectStore(storeName);
      };
      request.onsuccess = () => {
        const db = request.result;
        const forget = () => {
          if (connection === opening) connection = null;
        };
        db.onversionchange = () => {
          db.close();
          forget();
        };
        db.onclose = forget;
        resolve(db);
      };
      request.onerror = () => reject(request.error || new Error('The database did not open.'));
      request.onblocked = () => reject(new Error('The database is blocked.'));
    });
    connection = opening;
    opening.catch(() => {
      if (connection === opening) connection = null;
    });
    return opening;
  }

  // Runs `act(store)` in a transaction; resolves with the result of the
  // request `act` answers (or of each request of a list).
  async function inStore(mode, act) {
    const db = await open();
    return new Promise((resolve, reject) => {
      let tx;
      let requests;
      try {
        tx = db.transaction(storeName, mode);
        requests = act(tx.objectStore(storeName));
      } catch (error) {
        reject(error);
        return;
      }
      tx.oncomplete = () =>
        resolve(Array.isArray(requests) ? requests.map((r) => r.result) : requests ? requests.result : undefined);
      tx.onerror = () => reject(tx.error || new Error('The database transaction failed.'));
      tx.onabort = () => reject(tx.error || new Error('The database transaction was aborted.'));
    });
  }

  return { inStore, ready: open };
}

const backupDb = database(DB_NAME, DB_STORE);
const pictureDb = database(PICTURE_DB_NAME, PICTURE_STORE);

const putRecord = (text) => backupDb.inStore('readwrite', (store) => store.put(text, BACKUP_KEY));
const deleteRecord = () => backupDb.inStore('readwrite', (store) => store.delete(BACKUP_KEY));
const getRecord = () => backupDb.inStore('readonly', (store) => store.get(BACKUP_KEY));

// --- pictures ---------------------------------------------------------------

// The hashes in the picture store, read from the database once per run and
// then kept up to date with every put and delete.
function storedHashes() {
  if (!state.stored) {
    const reading = pictureDb
      .inStore('readonly', (store) => store.getAllKeys())
      .then((keys) => new Set(keys.filter((key) => typeof key === 'string')));
    state.stored = reading;
    reading.catch(() => {
      if (state.stored === reading) state.stored = null;
    });
  }
  return state.stored;
}

// Hashes every picture of the list that has none yet, one at a time.
async function hashPictures(pictures) {
  for (const picture of pictures) {
    if (!state.hashes.has(picture)) state.hashes.set(picture, await pictureHash(picture));
  }
}

// Puts the pictures (hash -> picture) that the store lacks. Answers whether
// all of them are stored.
async function storePictures(pictures) {
  const stored = await storedHashes();
  let batch = [];
  let size = 0;
  const flush = async () => {
    const list = batch;
    batch = [];
    size = 0;
    await pictureDb.inStore('readwrite', (store) => list.map(([hash, picture]) => store.put(picture, hash)));
    for (const [hash] of list) stored.add(hash);
  };
  for (const entry of pictures) {
    if (stored.has(entry[0])) continue;
    batch.push(entry);
    size += entry[1].length;
    if (size >= PICTURE_BATCH) await flush();
  }
  if (batch.length) await flush();
  return true;
}

// The hashes of the pictures still in use: in the project or its undo
// history. Forgets the hashes of pictures that are in neither.
function hashesInUse() {
  const pictures = picturesIn(state.currentProject());
  const history = state.history();
  if (history) picturesOfHistory(history, pictures);
  const used = new Set();
  for (const [picture, hash] of state.hashes) {
    if (pictures.has(picture)) used.add(hash);
    else state.hashes.delete(picture);
  }
  return used;
}

// Drops the stored pictures that nothing uses any more (failures ignored).
async function dropUnusedPictures() {
  try {
    const stored = await storedHashes();
    const used = hashesInUse();
    const unused = [...stored].filter((hash) => !used.has(hash));
    if (!unused.length) return;
    for (const hash of unused) stored.delete(hash);
    await pictureDb.inStore('readwrite', (store) => unused.map((hash) => store.delete(hash)));
  } catch {
    // A picture left behind is dropped by a later write.
  }
}

// The reference text of the current project, with every picture hashed and
// stored; null when pictures cannot be kept apart here (no hashing, no
// database), so the project is written whole. Stops early (undefined) when
// a newer write or a clear started meanwhile.
async function referenceBackup(project, mine) {
  if (!canHashPictures()) return null;
  let encoded = referenceText(project, state.hashes);
  while (encoded.missing) {
    try {
      await hashPictures(encoded.missing);
    } catch {
      return null;
    }
    if (state.counter !== mine) return undefined;
    encoded = referenceText(project, state.hashes);
  }
  if (encoded.pictures.size) {
    try {
      await storePictures(encoded.pictures);
    } catch {
      return null;
    }
  }
  return encoded.text;
}

// --- writing ----------------------------------------------------------------

// Restarts the 600 ms timer; a burst of changes writes once, and a burst
// that goes on is written every BACKUP_MAX_WAIT_MS.
export function scheduleBackup() {
  const now = Date.now();
  if (state.timer !== null) clearTimeout(state.timer);
  else state.burstStart = now;
  const delay = Math.min(BACKUP_DELAY_MS, Math.max(0, state.burstStart + BACKUP_MAX_WAIT_MS - now));
  state.timer = setTimeout(() => {
    state.timer = null;
    writeBackup();
  }, delay);
}

export function backupScheduled() {
  return state.timer !== null;
}

// Stores the backup text: in local storage, else in the database with the
// marker set. Answers whether it landed.
async function storeText(text, mine) {
  const local = storage();
  let quota = false;
  try {
    if (!local) throw new Error('No local storage.');
    local.setItem(BACKUP_KEY, text);
    if (ignoring(() => local.getItem(MARKER_KEY)) !== null) {
      ignoring(() => local.removeItem(MARKER_KEY));
      await deleteRecord().catch(() => {});
    }
    return true;
  } catch (error) {
    if (local) ignoring(() => local.removeItem(BACKUP_KEY));
    quota = isQuotaError(error);
  }
  if (local) ignoring(() => local.setItem(MARKER_KEY, '1'));
  try {
    await putRecord(text);
    // A clear, or a later write that fitted in local storage, ran while this
    // record was being stored: nothing points at the record any more.
    if (state.counter !== mine && local && ignoring(() => local.getItem(MARKER_KEY)) == null) {
      await deleteRecord().catch(() => {});
    }
    return true;
  } catch {
    if (state.counter !== mine) return false;
    if (local) ignoring(() => local.removeItem(MARKER_KEY));
    await deleteRecord().catch(() => {});
    if (quota && !state.stoppedShown && state.counter === mine) {
      state.stoppedShown = Boolean(state.announceStopped(STOPPED_TITLE, STOPPED_BODY));
    }
    return false;
  }
}

// Holds this run's writes until the answer is called; a clear still clears.
export function holdBackup() {
  let release;
  const hold = new Promise((resolve) => {
    release = resolve;
  });
  state.hold = hold;
  return () => {
    if (state.hold === hold) state.hold = null;
    release();
  };
}

export const backupHeld = () => state.hold !== null;

// From now on this run's backup goes to the later key only: the earlier
// backup, which this run could not read, stays for the next start.
export function setBackupAside() {
  state.aside = true;
}

export const backupAside = () => state.aside;

// The backup of a run that went on without an earlier one: written whole to
// local storage, or removed when it does not fit there.
function storeAside(text, mine) {
  const local = storage();
  try {
    if (!local) throw new Error('No local storage.');
    local.setItem(LATER_KEY, text);
  } catch (error) {
    if (local) ignoring(() => local.removeItem(LATER_KEY));
    if (isQuotaError(error) && !state.stoppedShown && state.counter === mine) {
      state.stoppedShown = Boolean(state.announceStopped(STOPPED_TITLE, STOPPED_BODY));
    }
  }
}

// The text of a later run's backup (see LATER_KEY), or null.
export function readLaterBackup() {
  const text = ignoring(() => storage()?.getItem(LATER_KEY));
  return typeof text === 'string' && text !== '' ? text : null;
}

export function dropLaterBackup() {
  ignoring(() => storage()?.removeItem(LATER_KEY));
}

// Stores the current project now. The promise settles when the write is
// finished (it never rejects).
export async function writeBackup() {
  if (state.hold) {
    // A clear (or a newer write) while held makes this write stale.
    const asked = state.counter;
    while (state.hold) await state.hold;
    if (state.counter !== asked) return;
  }
  const mine = ++state.counter;
  const project = state.currentProject();
  if (!project) return;
  if (state.aside) {
    storeAside(JSON.stringify(project), mine);
    return;
  }
  const referenced = await referenceBackup(project, mine);
  // A newer write or a clear took over while pictures were being stored.
  if (referenced === undefined || state.counter !== mine) return;
  // Without a picture store the project is written whole, pictures inside.
  const landed = await storeText(referenced ?? JSON.stringify(project), mine);
  // A later run's backup, restored or declined at start, is now covered.
  if (landed && state.counter === mine) dropLaterBackup();
  // Once pictures were stored in this run, those no longer used go.
  if (landed && referenced && state.stored && state.counter === mine) await dropUnusedPictures();
}

// Removes this run's backup (after a save, an open, a new project). While
// the earlier backup is held this run has stored nothing, so nothing is
// removed; a run that went on without the earlier backup removes only its
// own. The promise settles when the storage is done with it; failures are
// ignored.
export async function clearBackup() {
  if (state.timer !== null) {
    clearTimeout(state.timer);
    state.timer = null;
  }
  state.counter += 1;
  if (state.hold) return;
  if (state.aside) {
    dropLaterBackup();
    return;
  }
  dropLaterBackup();
  await removeBackup();
}

// Removes the backup of an earlier run that the person declined at start.
export async function dropEarlierBackup() {
  state.counter += 1;
  await removeBackup();
}

// Removes the backup: the document, the marker and its database record, and
// every stored picture the current project and its history no longer use
// (those it uses stay, so the next backup need not write them again).
async function removeBackup() {
  const local = storage();
  if (local) {
    ignoring(() => local.removeItem(BACKUP_KEY));
    const marker = ignoring(() => local.getItem(MARKER_KEY));
    ignoring(() => local.removeItem(MARKER_KEY));
    if (marker !== null && marker !== undefined) await deleteRecord().catch(() => {});
  }
  await dropUnusedPictures();
}

// --- reading at start -----------------------------------------------------

// The backup text kept in local storage or the database: `{text}`, `{}`
// for none, or `{failed: true}` when the database refused to give it. A slow
// database is waited for: a backup that is slow to read is still there, and
// giving up on it would let this run's first write replace it unseen.
async function readText(local) {
  const text = ignoring(() => local.getItem(BACKUP_KEY));
  if (typeof text === 'string') return { text };
  const marker = ignoring(() => local.getItem(MARKER_KEY));
  if (marker === null || marker === undefined) return {};
  let record;
  try {
    record = await getRecord();
  } catch {
    return { failed: true };
  }
  if (typeof record === 'string' && record !== '') return { text: record };
  // A marker whose record is missing is dropped.
  ignoring(() => local.removeItem(MARKER_KEY));
  return {};
}

// The backup left by an earlier run: its text (a project written whole),
// `{document}` (the backed-up document with its pictures back in place,
// still to be checked like a file), `{damaged: true}` when pictures it
// refers to are missing, `{damaged: true, unreadable: true}` when the
// storage refused to give it (either way it is left as it is), or null.
// The storage is waited for however slow it is.
export async function readBackup() {
  const local = storage();
  if (!local) return null;
  const { text, failed } = await readText(local);
  if (failed) return UNREADABLE;
  if (text === undefined) {
    // Pictures of a backup that is gone serve nothing.
    dropUnusedPictures();
    return null;
  }
  if (!isReferenceText(text)) return text;
  const read = readReferenceText(text);
  // Not a backup this program can read: the file checks say so on restore.
  if (!read) return text;
  let found;
  try {
    found = await pictureDb.inStore('readonly', (store) => read.hashes.map((hash) => store.get(hash)));
  } catch {
    return UNREADABLE;
  }
  const pictures = new Map();
  read.hashes.forEach((hash, i) => {
    if (typeof found[i] === 'string') pictures.set(hash, found[i]);
  });
  if (restorePictures(read.document, pictures).length) return { damaged: true };
  for (const [hash, picture] of pictures) state.hashes.set(picture, hash);
  return { document: read.document };
}
