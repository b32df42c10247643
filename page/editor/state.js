// The editor's state: one plain record that every editor module reads and
// writes. The project itself is the document model's plain tree.
import { createHistory } from '../model/history.js';
import { isObject } from '../model/values.js';
import { pagesOf } from '../model/walkers.js';

export const editor = {
  project: null,
  currentPageId: null,
  // { kind: 'element' | 'row' | 'section' | 'menu' | 'social', id } or null for the site.
  selection: null,
  inlineEdit: null,
  dragState: null,
  resizeState: null,
  // Set when a column resize ends, so the click that follows it is swallowed.
  swallowNextClick: false,
  previewMode: false,
  editRunOpen: false,
  // Whether the open run has taken its undo step yet.
  editRunStepped: false,
  // The panel field whose typing the open run holds (see openEditRun), or
  // null while the run has no field of its own yet.
  editRunOwner: null,
  // Which fields may join a run left open without a field (see continueRun):
  // a test of the control taking the focus, or null for any field.
  editRunJoins: null,
  dirty: false,
  // Grows with every change, so a save can tell whether the project changed
  // while its file was being written.
  changeCount: 0,
  file: {
    handle: null,
    name: null,
    openedFrom: null,
    downloaded: false,
    recovered: false,
    template: null,
  },
  activeRichBox: null,
  // { elementId, index } of a link inside a text picked on the canvas.
  linkSelection: null,
  // { elementId, index } of the button of a group that the panel edits.
  pickedButton: null,
  // Said once in the page list at its next build (what adding, copying or
  // deleting a page changed), then cleared.
  pendingPageNote: '',
  // Start-up has not run yet while this is false; handed files wait for it.
  started: false,
  // The system the host reports ("Mac" changes the unsaved question's look).
  system: '',
  pendingFile: null,
  history: createHistory(),
  // Grows each time another project replaces the current one (a file opened,
  // a template started, a backup restored), so work begun for the one before
  // (a picture being prepared) can tell that its project is gone.
  projectSerial: 0,
};

// Sets what is selected: `{kind, id}` (kind 'element', 'row', 'section',
// 'menu' or 'social'), or nothing for the site itself when `kind` is empty. A
// link picked inside a text is dropped with the old selection.
export function setSelection(state, kind, id = null) {
  state.linkSelection = null;
  state.selection = kind ? { kind, id: id ?? null } : null;
}

// The id an action acts on: `args.id` when given (a panel button names its
// target), else the selection's id when the selection is of `kind`.
export function targetId(state, kind, args) {
  return args?.id ?? (state.selection?.kind === kind ? state.selection.id : null);
}

// Makes `project` the current project on its first page, with nothing selected
// and no edit, drag or resize under way. The file state is the caller's.
export function useProject(project) {
  editor.project = project;
  editor.projectSerial += 1;
  editor.currentPageId = pagesOf(project).find(isObject)?.id ?? null;
  editor.selection = null;
  editor.inlineEdit = null;
  editor.dragState = null;
  editor.resizeState = null;
  editor.linkSelection = null;
  editor.pickedButton = null;
  editor.pendingPageNote = '';
  editor.activeRichBox = null;
  editor.editRunOpen = false;
  editor.editRunStepped = false;
  editor.editRunOwner = null;
  editor.editRunJoins = null;
}

export function resetFileState() {
  editor.file = { handle: null, name: null, openedFrom: null, downloaded: false, recovered: false, template: null };
}
