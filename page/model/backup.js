// Automatic backup of unsaved work in the page's own storage.
// Small projects go to local storage; a project too large for it goes to
// IndexedDB, with a marker in local storage saying so. At most one backup
// exists at a time. Storage failures never interrupt the person; the only
// message is the one about a project too large for both stores.

export const BACKUP_KEY = 'quillmere-autosave-2027';
export const MARKER_KEY = 'quillmere-backup-in-indexeddb-2027';
export const DB_NAME = 'quillmere';
export const DB_STORE = 'autosave';
export const BACKUP_DELAY_MS = 600;
export const READ_TIMEOUT_MS = 2000;

export const STOPPED_TITLE = 'Automatic backup stopped';
export const STOPPED_BODY = "This project has grown too large for the browser's automatic backup. Save often.";

const state = {
  timer: null,
  // Grows with every write and every clear, so that the failure handling of
  // an older write does nothing once a newer write or a clear has started.
  counter: 0,
  stoppedShown: false,
  db: null,
  currentProject: () => null,
  // Shows the stopped message unless another dialog is open; answers whether it did.
  announceStopped: () => false,
};

// The editor tells the backup how to reach the current project and how to
// show the one message it may need.
export function configureBackup({ currentProject, announceStopped } = {}) {
  if (currentProject) state.currentProject = currentProject;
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

// --- database -------------------------------------------------------------

function openDatabase() {
  if (state.db) return state.db;
  const opening = new Promise((resolve, reject) => {
    const idb = globalThis.indexedDB;
    if (!idb) {
      reject(new Error('No database storage.'));
      return;
    }
    let request;
    try {
      request = idb.open(DB_NAME, 1);
    } catch (error) {
      reject(error);
      return;
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(DB_STORE)) db.createObjectStore(DB_STORE);
    };
    request.onsuccess = () => {
      const db = request.result;
      const forget = () => {
        if (state.db === opening) state.db = null;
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
  state.db = opening;
  // A failed open is passed on; the next access tries again.
  opening.catch(() => {
    if (state.db === opening) state.db = null;
  });
  return opening;
}

async function inStore(mode, act) {
  const db = await openDatabase();
  return new Promise((resolve, reject) => {
    let tx;
    let request;
    try {
      tx = db.transaction(DB_STORE, mode);
      request = act(tx.objectStore(DB_STORE));
    } catch (error) {
      reject(error);
      return;
    }
    tx.oncomplete = () => resolve(request ? request.result : undefined);
    tx.onerror = () => reject(tx.error || new Error('The database transaction failed.'));
    tx.onabort = () => reject(tx.error || new Error('The database transaction was aborted.'));
  });
}

const putRecord = (text) => inStore('readwrite', (store) => store.put(text, BACKUP_KEY));
const deleteRecord = () => inStore('readwrite', (store) => store.delete(BACKUP_KEY));
const getRecord = () => inStore('readonly', (store) => store.get(BACKUP_KEY));

// --- writing ----------------------------------------------------------------

// Restarts the 600 ms timer; a burst of changes writes once.
export function scheduleBackup() {
  if (state.timer !== null) clearTimeout(state.timer);
  state.timer = setTimeout(() => {
    state.timer = null;
    writeBackup();
  }, BACKUP_DELAY_MS);
}

export function backupScheduled() {
  return state.timer !== null;
}

// Stores the current project now. The promise settles when the write is
// finished (it never rejects).
export async function writeBackup() {
  const mine = ++state.counter;
  const project = state.currentProject();
  if (!project) return;
  const text = JSON.stringify(project);
  const local = storage();
  let quota = false;
  try {
    if (!local) throw new Error('No local storage.');
    local.setItem(BACKUP_KEY, text);
    if (ignoring(() => local.getItem(MARKER_KEY)) !== null) {
      ignoring(() => local.removeItem(MARKER_KEY));
      await deleteRecord().catch(() => {});
    }
    return;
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
  } catch {
    if (state.counter !== mine) return;
    if (local) ignoring(() => local.removeItem(MARKER_KEY));
    await deleteRecord().catch(() => {});
    if (quota && !state.stoppedShown && state.counter === mine) {
      state.stoppedShown = Boolean(state.announceStopped(STOPPED_TITLE, STOPPED_BODY));
    }
  }
}

// Removes every trace of the backup. The promise settles when the database
// record (if any) is gone; failures are ignored.
export async function clearBackup() {
  if (state.timer !== null) {
    clearTimeout(state.timer);
    state.timer = null;
  }
  state.counter += 1;
  const local = storage();
  if (!local) return;
  ignoring(() => local.removeItem(BACKUP_KEY));
  const marker = ignoring(() => local.getItem(MARKER_KEY));
  ignoring(() => local.removeItem(MARKER_KEY));
  if (marker !== null && marker !== undefined) await deleteRecord().catch(() => {});
}

// --- reading at start -----------------------------------------------------

// The backup text left by an earlier run, or null.
export async function readBackup() {
  const local = storage();
  if (!local) return null;
  const text = ignoring(() => local.getItem(BACKUP_KEY));
  if (typeof text === 'string') return text;
  const marker = ignoring(() => local.getItem(MARKER_KEY));
  if (marker === null || marker === undefined) return null;
  let timer;
  const timedOut = new Promise((resolve) => {
    timer = setTimeout(() => resolve({ timedOut: true }), READ_TIMEOUT_MS);
  });
  const read = getRecord().then(
    (value) => ({ value }),
    () => ({ failed: true }),
  );
  const outcome = await Promise.race([read, timedOut]);
  clearTimeout(timer);
  if (outcome.timedOut) return null;
  if (typeof outcome.value === 'string' && outcome.value !== '') return outcome.value;
  // A marker whose record is missing or unreadable is dropped.
  ignoring(() => local.removeItem(MARKER_KEY));
  return null;
}
