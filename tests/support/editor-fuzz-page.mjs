// The page's half of the random editing runs (see editor-model.mjs): loaded
// into the editor page, it starts a run from a project, performs the actions
// that go straight through the editor's change gate, finds the things an
// action works on, and reports what the checks compare. Everything here
// uses the editor's own modules, the same instances the page runs.
import { editor } from '/page/editor/state.js';
import { runAction } from '/page/editor/actions.js';
import { select } from '/page/editor/canvas/selection.js';
import { drawCanvas, canvasState } from '/page/editor/canvas/draw.js';
import { dropTargetAt } from '/page/editor/canvas/drop-target.js';
import { switchPage } from '/page/editor/pages/switch-page.js';
import { loadProject, checkedProject } from '/page/editor/files/open.js';
import { takeInPicture } from '/page/editor/pictures.js';
import { panelState } from '/page/editor/panel/panel-state.js';
import { serialiseProject } from '/page/model/files.js';
import { canRedo, canUndo } from '/page/model/history.js';
import { currentPage, findElement, findRow, pagesOf } from '/page/model/walkers.js';
import { textLinkAt } from '/page/model/text-links.js';
import { defaultProject } from '/page/model/factories.js';
import { TEMPLATES, buildTemplateProject } from '/page/model/templates.js';
import { renderPage } from '/page/render/renderer.js';
import { canvasFontRules, canvasShapeRules } from '/page/render/styles.js';
import { withSiteSurvey } from '/page/render/site-survey.js';
import { exportFileSet } from '/page/export/fileset.js';
import { everyElementProject } from '/tests/fixtures/render/projects.mjs';
import { makeJpegs } from '/tests/support/jpegs.mjs';

// The editor's state, for the test's waits (which cannot import).
window.fuzzEditor = editor;

const canvas = () => document.getElementById('canvas');
const pick = (list, n) => (list.length ? list[Math.abs(n) % list.length] : undefined);
const pageIds = () => pagesOf(editor.project).map((p) => p.id);

// The projects a run can start from.
function startProject(name) {
  if (name === 'default') return defaultProject();
  if (name === 'every-element') return everyElementProject();
  const template = TEMPLATES.find((t) => `template-${t.key}` === name);
  if (!template) throw new Error(`No start project named ${name}`);
  return buildTemplateProject(template);
}

// Starts a run: the named project opened as if from a file (no undo history,
// nothing unsaved), with no dialog, edit or preview left from the last run.
export function startRun(name) {
  for (const dialog of document.querySelectorAll('dialog[open]')) dialog.close();
  if (editor.previewMode) runAction('togglePreview');
  if (editor.inlineEdit) runAction('finishInlineEdit');
  document.activeElement?.blur?.();
  // The panel's open groups as at start-up, so a sequence replays alike.
  Object.assign(panelState, {
    open: { website: true, pages: false, fonts: false, colors: false },
    buttonLook: null,
    linkLook: null,
    menuFolds: {},
  });
  const project = checkedProject(JSON.stringify(startProject(name)));
  loadProject(project, 'Start.tavelune');
  return snapshot();
}

// What the checks compare after each action.
export function snapshot() {
  return {
    bytes: serialiseProject(editor.project),
    canUndo: canUndo(editor.history),
    canRedo: canRedo(editor.history),
    undoCount: editor.history.undo.length,
    redoCount: editor.history.redo.length,
    dirty: editor.dirty,
    pageId: editor.currentPageId,
    openDialogs: [...document.querySelectorAll('dialog[open]')].map((d) => d.id || d.className),
  };
}

// The canvas as drawn against the current page drawn afresh, with the style
// rules of each; null when they agree (or the canvas is not comparable now:
// an inline edit, a drag or the preview).
export function canvasDifference() {
  if (editor.inlineEdit || editor.dragState || editor.resizeState || editor.previewMode) return null;
  const state = canvasState();
  const whole = document.createElement('div');
  whole.innerHTML = renderPage(
    state.project,
    currentPage(state.project, state.pageId),
    !state.preview,
    state,
    state.picturePath,
  );
  const rules = withSiteSurvey(state.project, () => [canvasFontRules(state.project), canvasShapeRules(state.project)]);
  const drawn = canvas().innerHTML;
  const drawnRules = [
    document.getElementById('fontRules').textContent,
    document.getElementById('shapeRules').textContent,
  ];
  if (drawn === whole.innerHTML && drawnRules[0] === rules[0] && drawnRules[1] === rules[1]) return null;
  return { drawn, whole: whole.innerHTML, rulesSame: drawnRules[0] === rules[0] && drawnRules[1] === rules[1] };
}

// The ids of the things of a kind drawn on the canvas, in page order.
function drawnIds(kind) {
  const attribute = { element: 'data-el-id', row: 'data-row-id', section: 'data-section-id' }[kind];
  return [...new Set([...canvas().querySelectorAll(`[${attribute}]`)].map((n) => n.getAttribute(attribute)))];
}

export function drawnElementOfType(types, n) {
  const ids = drawnIds('element').filter((id) =>
    types.includes(findElement(editor.project, editor.currentPageId, id)?.element.type),
  );
  return pick(ids, n) ?? null;
}

// Selects the n-th thing of a kind ('site' selects nothing).
function selectThing(kind, n) {
  if (kind === 'site') return select(null);
  if (kind === 'menu' || kind === 'social') return select(kind);
  const id = pick(drawnIds(kind), n);
  if (id !== undefined) select(kind, id);
}

// Spans for a row as a column resize leaves them: the border between two
// neighbours moved by `delta` columns, each keeping at least 3.
function resizedSpans(rowId, border, delta) {
  const found = findRow(editor.project, editor.currentPageId, rowId);
  const elements = found?.row.elements?.filter((e) => e && typeof e === 'object') ?? [];
  if (elements.length < 2) return null;
  const i = Math.abs(border) % (elements.length - 1);
  const span = (e) => (Number.isInteger(e.colSpan) ? e.colSpan : 12);
  const left = span(elements[i]) + delta;
  const right = span(elements[i + 1]) - delta;
  if (left < 3 || right < 3) return null;
  return { [elements[i].id]: left, [elements[i + 1].id]: right };
}

// The drag an action describes, for the things of the current page.
function dragFor({ from, n, elType }) {
  if (from === 'palette-element') return { kind: 'palette-element', elType };
  if (from === 'palette-section') return { kind: 'palette-section' };
  if (from === 'move-element') {
    const id = pick(drawnIds('element'), n);
    return id && { kind: 'move-element', elId: id };
  }
  if (from === 'move-row') {
    const id = pick(drawnIds('row'), n);
    const found = id && findRow(editor.project, editor.currentPageId, id);
    return found && { kind: 'move-row', rowId: id, sectionId: found.section.id };
  }
  const id = pick(
    drawnIds('section').filter((s) => canvas().querySelector(`[data-sec-handle="${CSS.escape(s)}"]`)),
    n,
  );
  return id && { kind: 'move-section', secId: id };
}

// A drop as the canvas makes it: the drag drawn with its zones, a place under
// the pointer picked among them, its target worked out by the canvas's own
// rule, then the drop action (or a redraw when it lands nowhere).
function dropAt(args) {
  const drag = dragFor(args);
  if (!drag) return false;
  editor.dragState = drag;
  drawCanvas();
  const places = [...canvas().querySelectorAll('.qm-dz, [data-empty-target], .dz-sides > [data-el-id]')];
  const place = pick(places, args.zone);
  let found = null;
  if (place) {
    const box = place.getBoundingClientRect();
    found = dropTargetAt(canvas(), drag, place, args.side === 'left' ? box.left + 1 : box.right - 1);
  }
  editor.dragState = null;
  if (!found || !runAction('drop', { drag, target: found.target })) drawCanvas();
  return true;
}

// A text link of the current page, as { elementId, index }.
function textLinkOf(n) {
  const links = [];
  for (const id of drawnIds('element')) {
    const element = findElement(editor.project, editor.currentPageId, id)?.element;
    if (element?.type !== 'text') continue;
    for (let index = 0; textLinkAt(element.props?.text, index); index++) links.push({ elementId: id, index });
  }
  return pick(links, n);
}

let pictures = null;

// A picture taken in as the person's file would be, stored on its target.
async function takePicture({ target, n }) {
  pictures ??= await makeJpegs(3, { bytes: 6000, width: 160, height: 120 });
  const blob = await (await fetch(pick(pictures, n))).blob();
  const file = new File([blob], 'photo.jpg', { type: 'image/jpeg' });
  if (target === 'element') {
    const elementId = drawnElementOfType(['image'], n);
    if (!elementId) return false;
    await takeInPicture({
      key: `photo:${elementId}`,
      kind: 'photo',
      file,
      apply: (uri) => runAction('setElementPhoto', { elementId, uri }),
    });
    return true;
  }
  const cardId = target === 'card' ? drawnElementOfType(['card'], n) : null;
  const sectionId = target === 'section' ? pick(drawnIds('section'), n) : null;
  if (!cardId && !sectionId) return false;
  await takeInPicture({
    key: 'fuzz',
    kind: 'background',
    file,
    apply: (uri) => runAction('setBackgroundPhoto', { ...(cardId ? { cardId } : { sectionId }), uri }),
  });
  return true;
}

// Performs an action that goes through the gate without a person's input
// events. Answers nothing; a throw is the action's failure.
export async function perform(action) {
  const a = action;
  switch (a.name) {
    case 'select':
      return selectThing(a.kind, a.n);
    case 'palette':
      return runAction('addFromPalette', { palette: a.item });
    case 'duplicateElement':
    case 'deleteElement':
      return runAction(a.name, { id: pick(drawnIds('element'), a.n) ?? null });
    case 'deleteRow':
      return runAction(a.name, { id: pick(drawnIds('row'), a.n) ?? null });
    case 'duplicateSection':
    case 'deleteSection':
    case 'shareFooter':
      return runAction(a.name, { id: pick(drawnIds('section'), a.n) ?? null });
    case 'moveSectionStep':
      return runAction(a.name, { id: pick(drawnIds('section'), a.n) ?? null, step: a.step });
    case 'moveSectionToPage':
      return runAction(a.name, { id: pick(drawnIds('section'), a.n) ?? null, pageId: pick(pageIds(), a.page) });
    case 'moveSelection':
      return runAction(a.name, { direction: a.direction });
    case 'resize': {
      const rowId = pick(drawnIds('row'), a.n);
      const spans = rowId && resizedSpans(rowId, a.border, a.delta);
      return spans && runAction('setColumnSpans', { rowId, spans });
    }
    case 'drop':
      return dropAt(a);
    case 'menuBarOn':
      return runAction('dropMenuBar');
    case 'addPage':
      return runAction('addPage');
    case 'copyPage':
    case 'deletePage':
      return runAction(a.name, { id: pick(pageIds(), a.page) });
    case 'movePage':
      return runAction(a.name, { id: pick(pageIds(), a.page), place: a.place });
    case 'switchPage':
      return switchPage(pick(pageIds(), a.page));
    case 'picture':
      return takePicture(a);
    case 'changeTextLink': {
      const link = textLinkOf(a.n);
      return link && runAction('changeTextLink', { ...link, href: a.href });
    }
    case 'removeTextLink': {
      const link = textLinkOf(a.n);
      return link && runAction('removeTextLink', link);
    }
    case 'undo':
    case 'redo':
      return runAction(a.name);
    default:
      throw new Error(`The page performs no action named ${a.name}`);
  }
}

// Marks the thing a person's action works on with `data-fuzz`, so the test
// can reach it with real input; answers what it is, or null for nothing.
export function markTarget(what, n) {
  for (const node of document.querySelectorAll('[data-fuzz]')) node.removeAttribute('data-fuzz');
  let node = null;
  if (what === 'control') node = pick(panelControls(), n);
  else if (what === 'text') {
    const id = drawnElementOfType(['text'], n);
    node = id && canvas().querySelector(`[data-el-id="${CSS.escape(id)}"]`);
  } else if (what === 'button') {
    const id = drawnElementOfType(['button'], n);
    node = id && canvas().querySelector(`[data-el-id="${CSS.escape(id)}"] .qm-btn`);
  }
  if (!node) return null;
  node.setAttribute('data-fuzz', '');
  node.scrollIntoView({ block: 'center' });
  return describe(node);
}

function describe(node) {
  const tag = node.tagName.toLowerCase();
  const kind = tag === 'input' ? node.type : node.isContentEditable ? 'words' : tag;
  return {
    kind,
    custom: node.classList.contains('sw-custom'),
    options: tag === 'select' ? [...node.options].filter((o) => !o.disabled).map((o) => o.value) : [],
    label:
      node.getAttribute('aria-label') ||
      node.dataset.field ||
      node.dataset.action ||
      node.textContent.trim().slice(0, 40),
  };
}

const visible = (node) => node.getClientRects().length > 0 && !node.closest('[hidden]');

// The panel's controls a person can use with the mouse and keys, leaving out
// file choosers and the screen pipette, which open the system's own windows.
function panelControls() {
  const body = document.getElementById('propPanel') ?? document.getElementById('propBody');
  return [
    ...body.querySelectorAll(
      'select, input:not([type="file"]), textarea, button:not(.sw-pick), [contenteditable="true"]',
    ),
  ].filter((node) => visible(node) && !node.disabled);
}

// The project's export as the export writes it: names with the text of each
// page and style sheet.
export async function exportedSite() {
  return (await exportFileSet(editor.project, true)).map(({ name, data }) => ({
    name,
    text: typeof data === 'string' && /\.(html|css)$/.test(name) ? data : null,
  }));
}
