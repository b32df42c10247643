// Preview: the current page as a visitor sees it, in a frame of its own at
// desktop or phone width, with the site's links followed from page to page.
//
// The frame is sandboxed without same-origin access (see index.html): the
// website inside cannot reach the editor or its bridge and speaks to the
// editor only by messages, which the editor takes only from that frame and
// only while Preview is shown.
import { editor, setSelection } from '../state.js';
import { closeEditRun, hasAction, runAction } from '../actions.js';
import { drawCanvas } from '../canvas/draw.js';
import { renderPanel } from '../panel/panel.js';
import { switchPage } from '../pages/switch-page.js';
import { pageFileNames } from '../../model/links.js';
import { pageLabel } from '../../model/readers.js';
import { sitePages } from '../../model/page-data.js';
import { currentPage } from '../../model/walkers.js';
import { previewDocument } from '../../render/preview-document.js';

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

// Loads the current page into the frame, scrolled to `scrollTarget` (an
// element id) when one is given.
export function buildPreview(scrollTarget = '') {
  const page = currentPage(editor.project, editor.currentPageId);
  frame().srcdoc = previewDocument(editor.project, page, scrollTarget);
  refreshPicker();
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
  if (entering) {
    buildPreview();
  } else {
    frame().removeAttribute('srcdoc');
  }
  frame().hidden = !entering;
  drawCanvas();
  renderPanel();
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
