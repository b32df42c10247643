// The export dialog: the files about to be written, the credit option, and
// the Export and Cancel buttons. Its markup is built here the first time it
// opens; the editor only calls `openExportDialog`.
import { lazyDialog } from '../lib/dom.js';
import { asObject } from '../model/values.js';
import { exportChecks } from '../checks/export-checks.js';
import { readabilityCheck } from '../checks/readability.js';
import { siteStyleSheet } from '../render/styles.js';
import { usedFontFaces } from '../render/font-rules.js';
import { exportPages } from './fileset.js';
import { exportShared, pageDocument } from './page-document.js';
import { pictureBytes } from './photos.js';
import { exportSite } from './site.js';
import { ROBOTS_NOTE, SITEMAP_NOTE, fontsFolderNote, photosFolderNote } from './texts.js';
import { ROBOTS_NAME, SITEMAP_NAME } from './search-files.js';
import { siteAddress } from '../model/settings.js';

const TREE_PAGE_LIMIT = 8;
const TREE_PAGES_SHOWN = 6;

const DIALOG_MARKUP = `
<h2 id="exportTitle">Export your website</h2>
<p>Export writes the files below, and they belong together. To put them on the internet, read <b>Getting online</b> in the Start Here guide.</p>
<ul id="exportTree" aria-label="The files Export writes"></ul>
<div id="exportWarn" aria-live="polite" hidden></div>
<p id="exportChecking" role="status" hidden>Checking that your words are easy to read…</p>
<label id="includeCreditLabel"><input type="checkbox" id="includeCreditCheck"> Include a small credit comment in the exported code (invisible on the site itself)</label>
<div class="actions"><button type="button" id="exportCancel">Cancel</button><button type="button" id="exportGo" class="primary">Export</button></div>
`;

const DIALOG_STYLE = `
#exportDialog { max-width: 34rem; }
#exportTree, #exportTree ul { list-style: none; margin: 0 0 16px; padding: 8px 12px; font-family: ui-monospace, Menlo, Consolas, monospace; font-size: 13px; border: 1px solid var(--app-border); border-radius: 6px; }
#exportTree ul { margin: 2px 0 0; padding: 0 0 0 1.2rem; border: 0; }
#exportTree li { padding: 1px 0; }
#exportTree .ftNote { color: var(--app-muted); font-family: inherit; font-style: italic; }
#exportWarn { margin: 0 0 16px; }
#exportWarn ul { margin: 0.4rem 0 0; padding-left: 1.1rem; }
#exportWarn li + li { margin-top: 0.2rem; }
#exportWarn .exportWarnHint { margin: 0.4rem 0 0; color: var(--app-muted); }
#exportChecking { color: var(--app-muted); }
#includeCreditLabel { display: flex; gap: 8px; align-items: flex-start; margin: 0 0 16px; }
`;

// The lines of the file tree: `{text, note, children}` items, for the pages'
// file names, the site map and robots file when `searchFiles` (true when the
// site's address is known) and the numbers of font files and pictures.
export function fileTreeItems(pageNames, { fonts, pictures, searchFiles = false }) {
  const items = [];
  if (pageNames.length > TREE_PAGE_LIMIT) {
    for (const name of pageNames.slice(0, TREE_PAGES_SHOWN)) items.push({ text: name });
    items.push({ text: `and ${pageNames.length - TREE_PAGES_SHOWN} more pages`, note: true });
  } else {
    for (const name of pageNames) items.push({ text: name });
  }
  items.push({ text: 'style.css' });
  if (searchFiles) {
    items.push({ text: SITEMAP_NAME, children: [{ text: SITEMAP_NOTE, note: true }] });
    items.push({ text: ROBOTS_NAME, children: [{ text: ROBOTS_NOTE, note: true }] });
  }
  if (fonts > 0) items.push({ text: 'fonts/', children: [{ text: fontsFolderNote(fonts), note: true }] });
  if (pictures > 0) items.push({ text: 'photos/', children: [{ text: photosFolderNote(pictures), note: true }] });
  return items;
}

function treeList(doc, list, items) {
  for (const item of items) {
    const li = doc.createElement('li');
    li.textContent = item.text;
    if (item.note) li.className = 'ftNote';
    if (item.children) treeList(doc, li.appendChild(doc.createElement('ul')), item.children);
    list.append(li);
  }
}

const WARN_HINT =
  'Click what is named here to fix it in the panel on the right. The name and description are there when nothing is selected.';

// Shows the findings in the dialog's list, or hides it when there are none.
// Each finding is plain text. The publish dialog shows them in its own box.
export function showFindings(doc, findings, boxId = 'exportWarn') {
  const warn = doc.getElementById(boxId);
  warn.replaceChildren();
  warn.hidden = findings.length === 0;
  if (warn.hidden) return;
  const title = doc.createElement('b');
  title.textContent = 'Worth checking first';
  const list = doc.createElement('ul');
  for (const finding of findings) list.appendChild(doc.createElement('li')).textContent = finding;
  const hint = doc.createElement('p');
  hint.className = 'exportWarnHint';
  hint.textContent = WARN_HINT;
  warn.append(title, list, hint);
}

// What the open dialog acts on: the options of its latest opening.
let opened = null;
// The number of the latest readability run: an older run's findings are dropped.
let latestRun = 0;

// The pages as a visitor's browser shows them, for measuring: each exported
// page with the site's style sheet (the faces inside it, as there are no
// font files beside it) and its pictures as addresses of the editor's own
// (`blob:`), so a page of many photos stays a small document. `release`
// frees them. A promise, as what the pages share is.
export async function exportedPages(project) {
  const addresses = [];
  const addressOf = (data, type) => {
    addresses.push(URL.createObjectURL(new Blob([data], { type })));
    return addresses[addresses.length - 1];
  };
  const sheet = addressOf(siteStyleSheet(project), 'text/css');
  const pictures = new Map();
  const pictureAddress = (uri) => {
    const type = /^data:([^;,]*)[;,]/i.exec(uri);
    if (!type) return uri;
    if (!pictures.has(uri)) pictures.set(uri, addressOf(pictureBytes(uri), type[1]));
    return pictures.get(uri);
  };
  const shared = await exportShared(project, { fontFiles: false });
  return {
    documentFor: (page) => pageDocument(project, false, page, pictureAddress, sheet, shared),
    release: () => addresses.forEach((address) => URL.revokeObjectURL(address)),
  };
}

// Runs the readability check in the background while the dialog is open,
// with the line that says so; its findings join the checks' `findings` when
// it ends, if it is still the latest run and the dialog is still open.
function startReadabilityCheck(doc, dialog, project, findings, pagesFor) {
  const run = ++latestRun;
  const checking = doc.getElementById('exportChecking');
  checking.hidden = false;
  let pages = null;
  const goOn = () => run === latestRun && dialog.open;
  // It starts once the dialog has been drawn.
  new Promise((resolve) => setTimeout(resolve, 0))
    .then(() => pagesFor(project))
    .then((made) => {
      pages = made;
      return readabilityCheck(project, { documentFor: pages.documentFor, doc, goOn });
    })
    .catch((error) => {
      console.error('The readability check failed:', error);
      return [];
    })
    .then((found) => {
      pages?.release?.();
      if (run !== latestRun) return;
      checking.hidden = true;
      if (found.length > 0 && dialog.open) showFindings(doc, [...findings, ...found]);
    });
}

function dialogElement(doc) {
  const look = { id: 'exportDialog', labelledBy: 'exportTitle', style: DIALOG_STYLE, markup: DIALOG_MARKUP };
  return lazyDialog(doc, look, (dialog) => wireDialog(doc, dialog));
}

function wireDialog(doc, dialog) {
  doc.getElementById('exportCancel').addEventListener('click', () => dialog.close());
  doc.getElementById('exportGo').addEventListener('click', () => {
    const { project, showMessage, rememberCredit, onExported, withProgress } = opened;
    const credit = doc.getElementById('includeCreditCheck').checked;
    rememberCredit(credit);
    dialog.close();
    withProgress('Exporting…', () => exportSite(project, credit, showMessage)).then((result) => onExported?.(result));
  });
}

// Opens the export dialog for `project`. `showMessage(title, body)` is the
// editor's message dialog; `rememberCredit(credit)` keeps the credit choice
// in the project when Export is pressed (the dialog itself changes nothing);
// `onExported(result)` (optional) hears 'exported', 'cancelled' or 'failed'
// once an export it started ends. `pagesFor(project)` gives the documents
// the readability check measures (`{documentFor(page), release()}`).
// `withProgress(label, work)` (optional) shows the editor's progress line
// while the export runs. Answers a promise of the dialog, shown once its
// file list is ready.
export async function openExportDialog({
  project,
  showMessage,
  rememberCredit,
  onExported = null,
  pagesFor = exportedPages,
  withProgress = (label, work) => work(),
  doc = document,
}) {
  const { pages, collector } = await exportPages(project, false);
  const dialog = dialogElement(doc);
  opened = { project, showMessage, rememberCredit, onExported, withProgress };
  const tree = doc.getElementById('exportTree');
  tree.replaceChildren();
  treeList(
    doc,
    tree,
    fileTreeItems(
      pages.map((p) => p.name),
      {
        fonts: usedFontFaces(project).length,
        pictures: collector.files.length,
        searchFiles: Boolean(siteAddress(asObject(asObject(asObject(project).site).settings))),
      },
    ),
  );
  const settings = asObject(asObject(asObject(project).site).settings);
  doc.getElementById('includeCreditCheck').checked = settings.includeCredit !== false;
  const findings = exportChecks(project);
  showFindings(doc, findings);
  if (!dialog.open) dialog.showModal();
  startReadabilityCheck(doc, dialog, project, findings, pagesFor);
  return dialog;
}
