// What the menu bar lists: the person's own links to other websites, the
// pages and sections ticked into the menu with their wording, and the note
// that counts the menu's links.
import { el } from '../../../lib/dom.js';
import { asArray, asObject, asString, isObject } from '../../../model/values.js';
import { kindName, pageLabel } from '../../../model/readers.js';
import { currentPage, ownSections, pagesOf, sharedFooter } from '../../../model/walkers.js';
import { linkDisplayValue } from '../../../model/links.js';
import {
  MAX_EXTRA_LINKS,
  addExtraLink,
  menuOwner,
  removeExtraLink,
  setInMenu,
  writeExtraLink,
  writeMenuLabel,
} from '../../../model/menu-edits.js';
import { pageAndSectionItems } from '../../../render/menubar.js';
import { continueRun, runAction } from '../../actions.js';
import { editor } from '../../state.js';
import { renderPanel } from '../panel.js';
import { panelState } from '../panel-state.js';
import { textInput } from '../controls/text-input.js';
import { checkbox } from '../controls/checkbox.js';
import { actionButton } from '../controls/action-button.js';
import { subHeading } from '../controls/sub-heading.js';
import { note, liveNote, namedNote } from '../controls/note.js';
import { controlId, currentValue, wireSelfStepping, wireTyping } from '../controls/edit-rules.js';

// --- own links -------------------------------------------------------------------

const storedLinks = (project) => asArray(asObject(asObject(asObject(project).site).settings).nav?.extraLinks);

function ownLinkBinding(index, name, key, read) {
  return {
    name,
    read: (project) => read(asObject(storedLinks(project)[index])),
    write: (project, state, value) => writeExtraLink(project, index, key, value),
  };
}

function ownLinkBlock(entry, index) {
  return el('div', { className: 'navOwnLink', 'data-i': String(index) }, [
    textInput(
      ownLinkBinding(index, 'navxtext', 'text', (e) => asString(e.text)),
      { label: 'Words', placeholder: 'Words in the bar' },
    ),
    textInput(
      ownLinkBinding(index, 'navxlink', 'link', (e) => linkDisplayValue(asString(e.link), 'web')),
      { label: 'Web address', placeholder: 'www.example.com' },
    ),
    checkbox(
      ownLinkBinding(index, 'navxnewtab', 'newTab', (e) => e.newTab === true),
      {
        label: 'Open in a new tab',
      },
    ),
    el('button', {
      type: 'button',
      className: 'textBtn',
      'data-action': 'nav-xremove',
      text: 'Remove',
      'aria-label': `Remove the link ${asString(entry.text).trim() || index + 1}`,
      onclick: () => runAction('removeNavLink', { index }),
    }),
  ]);
}

function ownLinksBlock(project) {
  const entries = storedLinks(project)
    .map((entry, index) => ({ entry, index }))
    .filter(({ entry }) => isObject(entry))
    .slice(0, MAX_EXTRA_LINKS);
  return [
    subHeading('Links to other websites'),
    ...entries.map(({ entry, index }) => ownLinkBlock(entry, index)),
    entries.length < MAX_EXTRA_LINKS
      ? actionButton({ text: 'Add a link to another website', action: 'addNavLink', dataAction: 'nav-xadd' })
      : note('Four links of your own is the most the bar holds.'),
    note(
      entries.length
        ? 'They come after your pages and sections, in this order.'
        : 'A booking page, your shop or your Facebook page, beside your own pages.',
    ),
  ];
}

// --- pages and sections ------------------------------------------------------------

const tickBinding = (kind, id) => ({
  name: `nav-${kind}`,
  read: (project) => asObject(menuOwner(project, kind, id)).inNav === true,
  write: (project, state, ticked) => setInMenu(project, kind, id, ticked),
});

const labelBinding = (kind, id, fallback) => ({
  name: `nav-${kind}-label`,
  read: (project) => {
    const label = asObject(menuOwner(project, kind, id)).navLabel;
    return typeof label === 'string' ? label : fallback;
  },
  write: (project, state, label) => writeMenuLabel(project, kind, id, label),
});

// A tick and a wording field, with the attributes that name what they list.
function menuRow({ kind, id, tickAttribute, labelAttribute, fallback, title, name, placeholder, disabled, extra }) {
  const tick = el('input', {
    type: 'checkbox',
    id: controlId(),
    [tickAttribute]: id,
    title,
    'aria-label': `${title}: ${name}`,
  });
  const ticks = tickBinding(kind, id);
  tick.checked = currentValue(ticks);
  wireSelfStepping(tick, ticks, (node) => node.checked);
  const words = labelBinding(kind, id, fallback);
  const input = el('input', {
    type: 'text',
    [labelAttribute]: id,
    placeholder,
    'aria-label': `Menu wording for ${name}`,
    disabled,
  });
  input.value = currentValue(words);
  wireTyping(input, words, (node) => node.value);
  return el('div', { className: `navRow nav-${kind}` }, [tick, input, ...extra]);
}

function sectionRow(section) {
  const kindWordName = kindName(section.sectionType);
  const name = asString(section.navLabel).trim() || kindWordName || asString(section.sectionType) || 'section';
  return menuRow({
    kind: 'section',
    id: section.id,
    tickAttribute: 'data-navsec',
    labelAttribute: 'data-navlabel',
    fallback: kindWordName,
    title: 'Show in the menu',
    name,
    placeholder: 'Section name',
    disabled: false,
    extra: [el('span', { className: 'navKind', text: asString(section.sectionType) || 'section' })],
  });
}

// Whether a page's sections show under it: as the person left them, else
// only the current page's.
function isUnfolded(pageId) {
  const fold = panelState.menuFolds[pageId];
  return fold === undefined ? pageId === editor.currentPageId : fold;
}

function pageRows(page) {
  const sections = ownSections(page);
  const unfolded = isUnfolded(page.id);
  const label = pageLabel(page);
  const foldTitle = unfolded ? "Hide this page's sections" : "Show this page's sections";
  const fold = sections.length
    ? el('button', {
        type: 'button',
        className: 'navFold',
        'data-action': 'nav-fold',
        title: foldTitle,
        // The name starts with the count it shows; open or not is told by
        // aria-expanded.
        'aria-label': `${sections.length} sections of ${label}`,
        'aria-expanded': String(unfolded),
        text: `${unfolded ? '\u25be' : '\u25b8'} ${sections.length}`,
        onclick: () => {
          panelState.menuFolds[page.id] = !unfolded;
          renderPanel();
        },
      })
    : null;
  const row = menuRow({
    kind: 'page',
    id: page.id,
    tickAttribute: 'data-navpage',
    labelAttribute: 'data-navpagelabel',
    fallback: label,
    title: 'Show this page in the menu',
    name: label,
    placeholder: 'Menu wording',
    disabled: page.inNav !== true,
    extra: [fold],
  });
  if (!unfolded) return [row];
  return [row, el('div', { className: 'navSections' }, sections.map(sectionRow))];
}

// The pages and sections in the menu; links to other websites have their own note.
function menuNote(project, pageId) {
  const n = pageAndSectionItems(project, currentPage(project, pageId)).length;
  if (n === 0) return 'Nothing ticked yet, so the bar will show only your website name.';
  return `${n} ${n === 1 ? 'link' : 'links'} in the menu. Keep the wording short so it fits on a phone.`;
}

function itemsBlock(state) {
  const project = state.project;
  const pages = pagesOf(project).filter(isObject);
  if (pages.length >= 2) {
    const footer = sharedFooter(project);
    return [
      el('span', { className: 'fieldLabel', text: 'Pages and sections in the menu' }),
      ...pages.flatMap(pageRows),
      ...(footer ? [note('On every page'), sectionRow(footer)] : []),
    ];
  }
  const sections = ownSections(currentPage(project, state.currentPageId));
  if (!sections.length) return null;
  return [el('span', { className: 'fieldLabel', text: 'Sections in the menu' }), ...sections.map(sectionRow)];
}

export function menuItemBlocks(state) {
  const items = itemsBlock(state);
  const ownLinks = ownLinksBlock(state.project);
  if (!items) return [...ownLinks, note("Add some sections and they'll appear here.")];
  return [
    ...ownLinks,
    el('div', { className: 'field navItems' }, items),
    namedNote(
      'menuNote',
      liveNote(() => menuNote(state.project, state.currentPageId)),
    ),
  ];
}

// The new own link's words take the focus; typing them belongs to the
// step that made it.
function focusNewLinkWords() {
  const fields = document.querySelectorAll('#propBody [data-field="navxtext"]');
  const field = fields[fields.length - 1];
  field?.focus();
}

export const menuItemActions = [
  {
    name: 'addNavLink',
    step: 'step',
    perform(project) {
      if (!addExtraLink(project)) return false;
      continueRun();
      return true;
    },
    after: focusNewLinkWords,
  },
  { name: 'removeNavLink', step: 'step', perform: (project, state, { index }) => removeExtraLink(project, index) },
];
