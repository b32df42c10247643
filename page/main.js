// Entry point of the editor page: runs the same in the desktop host and in a
// plain browser, where every host call is skipped.
import { editor } from './editor/state.js';
import { defaultProject, pagesOf, isObject } from './model/document.js';
import { configureBackup } from './model/backup.js';
import { BASE_SHEET } from './render/base-sheet.js';
import { renderCanvas } from './render/canvas.js';
import { wireShell, showMessage, showMessageIfFree } from './editor/shell.js';
import { drawCanvas, wireCanvas, useCanvasRenderer } from './editor/canvas.js';
import { renderPanel } from './editor/panel.js';
import { undo, redo } from './editor/changes.js';
import { wireKeyboard } from './editor/keyboard.js';
import { wireTheme } from './editor/theme.js';
import { wireUnsavedQuestion } from './editor/unsaved-question.js';
import { wireFileCommands, saveProject } from './editor/file-commands.js';
import { startPage } from './start/start-page.js';
import { editorStartOps } from './start/editor-ops.js';
import { openExportDialog } from './export/dialog.js';

// Keeps --tbh at the toolbar's real height, at most once per animation frame.
function watchToolbarHeight() {
  const toolbar = document.getElementById('toolbar');
  let queued = false;
  const write = () => {
    queued = false;
    document.documentElement.style.setProperty('--tbh', `${Math.ceil(toolbar.getBoundingClientRect().height)}px`);
  };
  new ResizeObserver(() => {
    if (queued) return;
    queued = true;
    requestAnimationFrame(write);
  }).observe(toolbar);
}

function wireToolbar() {
  document.getElementById('btnUndo').addEventListener('click', () => undo());
  document.getElementById('btnRedo').addEventListener('click', () => redo());
  document
    .getElementById('btnExport')
    .addEventListener('click', () => openExportDialog({ project: editor.project, showMessage }));
}

document.documentElement.dataset.host = window.TaveluneHost ? 'desktop' : 'browser';
document.getElementById('siteCss').textContent = BASE_SHEET;
editor.project = defaultProject();
editor.currentPageId = pagesOf(editor.project).find(isObject)?.id ?? null;
useCanvasRenderer((state) =>
  renderCanvas(document.getElementById('canvas'), {
    project: state.project,
    pageId: state.currentPageId,
    selection: state.selection,
    drag: state.dragState,
    preview: state.previewMode,
    pickedButton: state.pickedButton,
  }),
);
configureBackup({ currentProject: () => editor.project, announceStopped: showMessageIfFree });

wireShell();
wireTheme();
wireToolbar();
wireCanvas();
wireKeyboard();
wireUnsavedQuestion(() => saveProject(false));
wireFileCommands();
watchToolbarHeight();
drawCanvas();
renderPanel();

// The start-up flow: the page's global object, the restore question, the file
// the program was started with or the start screen, and the ready signal.
startPage(editorStartOps()).bootPage();
