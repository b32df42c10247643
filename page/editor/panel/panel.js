// The properties panel: its title for the selection and its body. The body
// is built by the panel registered for the selection's kind (definePanels);
// while a person types, only the parts registered with `live` follow in
// place (refreshPanel), so the focused field and its caret stay.
import { editor } from '../state.js';
import { findElement, findRow, findSection } from '../../model/walkers.js';
import { sectionPanelTitle } from '../../model/section-names.js';
import { kindOf } from '../../model/elements.js';

export const PANEL_PLACEHOLDER = 'Click something on the page to edit it here.';

// The panel title for the selection, and whether its target exists.
export function panelHeading(state = editor) {
  const { project, currentPageId: pageId, selection } = state;
  if (!selection) return { title: 'Your website', found: true };
  switch (selection.kind) {
    case 'element': {
      const found = findElement(project, pageId, selection.id);
      if (!found) return { title: 'Element', found: false };
      if (state.linkSelection && state.linkSelection.elementId === selection.id) return { title: 'Link', found: true };
      const kind = kindOf(found.element.type);
      if (!kind) return { title: 'Element', found: true };
      return { title: found.card ? `${kind.title} in a card` : kind.title, found: true };
    }
    case 'row':
      return { title: 'Row', found: Boolean(findRow(project, pageId, selection.id)) };
    case 'section': {
      const found = findSection(project, pageId, selection.id);
      return found
        ? { title: sectionPanelTitle(found.section, found.shared), found: true }
        : { title: 'Section', found: false };
    }
    case 'menu':
      return { title: 'Menu bar', found: true };
    case 'social':
      return { title: 'Social icons at the bottom', found: true };
    default:
      return { title: 'Your website', found: false };
  }
}

// Panels by selection kind: 'site' (nothing selected), 'element', 'row',
// 'section', 'menu', 'social' and 'link'. Each is `(state) => nodes`.
const panels = new Map();

export function definePanels(byKind) {
  for (const [kind, build] of Object.entries(byKind)) panels.set(kind, build);
}

function panelKind(state) {
  const { selection, linkSelection } = state;
  if (!selection) return 'site';
  if (selection.kind === 'element' && linkSelection?.elementId === selection.id) return 'link';
  return selection.kind;
}

// The in-place updates of the panel on screen: each a function that brings
// one note, counter, summary or pressed state up to date with the project.
let liveParts = [];

// Registers an in-place update of the panel being built and runs it once, so
// the part starts out right.
export function live(update) {
  liveParts.push(update);
  update();
}

export function refreshPanel() {
  for (const update of liveParts) update();
}

// A rebuilt panel gives the focus back to the control that had it, found by
// its tag, its data attributes and its place among its likes, so a person
// working by keyboard stays where they were.
function signature(node) {
  const data = [...node.attributes].filter((a) => a.name.startsWith('data-')).map((a) => `${a.name}=${a.value}`);
  return [node.tagName, ...data].join(' ');
}

function focusedPlace(body) {
  const node = document.activeElement;
  if (!node || node === body || !body.contains(node)) return null;
  const sig = signature(node);
  const likes = [...body.querySelectorAll(node.tagName)].filter((n) => signature(n) === sig);
  return { sig, tag: node.tagName, index: likes.indexOf(node) };
}

function restoreFocus(body, place) {
  if (!place) return;
  const likes = [...body.querySelectorAll(place.tag)].filter((n) => signature(n) === place.sig);
  likes[place.index]?.focus({ preventScroll: true });
}

// What the panel shows, for the intake notes and open blocks that belong to
// one selection only.
let shownKey = null;
const selectionChangeListeners = [];
let shownSelection = null;

export function onPanelSelectionChange(listener) {
  selectionChangeListeners.push(listener);
}

// WebKitGTK's list pop-up ends its web process when the <select> it belongs
// to leaves the document while the pop-up's choice is being delivered (its
// input and change events). A rebuild asked for during any event of a list in
// the panel (a <select>, or the editor's own list box and its options)
// therefore waits for the next task, once that event has finished: a
// microtask would still run inside it. Further asks meanwhile share it.
let deferredRebuild = null;

function insideListEvent(body) {
  const target = globalThis.event?.target;
  return Boolean(target?.closest?.('select, [role="listbox"]')) && body.contains(target);
}

export function renderPanel() {
  const body = document.getElementById('propBody');
  if (insideListEvent(body)) {
    deferredRebuild ??= setTimeout(() => {
      deferredRebuild = null;
      renderPanel();
    });
    return;
  }
  if (deferredRebuild !== null) {
    clearTimeout(deferredRebuild);
    deferredRebuild = null;
  }
  buildPanel(body);
}

function buildPanel(body) {
  const { title, found } = panelHeading();
  document.getElementById('propTitle').textContent = title;
  const key = JSON.stringify([editor.selection, editor.linkSelection, editor.currentPageId]);
  if (key !== shownKey) {
    shownKey = key;
    for (const listener of selectionChangeListeners) listener();
  }
  // Another thing selected shows its panel from the title down; a page
  // switched to from the page list keeps the list where it was.
  const selectedKey = JSON.stringify([editor.selection, editor.linkSelection]);
  if (selectedKey !== shownSelection) {
    shownSelection = selectedKey;
    document.getElementById('propPanel').scrollTop = 0;
  }
  const focus = focusedPlace(body);
  liveParts = [];
  body.replaceChildren();
  // A selection whose target is gone shows an empty body.
  if (!found) return;
  const built = [].concat(panels.get(panelKind(editor))?.(editor) ?? []).filter(Boolean);
  if (built.length) {
    body.append(...built);
    restoreFocus(body, focus);
    return;
  }
  const line = document.createElement('p');
  line.className = 'placeholder';
  line.textContent = PANEL_PLACEHOLDER;
  body.append(line);
}

// Scrolls a group just opened into view: all of it when it fits the panel,
// else its head at the top.
export function revealGroup(key) {
  const box = document.querySelector(`#propBody [data-group-box="${CSS.escape(key)}"]`);
  if (!box) return;
  const fits = box.getBoundingClientRect().height <= document.getElementById('propPanel').clientHeight;
  box.scrollIntoView({ block: fits ? 'nearest' : 'start' });
}
