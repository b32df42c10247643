// The one change gate. Every operation of the editor is a named action that
// toolbar buttons, palette items, keys and panel controls call by name:
//
//   { name, step, perform(project, state, args) }
//
// `step` says what a change does to the undo history:
//   'step'  a discrete change (add, delete, move, a choice in a list): an undo
//           step of its own, then the panel is rebuilt for the selection;
//   'run'   a change that may repeat (typing, a slider): an undo step at the
//           start of the run only; the panel is not rebuilt, only its notes,
//           counters and summaries follow in place (refreshPanel);
//   left out: no undo step and no change mark: commands (save, open, undo)
//           and the few writes that do not count as a change (the export's
//           credit choice).
// `perform` changes the project in place and may set the editor state (the
// selection, say); for a change it answers whether anything changed, and a
// step taken for a change that changed nothing is cancelled again. A change
// may bring `after(state, args)`, run once the change is drawn (to scroll
// what it made into view, say).
// `keepsCanvas: true` marks a change that leaves the canvas as it is: words
// typed straight on the canvas, whose node and caret must stay.
// `stepPage(project, args)` names the page a change lands on when that need
// not be the page being edited (a picture prepared while the person moved
// on): its undo step carries that page, so Undo and Redo show it.
// `local: true` (or a function of the args answering it) marks a change that
// reaches only the contents of elements of the page being edited; the canvas
// then keeps the site-wide facts (menu, links, style survey) of its last
// drawing. Any other change, and any command, drops them.
// An open inline edit of words on the canvas is finished (its words stored)
// before any discrete change and before undo and redo.
//
// An edit run groups a run of typing into one undo step. A panel field opens
// the run when it takes the focus (openEditRun); the run's step is taken by
// its first real change, so a field that is only passed through leaves no
// empty step behind and keeps the redo list.
import { editor } from './state.js';
import { drawCanvas } from './canvas/draw.js';
import { refreshPanel, renderPanel } from './panel/panel.js';
import { refreshUndoButtons, setDirty } from './status.js';
import { pageById } from '../model/walkers.js';
import { takeUndoStep, cancelUndoStep, commitUndoStep, undoStep, redoStep } from '../model/history.js';
import { scheduleBackup } from '../model/backup.js';
import { siteChanged } from '../render/site-cache.js';
import { dayOf, noteLastChanged } from '../model/settings-edits.js';

const actions = new Map();

export function defineActions(list) {
  for (const action of list) actions.set(action.name, action);
}

export function hasAction(name) {
  return actions.has(name);
}

// Runs the named action through the gate. For a change it answers whether
// the project changed; for a command, what the command answers.
export function runAction(name, args = {}) {
  const action = actions.get(name);
  if (!action) throw new Error(`There is no editor action named "${name}".`);
  if (!action.step) {
    // A command may change the project without marking it.
    siteChanged();
    return action.perform(editor.project, editor, args);
  }
  if (action.step === 'step') finishInlineEdit();
  const run = {
    open: editor.editRunOpen,
    stepped: editor.editRunStepped,
    owner: editor.editRunOwner,
    joins: editor.editRunJoins,
  };
  const took = action.step === 'run' ? takeRunStep() : takeStep(action.stepPage?.(editor.project, args));
  let changed;
  try {
    changed = action.perform(editor.project, editor, args);
  } catch (error) {
    // Whatever the action changed before it failed stays undoable.
    markChanged();
    throw error;
  }
  if (!changed) {
    // Nothing changed: no step, and the run is as it was.
    if (took) cancelStep(run);
    return false;
  }
  // The day of the change goes into the same undo step.
  noteLastChanged(editor.project, dayOf(new Date()));
  markChanged({ draw: !action.keepsCanvas, local: isLocal(action, args) });
  if (action.step === 'step') renderPanel();
  else refreshPanel();
  action.after?.(editor, args);
  return true;
}

function isLocal(action, args) {
  return typeof action.local === 'function' ? action.local(args) === true : action.local === true;
}

// Finishes an open inline edit, keeping its words.
export function finishInlineEdit() {
  if (editor.inlineEdit && actions.has('finishInlineEdit')) runAction('finishInlineEdit');
}

// --- undo steps: the gate's own, and the step of replacing the whole project
// with a new one (start-up) ---

// A discrete change: one step of its own, tagged with `pageId` (by default
// the page being edited); closes an open run.
export function takeStep(pageId) {
  takeUndoStep(editor.history, editor.project, pageId ?? editor.currentPageId);
  closeEditRun();
  refreshUndoButtons();
  return true;
}

// A change that may repeat: a step only at the start of the run (or the first
// change of a run that a field's focus opened). Answers whether it took one.
export function takeRunStep() {
  if (editor.editRunOpen && editor.editRunStepped) return false;
  takeUndoStep(editor.history, editor.project, editor.currentPageId);
  if (!editor.editRunOpen) editor.editRunOwner = null;
  editor.editRunOpen = true;
  editor.editRunStepped = true;
  refreshUndoButtons();
  return true;
}

// A typing field took the focus: the changes that follow share one step
// until the run closes. `owner` names the field, so the focus coming back to
// it (a rebuilt panel) goes on with its run, while another field starts a
// run of its own. A run left open for some fields only (see continueRun)
// asks about the `control` taking the focus.
export function openEditRun(owner = null, control = null) {
  const joins = editor.editRunOwner === null && (!editor.editRunJoins || editor.editRunJoins(control));
  if (editor.editRunOpen && (editor.editRunOwner === owner || joins)) {
    editor.editRunOwner = owner;
    editor.editRunJoins = null;
    return;
  }
  editor.editRunOpen = true;
  editor.editRunStepped = false;
  editor.editRunOwner = owner;
  editor.editRunJoins = null;
}

// The step a discrete change has just taken also covers the typing that
// follows it: a new entry whose words the person types next, in whichever
// field takes the focus first, or, with `joins(control)`, only in a field it
// accepts (a background's type and then its own colour).
export function continueRun(joins = null) {
  editor.editRunOpen = true;
  editor.editRunStepped = true;
  editor.editRunOwner = null;
  editor.editRunJoins = joins;
}

export function closeEditRun() {
  editor.editRunOpen = false;
  editor.editRunStepped = false;
  editor.editRunOwner = null;
  editor.editRunJoins = null;
}

// The change after a step turned out to do nothing: the run goes back to
// what it was before the step (`{open, stepped, owner, joins}`).
function cancelStep(run) {
  editor.editRunOpen = run.open;
  editor.editRunStepped = run.stepped;
  editor.editRunOwner = run.owner;
  editor.editRunJoins = run.joins;
  if (cancelUndoStep(editor.history)) refreshUndoButtons();
}

// The common ending of every change: the step can no longer be cancelled,
// the project is unsaved, the canvas is drawn again (unless `draw` is false)
// and a backup follows.
function markChanged({ draw = true, local = false } = {}) {
  commitUndoStep(editor.history);
  if (!local) siteChanged();
  editor.changeCount += 1;
  setDirty(true);
  if (draw) drawCanvas();
  scheduleBackup();
}

// --- undo and redo ---------------------------------------------------------

// Puts a project of the history in place: the page it was on when it still
// exists, a menu selection kept and any other dropped.
function travel(step) {
  if (!step) return false;
  editor.project = step.project;
  if (pageById(editor.project, step.pageId)) editor.currentPageId = step.pageId;
  if (editor.selection?.kind !== 'menu') editor.selection = null;
  editor.linkSelection = null;
  editor.pickedButton = null;
  closeEditRun();
  markChanged();
  refreshUndoButtons();
  renderPanel();
  return true;
}

export function undo() {
  finishInlineEdit();
  return travel(undoStep(editor.history, editor.project));
}

export function redo() {
  finishInlineEdit();
  return travel(redoStep(editor.history, editor.project));
}

export const historyActions = [
  { name: 'undo', perform: () => undo() },
  { name: 'redo', perform: () => redo() },
];
