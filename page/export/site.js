// Writing the exported site: into a folder the person chooses when the page
// has a folder picker (always inside the desktop host), otherwise as a ZIP
// download.
import { safeFileName } from '../model/files.js';
import { asObject, asString } from '../model/values.js';
import { platform } from '../platform/platform.js';
import { exportFileSet } from './fileset.js';
import { folderExportMessage, zipExportMessage } from './texts.js';
import { zipArchive } from './zip.js';

const FAILED_TITLE = "Couldn't export";
const FAILED_BODY = 'Something went wrong writing your files. Please try again.';

export function zipFileName(project) {
  const name = safeFileName(asString(asObject(asObject(asObject(project).site).settings).siteName));
  return name ? `${name} website.zip` : 'tavelune-export.zip';
}

// The order files are written in: the files of the subfolders (pictures,
// fonts) first, then the style sheet, the pages last, so that an export that
// fails midway (a full disk) never leaves new pages or a new sheet pointing
// at files that are not there; the old pages still work.
const writeOrder = (entry) => (entry.name.includes('/') ? 0 : entry.name.endsWith('.html') ? 2 : 1);

// Writes every entry into `folder` (a folder handle), an entry named
// `<subfolder>/<name>` into that subfolder of it, made on first use,
// replacing files of the same name. The names are the file set's own; each
// part goes to the folder handle as one name, which refuses `..` and
// separators. Stops at the first failure; what was written before it stays.
async function writeToFolder(folder, entries) {
  const subfolders = new Map();
  for (const entry of [...entries].sort((a, b) => writeOrder(a) - writeOrder(b))) {
    let target = folder;
    let name = entry.name;
    const slash = name.indexOf('/');
    if (slash >= 0) {
      const sub = name.slice(0, slash);
      if (!subfolders.has(sub)) subfolders.set(sub, await folder.getDirectoryHandle(sub, { create: true }));
      target = subfolders.get(sub);
      name = name.slice(slash + 1);
    }
    await platform.writeFile(await target.getFileHandle(name, { create: true }), entry.data);
  }
}

// Builds the file set and writes it, then tells the person how it went
// through `showMessage(title, body, action)`. A cancelled folder choice says nothing.
export async function exportSite(project, credit, showMessage) {
  let entries;
  try {
    entries = await exportFileSet(project, credit);
  } catch (err) {
    console.error('Export failed while building the files', err);
    showMessage(FAILED_TITLE, FAILED_BODY);
    return 'failed';
  }
  if (platform.canPickFolder()) return exportToFolder(entries, showMessage);
  return downloadZip(project, entries, showMessage);
}

async function exportToFolder(entries, showMessage) {
  let folder;
  try {
    // Asking for write access with the choice saves a browser's second
    // permission prompt at the first file; the host's picker ignores it.
    folder = await platform.pickFolder({ mode: 'readwrite' });
  } catch (err) {
    console.error('Export failed choosing a folder', err);
    showMessage(FAILED_TITLE, FAILED_BODY);
    return 'failed';
  }
  if (!folder) return 'cancelled';
  try {
    await writeToFolder(folder, entries);
  } catch (err) {
    console.error('Export failed writing a file', err);
    showMessage(FAILED_TITLE, FAILED_BODY);
    return 'failed';
  }
  // Where the desktop host can, the message offers to show the folder.
  const openIt = platform.canOpenFolder() ? { label: 'Open the folder', run: () => platform.openFolder(folder) } : null;
  showMessage('Exported', folderExportMessage(entries, folder.name), openIt);
  return 'exported';
}

function downloadZip(project, entries, showMessage) {
  const name = zipFileName(project);
  try {
    platform.download(zipArchive(entries), name);
  } catch (err) {
    console.error('Export failed making the ZIP archive', err);
    showMessage(FAILED_TITLE, FAILED_BODY);
    return 'failed';
  }
  showMessage('Exported', zipExportMessage(name, entries));
  return 'exported';
}
