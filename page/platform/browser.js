// The plain browser's side of the platform: its own file pickers where it has
// them, downloads, a file input, and the "leave this page?" question.

const GUIDE_FILE = 'Start-Here.html';
// Without the desktop host the guide is opened from the folder it is kept in
// beside the page.
const GUIDE_ADDRESS = new URL(`../../guide/${GUIDE_FILE}`, import.meta.url).href;
const DOWNLOAD_RELEASE_MS = 2000;

const isAbort = (error) => error?.name === 'AbortError';

// Runs a picker: its choice, or null when the person cancelled it.
async function chosen(pick) {
  try {
    return await pick();
  } catch (error) {
    if (isAbort(error)) return null;
    throw error;
  }
}

// Writes `data` (text, a Blob or bytes) as the whole file behind `handle`; a
// failed write is aborted, so the file keeps what it had.
export async function writeFile(handle, data) {
  const writable = await handle.createWritable();
  try {
    await writable.write(data);
    await writable.close();
  } catch (error) {
    try {
      await writable.abort?.();
    } catch {
      // The write already failed; that failure is the one reported.
    }
    throw error;
  }
}

// The browser's own "leave this page?" question while there is unsaved work.
export function leavePageHandler(isDirty) {
  return (event) => {
    if (!isDirty()) return undefined;
    event.preventDefault();
    event.returnValue = '';
    return '';
  };
}

// A file the person picks with the page's hidden file input (#fileInput):
// resolves when one is chosen, null when the chooser is cancelled. The input
// is emptied at once, so the same file can be chosen again.
function pickWithFileInput(win) {
  const input = win.document.getElementById('fileInput');
  return new Promise((resolve) => {
    input.onchange = () => {
      const file = input.files?.[0];
      input.value = '';
      resolve(file ? { name: file.name, handle: null, read: () => file.text() } : null);
    };
    input.oncancel = () => resolve(null);
    input.click();
  });
}

// `win`: the page's window (its pickers are looked up at each call, so a
// picker put in place later is used).
export function browserPlatform(win) {
  return {
    kind: 'browser',

    // Whether Save can ask where to keep the project (otherwise it downloads).
    canAskWhereToSave: () => typeof win.showSaveFilePicker === 'function',
    // `options` in the browser's own form ({suggestedName, types}): a file
    // handle, or null when the person cancelled.
    pickSaveFile: (options) => chosen(() => win.showSaveFilePicker(options)),
    writeFile,
    download(blob, name) {
      const url = win.URL.createObjectURL(blob);
      const link = win.document.createElement('a');
      link.href = url;
      link.download = name;
      link.hidden = true;
      win.document.body.append(link);
      link.click();
      link.remove();
      win.setTimeout(() => win.URL.revokeObjectURL(url), DOWNLOAD_RELEASE_MS);
    },

    // A project file to open: `{name, handle, read()}` or null when the person
    // cancelled. `types` in the browser's own form; the file input stands in
    // where the browser has no open picker or its picker fails.
    async pickProjectFile(types) {
      if (typeof win.showOpenFilePicker !== 'function') return pickWithFileInput(win);
      let handles;
      try {
        handles = await win.showOpenFilePicker({ types });
      } catch (error) {
        return isAbort(error) ? null : pickWithFileInput(win);
      }
      const handle = handles?.[0];
      if (!handle) return null;
      return { name: handle.name, handle, read: async () => (await handle.getFile()).text() };
    },

    canPickFolder: () => typeof win.showDirectoryPicker === 'function',
    // A folder handle to write into, or null when the person cancelled.
    pickFolder: (options) => chosen(() => win.showDirectoryPicker(options)),

    // What only the desktop host offers: nothing here.
    launchFile: async () => null,
    offersLastFile: () => false,
    lastFile: async () => null,
    // A web page cannot open a file again by its path, so it keeps no list
    // of recent projects.
    offersRecent: () => false,
    recentProjects: async () => [],
    openRecent: async () => null,
    forgetRecent: async () => [],
    appInfo: () => null,
    ready() {},
    tellFileState() {},
    canPickScreenColour: () => false,
    pickScreenColour: async () => null,
    // A web page cannot reach a server by SFTP or FTP.
    canOpenFolder: () => false,
    openFolder: () => {},
    canPublish: () => false,
    publisher: () => null,

    openGuide() {
      win.open(GUIDE_ADDRESS, '_blank', 'noopener');
    },

    askBeforeLeaving(isDirty) {
      win.addEventListener('beforeunload', leavePageHandler(isDirty));
    },
  };
}
