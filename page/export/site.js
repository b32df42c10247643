// Writing the exported site: into a folder the person chooses when the page
// has a folder picker (always inside the desktop host), otherwise as a ZIP
// download.
import { safeFileName } from '../model/files.js';
import { asObject, asString } from '../model/document.js';
import { exportFileSet } from './fileset.js';
import { folderExportMessage, zipExportMessage } from './texts.js';
import { zipArchive } from './zip.js';

const FAILED_TITLE = "Couldn't export";
const FAILED_BODY = 'Something went wrong writing your files. Please try again.';
const PHOTOS = 'photos/';
const URL_RELEASE_MS = 2000;

export function zipFileName(project) {
  const name = safeFileName(asString(asObject(asObject(asObject(project).site).settings).siteName));
  return name ? `${name} website.zip` : 'tavelune-export.zip';
}

// Writes every entry into `folder` (a folder handle), pictures into its
// `photos` subfolder, replacing files of the same name. Stops at the first
// failure; what was written before it stays.
export async function writeToFolder(folder, entries) {
  let photos = null;
  for (const entry of entries) {
    let target = folder;
    let name = entry.name;
    if (name.startsWith(PHOTOS)) {
      photos ??= await folder.getDirectoryHandle('photos', { create: true });
      target = photos;
      name = name.slice(PHOTOS.length);
    }
    const file = await target.getFileHandle(name, { create: true });
    const writable = await file.createWritable();
    try {
      await writable.write(entry.data);
      await writable.close();
    } catch (err) {
      try {
        await writable.abort();
      } catch {
        // The write already failed; that failure is the one reported.
      }
      throw err;
    }
  }
}

function isAbort(err) {
  return err !== null && typeof err === 'object' && err.name === 'AbortError';
}

// Builds the file set and writes it, then tells the person how it went
// through `showMessage(title, body)`. A cancelled folder choice says nothing.
export async function exportSite(project, credit, { showMessage, win = globalThis } = {}) {
  let entries;
  try {
    entries = exportFileSet(project, credit);
  } catch (err) {
    console.error('Export failed while building the files', err);
    showMessage(FAILED_TITLE, FAILED_BODY);
    return 'failed';
  }
  if (typeof win.showDirectoryPicker === 'function') return exportToFolder(entries, showMessage, win);
  return downloadZip(project, entries, showMessage, win);
}

async function exportToFolder(entries, showMessage, win) {
  let folder;
  try {
    // Asking for write access with the choice saves a browser's second
    // permission prompt at the first file; the host's picker ignores it.
    folder = await win.showDirectoryPicker({ mode: 'readwrite' });
  } catch (err) {
    if (isAbort(err)) return 'cancelled';
    console.error('Export failed choosing a folder', err);
    showMessage(FAILED_TITLE, FAILED_BODY);
    return 'failed';
  }
  try {
    await writeToFolder(folder, entries);
  } catch (err) {
    console.error('Export failed writing a file', err);
    showMessage(FAILED_TITLE, FAILED_BODY);
    return 'failed';
  }
  showMessage('Exported', folderExportMessage(entries));
  return 'exported';
}

function downloadZip(project, entries, showMessage, win) {
  const name = zipFileName(project);
  try {
    const url = win.URL.createObjectURL(zipArchive(entries));
    const link = win.document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    win.document.body.append(link);
    link.click();
    link.remove();
    win.setTimeout(() => win.URL.revokeObjectURL(url), URL_RELEASE_MS);
  } catch (err) {
    console.error('Export failed making the ZIP archive', err);
    showMessage(FAILED_TITLE, FAILED_BODY);
    return 'failed';
  }
  showMessage('Exported', zipExportMessage(name, entries));
  return 'exported';
}
