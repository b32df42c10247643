// The page list in the site settings' Pages group: a row per page with its
// name, its file name (which shows the page), its place, Copy and Delete, and
// every page's description but the home page's; then the pending page note
// and "+ Add page".
import { el } from '../../lib/dom.js';
import { isObject } from '../../model/values.js';
import { pagesOf } from '../../model/walkers.js';
import { pageFileNames } from '../../model/links.js';
import { DESCRIPTION_LIMIT } from '../../model/page-data.js';
import { PAGE_NAME_LIMIT, renamePage, setPageDescription } from '../../model/page-edits.js';
import { descriptionNote } from '../../export/notes.js';
import { editor } from '../state.js';
import { closeEditRun, runAction } from '../actions.js';
import { live } from '../panel/panel.js';
import { textInput } from '../panel/controls/text-input.js';
import { note, setNote } from '../panel/controls/note.js';
import { siteSettings } from '../panel/panels/site-bindings.js';
import { switchPage } from './switch-page.js';
import { askDeletePage } from '../dialogs/page-delete.js';

export const HOME_PAGE_NOTE =
  'The first page is your home page. It is always first, and it is the one visitors see when they arrive.';
const HOME_DESCRIPTION_NOTE = 'Its description is the Short description in the Website group.';

const livePage = (project, id) => pagesOf(project).find((p) => isObject(p) && p.id === id);

const nameBinding = (id) => ({
  name: 'pagename',
  read: (project) => livePage(project, id)?.name ?? '',
  write: (project, state, value) => renamePage(project, id, value),
});

const descriptionBinding = (id) => ({
  name: 'pagedesc',
  read: (project) => livePage(project, id)?.description ?? '',
  write: (project, state, value) => setPageDescription(project, id, value),
});

// Enter leaves a name or place field (a place field then acts on its change).
function leaveOnEnter(input) {
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      input.blur();
    }
  });
}

// An arrow's name is its tooltip, so a screen reader says what it does.
function smallButton(text, action, page, { title, disabled = false, named = false } = {}) {
  return el('button', {
    type: 'button',
    className: 'pgBtn',
    'data-action': action,
    'data-page': page.id,
    title,
    'aria-label': named ? title : null,
    disabled,
    text,
  });
}

// The page's place, 1-based, as the project has it now.
const placeOf = (id) => pagesOf(editor.project).findIndex((p) => isObject(p) && p.id === id) + 1;

function placeField(page) {
  const input = el('input', {
    type: 'number',
    className: 'pgPlace',
    min: 2,
    step: 1,
    'data-pagemove': page.id,
    'aria-label': 'Place of this page',
  });
  leaveOnEnter(input);
  // A place that moves nothing is shown again as it was.
  input.addEventListener('change', () => {
    if (!runAction('movePage', { id: page.id, place: input.value })) input.value = String(placeOf(page.id));
  });
  return input;
}

// `updates` collects the row's in-place updates.
function descriptionBlock(page, updates) {
  const siteWords = () => siteSettings(editor.project).description;
  const box = textInput(descriptionBinding(page.id), {
    label: 'Description',
    multiline: true,
    rows: 2,
    maxLength: DESCRIPTION_LIMIT,
    placeholder: '',
    notes: [],
  });
  const area = box.querySelector('textarea');
  area.dataset.pagedesc = page.id;
  const parts = [box];
  if (siteWords().trim() && !String(page.description ?? '').trim()) {
    parts.push(smallButton("Use the home page's words", 'page-desc-from-home', page));
  }
  const line = note('');
  parts.push(line);
  updates.push(() => {
    const current = livePage(editor.project, page.id);
    if (!current) return;
    area.placeholder = siteWords().trim() || 'One sentence about this page.';
    const { text, warning } = descriptionNote(editor.project, current);
    setNote(line, { text, warn: warning });
  });
  return parts;
}

// A row's parts that follow its place in the list.
function placeParts(node) {
  return {
    label: node.querySelector('.field > label'),
    up: node.querySelector('[data-action="page-up"]'),
    down: node.querySelector('[data-action="page-down"]'),
    place: node.querySelector('.pgPlace'),
  };
}

// Builds the row of `page`, the first page's row or another's, with its
// in-place updates.
function buildRow(page, first, alone) {
  const name = textInput(nameBinding(page.id), {
    label: '',
    maxLength: PAGE_NAME_LIMIT,
    placeholder: 'Name of this page',
  });
  const nameInput = name.querySelector('input');
  nameInput.dataset.pagename = page.id;
  leaveOnEnter(nameInput);
  const fileButton = smallButton('', 'page-show', page, { title: 'Show this page' });
  fileButton.classList.add('pgFile');
  const line = [fileButton];
  if (!first) {
    line.push(
      smallButton('↑', 'page-up', page, { title: 'Move up one place', named: true }),
      smallButton('↓', 'page-down', page, { title: 'Move down one place', named: true }),
      el('span', { className: 'pgTo', text: 'to' }),
      placeField(page),
    );
  }
  line.push(smallButton('Copy', 'page-copy', page));
  if (!first) line.push(smallButton('Delete', 'page-delete', page));
  const updates = [];
  let tail = [];
  if (!first) tail = descriptionBlock(page, updates);
  else if (!alone) tail = [note(HOME_DESCRIPTION_NOTE)];
  const node = el('div', { className: 'pgRow', 'data-page-row': page.id }, [
    name,
    el('div', { className: 'pgLine' }, line),
    ...tail,
  ]);
  return { node, updates, fileButton, ...placeParts(node) };
}

// The rows built for the panel shown last, by page object. A rebuilt panel
// takes a page's row again when what the row was built from is the same
// (the page's name and description, whether it is first, whether the home
// page's words are on offer) and only sets its place, so page work on a
// site of many pages does not build every row again.
const keptRows = new WeakMap(); // page -> {key, row}

function rowKey(page, first, alone) {
  const offersHomeWords = !first && Boolean(siteSettings(editor.project).description.trim());
  return JSON.stringify([first, alone, page.name, page.description, offersHomeWords]);
}

function setText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}

function pageRow(page, index, count) {
  const first = index === 0;
  const alone = count === 1;
  const key = rowKey(page, first, alone);
  const kept = keptRows.get(page);
  const row = kept && kept.key === key ? kept.row : buildRow(page, first, alone);
  keptRows.set(page, { key, row });
  setText(row.label, first ? 'Home page' : `Page ${index + 1}`);
  if (!first) {
    row.up.disabled = index === 1;
    row.down.disabled = index === count - 1;
    row.place.max = String(count);
    row.place.value = String(index + 1);
  }
  const current = page.id === editor.currentPageId;
  row.node.classList.toggle('current', current);
  if (current) row.node.setAttribute('aria-current', 'page');
  else row.node.removeAttribute('aria-current');
  return row;
}

// After a move the focus stays on the moved page's pressed arrow, or goes to
// its other arrow once the pressed one can go no further.
function keepArrowFocus(id, pressed, other) {
  const arrow = (action) => document.querySelector(`[data-page="${CSS.escape(id)}"][data-action="${action}"]`);
  const target = [arrow(pressed), arrow(other)].find((node) => node && !node.disabled);
  target?.focus();
}

// The buttons of the rows, by what they do.
function onListClick(event) {
  const button = event.target.closest('button[data-action]');
  if (!button) return;
  const id = button.dataset.page;
  const place = pagesOf(editor.project).findIndex((p) => isObject(p) && p.id === id) + 1;
  switch (button.dataset.action) {
    case 'page-show':
      return switchPage(id);
    case 'page-up':
      runAction('movePage', { id, place: place - 1 });
      return keepArrowFocus(id, 'page-up', 'page-down');
    case 'page-down':
      runAction('movePage', { id, place: place + 1 });
      return keepArrowFocus(id, 'page-down', 'page-up');
    case 'page-copy':
      return runAction('copyPage', { id });
    case 'page-delete':
      return askDeletePage(id);
    case 'page-desc-from-home':
      return runAction('pageDescriptionFromHome', { id });
    case 'page-add':
      return runAction('addPage');
    default:
  }
}

// The body of the Pages group. The pending page note shows once.
export function pageListBody() {
  const pages = pagesOf(editor.project).filter(isObject);
  const rows = pages.map((page, index) => pageRow(page, index, pages.length));
  for (const row of rows) for (const update of row.updates) live(update);
  // File names depend on every page's name, so they follow typing together.
  live(() => {
    const names = pageFileNames(editor.project);
    for (const row of rows) setText(row.fileButton, names.get(row.fileButton.dataset.page) ?? '');
  });
  const pending = editor.pendingPageNote;
  editor.pendingPageNote = '';
  const list = el('div', { className: 'pgList', onclick: onListClick }, [
    ...rows.map((row) => row.node),
    pending ? note(pending, { warn: true }) : null,
    el('button', { type: 'button', className: 'copyBtn', 'data-action': 'page-add', text: '+ Add page' }),
    note(HOME_PAGE_NOTE),
  ]);
  // Each page's fields start an undo step of their own: the run of another
  // field closes before the focused field opens its run.
  list.addEventListener('focus', (event) => event.target.matches('input, textarea') && closeEditRun(), true);
  return [list];
}
