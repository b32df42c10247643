// Clicks on the canvas: which click selects what, and the double click that
// starts editing an element.
import { editor } from '../state.js';
import { hasAction, runAction } from '../actions.js';
import { select } from './selection.js';
import { renderPanel } from '../panel/panel.js';
import { findElement } from '../../model/walkers.js';
import { markPickedLink } from './draw.js';

export const DOUBLE_CLICK_MS = 400;

let lastClick = null;

// Forgets the last click, so the next one starts no double click.
export function forgetClick() {
  lastClick = null;
}

function inlineEditNode() {
  return editor.inlineEdit?.node ?? null;
}

function onElementClick(event, box) {
  const id = box.dataset.elId;
  const now = event.timeStamp;
  const isDouble = lastClick !== null && lastClick.id === id && now - lastClick.time <= DOUBLE_CLICK_MS;
  lastClick = isDouble ? null : { id, time: now };
  const found = findElement(editor.project, editor.currentPageId, id);
  const type = found?.element.type;
  const editing = editor.inlineEdit !== null;

  const button = event.target.closest('.qm-btn');
  if (type === 'button' && !editing && button && box.contains(button)) {
    editor.pickedButton = { elementId: id, index: [...box.querySelectorAll('.qm-btn')].indexOf(button) };
  }
  let linkIndex = -1;
  const link = event.target.closest('a');
  if (!isDouble && !editing && link && box.contains(link)) linkIndex = [...box.querySelectorAll('a')].indexOf(link);

  select('element', id);
  if (linkIndex >= 0 && type === 'text') {
    editor.linkSelection = { elementId: id, index: linkIndex };
    markPickedLink();
    renderPanel();
  }
  if (isDouble && !editing) {
    const action = type === 'text' || type === 'button' ? 'editText' : type === 'image' ? 'choosePicture' : '';
    // Selecting drew the canvas again: the element's box is the new one.
    const liveBox = document.getElementById('canvas').querySelector(`[data-el-id="${CSS.escape(id)}"]`);
    if (hasAction(action) && liveBox) runAction(action, { elementId: id, box: liveBox });
  }
}

function onCanvasClick(event) {
  if (editor.previewMode) return;
  const target = event.target;
  if (!(target instanceof Element)) return;
  // Links on the canvas are never followed.
  if (target.closest('a')) event.preventDefault();
  const editing = inlineEditNode();
  if (editing && editing.contains(target)) return;
  if (editor.swallowNextClick) {
    editor.swallowNextClick = false;
    return;
  }

  const handle = target.closest('[data-row-handle]');
  if (handle) {
    select('row', handle.dataset.rowHandle);
    return;
  }
  const box = target.closest('[data-el-id]');
  if (box) {
    onElementClick(event, box);
    return;
  }

  lastClick = null;
  const section = target.closest('[data-section-id]');
  if (target.closest('[data-bottom-social]')) select('social');
  else if (target.closest('[data-menu-bar]')) select('menu');
  else if (section) select('section', section.dataset.sectionId);
  else select(null);
}

function onCanvasAreaClick(event) {
  if (editor.previewMode) return;
  const area = document.getElementById('canvasWrap');
  if (event.target === area) select(null);
}

export function wireCanvas() {
  document.getElementById('canvas').addEventListener('click', onCanvasClick);
  document.getElementById('canvasWrap').addEventListener('click', onCanvasAreaClick);
}
