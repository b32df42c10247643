// Preview: the current page as a visitor sees it, in a frame of its own at
// desktop or phone width, with the site's links followed from page to page.
//
// The frame is sandboxed without same-origin access (see index.html): the
// website inside cannot reach the editor or its bridge and speaks to the
// editor only by messages, which the editor takes only from that frame and
// only while Preview is shown.
//
// One frame is kept for as long as the editor runs: it is loaded once with
// the empty preview document (at idle after start-up, or at the first
// Preview), and each Preview then sends it the page by message, leaving out
// the fonts and the style sheet when the frame already holds them. Starting
// a frame's process and parsing the site's inlined fonts on every Preview
// would take most of the time a Preview takes.
import { editor, setSelection } from '../state.js';
import { closeEditRun, hasAction, runAction } from '../actions.js';
import { drawCanvas } from '../canvas/draw.js';
import { renderPanel } from '../panel/panel.js';
import { switchPage } from '../pages/switch-page.js';
import { pageFileNames } from '../../model/links.js';
import { pageLabel } from '../../model/readers.js';
import { sitePages } from '../../model/page-data.js';
import { currentPage } from '../../model/walkers.js';
import { previewParts, previewSheets, previewShell } from '../../render/preview-document.js';

const frame = () => document.getElementById('previewFrame');
const picker = () => document.getElementById('previewPage');

// The picker's options as last built, so they are rebuilt only when the
// pages or their labels changed.
let pickerKey = '';

function refreshPicker() {
  const select = picker();
  const pages = sitePages(editor.project);
  select.hidden = pages.length < 2;
  const key = JSON.stringify(pages.map((page) => [page.id, pageLabel(page)]));
  if (key !== pickerKey) {
    pickerKey = key;
    select.replaceChildren(
      ...pages.map((page) => {
        const option = document.createElement('option');
        option.value = page.id;
        option.textContent = pageLabel(page);
        return option;
      }),
    );
  }
  select.value = currentPage(editor.project, editor.currentPageId)?.id ?? '';
}

// The kept frame's state: `ready` once it holds the preview document and
// its script listens; `loading` while that document loads; `held` the fonts
// and sheet it holds; `waiting` the page to send once it is ready.
const kept = { ready: false, loading: false, held: { fonts: null, sheet: null }, waiting: null };

// Loads the empty preview document into the frame, unless it holds it or is
// loading it.
function prepareFrame() {
  if (kept.ready || kept.loading) return;
  kept.loading = true;
  kept.held = { fonts: null, sheet: null };
  frame().srcdoc = previewShell();
}

// Every document the frame finishes loading: the preview document set by
// prepareFrame, or another website a link in the preview led to, which is
// not the preview and is sent nothing.
function onFrameLoad() {
  kept.ready = kept.loading;
  kept.loading = false;
  if (!kept.ready) {
    if (!editor.previewMode) prepareFrame();
    return;
  }
  const waiting = kept.waiting;
  kept.waiting = null;
  if (waiting !== null) send(waiting);
  else warmPreview();
}

// Sends `message` (a page's parts, or null to empty the page) to the frame,
// leaving out fonts and sheet it holds; while the frame is not ready the
// last message waits for it.
function send(message) {
  if (!kept.ready) {
    kept.waiting = message;
    prepareFrame();
    return;
  }
  let parts = message;
  if (message) {
    parts = { ...message };
    for (const key of ['fonts', 'sheet']) {
      if (parts[key] === kept.held[key]) delete parts[key];
      else kept.held[key] = parts[key];
    }
  }
  frame().contentWindow.postMessage({ tavelunePreview: parts }, '*');
}

// Shows the current page in the frame, scrolled to `scrollTarget` (an
// element id) when one is given.
export function buildPreview(scrollTarget = '') {
  const page = currentPage(editor.project, editor.currentPageId);
  send({ ...previewParts(editor.project, page), scrollTo: String(scrollTarget ?? '') });
  refreshPicker();
}

// Gives the frame the current project's fonts and style sheet ahead of a
// Preview, so they are parsed and loaded by the time it is pressed.
function warmPreview() {
  if (editor.previewMode || !editor.project) return;
  if (!kept.ready) {
    prepareFrame();
    return;
  }
  const { fonts, sheet } = previewSheets(editor.project);
  if (fonts !== kept.held.fonts || sheet !== kept.held.sheet) send({ fonts, sheet });
}

function showWidth(phone) {
  document.body.classList.toggle('phonePreview', phone);
  document.getElementById('btnWidthFull').setAttribute('aria-pressed', String(!phone));
  document.getElementById('btnWidthPhone').setAttribute('aria-pressed', String(phone));
}

// Enters Preview or goes back to editing. Preview always opens at desktop
// width, and editing is always at full width.
export function togglePreview() {
  if (editor.inlineEdit && hasAction('finishInlineEdit')) runAction('finishInlineEdit');
  const entering = !editor.previewMode;
  editor.previewMode = entering;
  document.body.classList.toggle('preview', entering);
  showWidth(false);
  document.getElementById('previewWidthBtns').hidden = !entering;
  document.getElementById('btnPreview').textContent = entering ? 'Back to Editing' : 'Preview';
  setSelection(editor, null);
  editor.pickedButton = null;
  closeEditRun();
  frame().hidden = !entering;
  // The canvas and the panel are hidden while Preview shows, so they are
  // drawn again only on leaving: drawing them on entering would hold the
  // Preview back by as long as the drawing takes. Leaving empties the kept
  // frame's page, which stops its videos and sounds.
  if (entering) {
    buildPreview();
  } else {
    send(null);
    drawCanvas();
    renderPanel();
  }
}

// Shows another page in the preview, scrolled to `scrollTarget`.
function previewPage(pageId, scrollTarget = '') {
  switchPage(pageId);
  buildPreview(scrollTarget);
}

// The page whose file `fileName` is, or null.
function pageOfFile(project, fileName) {
  const names = pageFileNames(project);
  return sitePages(project).find((page) => names.get(page.id) === fileName) ?? null;
}

// A page link followed inside the preview: `{tavelunePage, hash}` from the
// preview's own frame while Preview is shown; anything else is ignored.
function onMessage(event) {
  const shown = frame();
  if (!editor.previewMode || !shown.contentWindow || event.source !== shown.contentWindow) return;
  const data = event.data;
  if (!data || typeof data !== 'object' || typeof data.tavelunePage !== 'string') return;
  const page = pageOfFile(editor.project, data.tavelunePage);
  if (!page) return;
  previewPage(page.id, typeof data.hash === 'string' ? data.hash : '');
}

export function wirePreview() {
  window.addEventListener('message', onMessage);
  frame().addEventListener('load', onFrameLoad);
  // The frame is made when the editor is idle after start-up (after the
  // window's load, which would otherwise wait for the frame's own process),
  // and given the project's fonts when a Preview looks near (the pointer on
  // the button).
  const idle = window.requestIdleCallback ?? ((run) => setTimeout(run, 200));
  const makeFrame = () => idle(() => prepareFrame(), { timeout: 2000 });
  if (document.readyState === 'complete') makeFrame();
  else window.addEventListener('load', makeFrame, { once: true });
  for (const type of ['pointerenter', 'focus']) {
    document.getElementById('btnPreview').addEventListener(type, warmPreview);
  }
  picker().addEventListener('change', () => {
    if (editor.previewMode) previewPage(picker().value);
  });
  showWidth(false);
}

export const previewActions = [
  { name: 'togglePreview', perform: () => togglePreview() },
  { name: 'previewDesktop', perform: () => editor.previewMode && showWidth(false) },
  { name: 'previewPhone', perform: () => editor.previewMode && showWidth(true) },
];
