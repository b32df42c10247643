// Drawing the canvas: the current page through the site renderer in canvas
// mode, then the editor's marks the renderer leaves to it, and the palette's
// Menu bar item.
import { editor } from '../state.js';
import { readNav } from '../../model/settings.js';
import { renderCanvas } from '../../render/canvas.js';
import { canvasPicture, preparePictures, scheduleRelease } from './picture-urls.js';

function refreshPalette() {
  const nav = readNav(editor.project?.site?.settings?.nav);
  const state = document.getElementById('menuState');
  if (state) state.textContent = nav.enabled ? 'On' : 'Off';
  document
    .querySelector('.pal-item[data-palette="menu"]')
    ?.classList.toggle('selected', editor.selection?.kind === 'menu');
}

export function markPickedLink() {
  const canvas = document.getElementById('canvas');
  for (const node of canvas.querySelectorAll('[data-selected-link]')) node.removeAttribute('data-selected-link');
  const picked = editor.linkSelection;
  if (!picked) return;
  const box = canvas.querySelector(`[data-el-id="${CSS.escape(picked.elementId)}"]`);
  box?.querySelectorAll('a')[picked.index]?.setAttribute('data-selected-link', '');
}

// Parts outside the canvas that follow each drawing (the page tabs).
const followers = [];
export function followCanvas(follow) {
  followers.push(follow);
}

// What the canvas is drawn from: the project, its page and the editor's marks.
export function canvasState() {
  return {
    project: editor.project,
    pageId: editor.currentPageId,
    selection: editor.selection,
    drag: editor.dragState,
    preview: editor.previewMode,
    pickedButton: editor.pickedButton,
    resize: editor.resizeState?.drawn ?? null,
    picturePath: canvasPicture,
  };
}

export function drawCanvas() {
  if (editor.project) {
    renderCanvas(document.getElementById('canvas'), canvasState());
    preparePictures(editor.project);
    scheduleRelease(
      () => editor.project,
      () => editor.history,
    );
  }
  markPickedLink();
  refreshPalette();
  for (const follow of followers) follow();
}
