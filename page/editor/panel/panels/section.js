// The section panel: the section's name, background, text colour, spacing
// and type, then moving it (up, down, to another page), sharing a footer,
// copying and deleting it.
import { el } from '../../../lib/dom.js';
import { isObject, writeKey } from '../../../model/values.js';
import { kindName, pageLabel } from '../../../model/readers.js';
import { allSections, findSection, pagesOf, sharedFooter } from '../../../model/walkers.js';
import { setTextTone } from '../../../model/background-edits.js';
import { isFooter, sectionStepTarget, setSectionType, shownSectionType } from '../../../model/section-edits.js';
import { runAction } from '../../actions.js';
import { live, panelHeading } from '../panel.js';
import { textInput } from '../controls/text-input.js';
import { selectControl } from '../controls/select.js';
import { field } from '../controls/field.js';
import { note, liveNote } from '../controls/note.js';
import { actionButton } from '../controls/action-button.js';
import { controlId } from '../controls/edit-rules.js';
import { siteSettings } from './site-bindings.js';
import { backgroundBlock, textToneOptions } from './background.js';

export const SHARED_FOOTER_NOTE = 'This footer shows on every page. A change here shows everywhere.';
const IN_MENU_NOTE = 'The menu shows this name. Changing it here changes it in the menu bar too.';
const NOT_IN_MENU_NOTE =
  'Only you see this name, in the builder. If you put the section in the menu, the menu shows it.';
const SHARE_NOTE = 'It moves to the bottom of every page, and a change on one page shows on all of them.';

// The selected section as it is now, or null once it is gone.
const sectionOf = (id) => (project, state) => findSection(project, state.currentPageId, id)?.section ?? null;

// A binding of the section: `read(section)`, and `write(section, value)` or
// `write(project, state, value)` with `whole`, answering whether it changed.
function sectionBinding(id, name, read, write) {
  const find = sectionOf(id);
  return {
    name,
    read: (project, state) => {
      const section = find(project, state);
      return section ? read(section) : '';
    },
    write: (project, state, value) => {
      const section = find(project, state);
      return section ? write(section, value, project, state) : false;
    },
  };
}

function nameField(state, section) {
  const find = sectionOf(section.id);
  const binding = sectionBinding(
    section.id,
    'navlabel',
    (s) => (typeof s.navLabel === 'string' ? s.navLabel : kindName(s.sectionType)),
    (s, value) => {
      if (s.navLabel === value) return false;
      s.navLabel = value;
      return true;
    },
  );
  const menuNote = liveNote(() => {
    const inMenu = siteSettings(state.project).nav.enabled && find(state.project, state)?.inNav === true;
    return inMenu ? IN_MENU_NOTE : NOT_IN_MENU_NOTE;
  });
  const box = textInput(binding, { label: 'Name', placeholder: 'Name this section', notes: menuNote });
  box.querySelector('input').dataset.navlabel = section.id;
  // The panel title follows the name as it is typed.
  live(() => (document.getElementById('propTitle').textContent = panelHeading(state).title));
  return box;
}

// What choosing another type would do.
function typeNote(state, section, shared) {
  if (shared)
    return 'Choose Section or Hero to bring it back onto this page. Your other pages will then have no footer.';
  if (isFooter(section)) return 'Choose Section or Hero to make it an ordinary part of the page again.';
  const empty = !(section.rows ?? []).some((row) => isObject(row) && (row.elements ?? []).length > 0);
  let text = '';
  if (section.sectionType === 'hero') text = 'New text in a hero starts centered. ';
  else if (empty)
    text = 'Hero turns this empty section into an opening band, with a headline and a short line to type over. ';
  const where = pagesOf(state.project).length >= 2 ? 'every page' : 'the page';
  const otherFooter = allSections(state.project).some((s) => s !== section && isFooter(s));
  return `${text}Footer moves it to the bottom of ${where}${otherFooter ? ', and the footer you have now becomes an ordinary section.' : '.'}`;
}

function lookFields(state, section, shared) {
  const tone = sectionBinding(
    section.id,
    'texttone',
    (s) => s.textTone ?? 'dark',
    (s, value) => setTextTone(s, value),
  );
  const padding = sectionBinding(
    section.id,
    'padding',
    (s) => s.padding ?? 'medium',
    (s, value) => writeKey(s, 'padding', value, undefined),
  );
  const type = sectionBinding(section.id, 'sectype', shownSectionType, (s, value, project, st) =>
    setSectionType(project, st.currentPageId, s.id, value),
  );
  return [
    ...backgroundBlock(state, {
      owner: sectionOf(section.id),
      noun: 'section',
      photoTarget: { sectionId: section.id },
    }),
    selectControl(tone, {
      label: 'Text color',
      options: textToneOptions,
      fallback: 'dark',
      selfStepping: true,
    }),
    selectControl(padding, {
      label: 'Spacing',
      options: [
        { value: 'small', label: 'Small' },
        { value: 'medium', label: 'Medium' },
        { value: 'large', label: 'Large' },
      ],
      fallback: 'medium',
      selfStepping: true,
    }),
    selectControl(type, {
      label: 'Section type',
      options: [
        { value: 'hero', label: 'Hero' },
        { value: 'custom', label: 'Section' },
        { value: 'footer', label: 'Footer' },
      ],
      fallback: 'custom',
      selfStepping: true,
      notes: note(typeNote(state, section, shared)),
    }),
  ];
}

function moveButtons(state, section) {
  const button = (text, action, step) =>
    el('button', {
      type: 'button',
      'data-action': action,
      disabled: sectionStepTarget(state.project, state.currentPageId, section.id, step) < 0,
      text,
      onclick: () => runAction('moveSectionStep', { id: section.id, step }),
    });
  return el('div', { className: 'secMoves' }, [
    button('Move up', 'section-up', -1),
    button('Move down', 'section-down', 1),
  ]);
}

function moveToPageField(state, section) {
  const others = pagesOf(state.project).filter((p) => isObject(p) && p.id !== state.currentPageId);
  const select = el(
    'select',
    {
      id: controlId(),
      'data-field': 'movetopage',
      onchange: () => select.value && runAction('moveSectionToPage', { id: section.id, pageId: select.value }),
    },
    [
      el('option', { value: '', text: 'Choose a page…' }),
      ...others.map((p) => el('option', { value: p.id, text: pageLabel(p) })),
    ],
  );
  return field('Move to page', select);
}

export function sectionPanel(state) {
  const found = findSection(state.project, state.currentPageId, state.selection.id);
  if (!found) return [];
  const { section, shared } = found;
  const parts = [];
  if (shared) parts.push(note(SHARED_FOOTER_NOTE));
  parts.push(nameField(state, section), ...lookFields(state, section, shared));
  if (shared) {
    parts.push(
      actionButton({
        text: 'Delete this footer from every page',
        action: 'deleteSection',
        args: { id: section.id },
        danger: true,
      }),
    );
    return parts;
  }
  const manyPages = pagesOf(state.project).length >= 2;
  if (!isFooter(section)) parts.push(moveButtons(state, section));
  if (manyPages) parts.push(moveToPageField(state, section));
  if (manyPages && isFooter(section) && !sharedFooter(state.project)) {
    parts.push(
      actionButton({
        text: 'Show this footer on every page',
        action: 'shareFooter',
        args: { id: section.id },
        dataAction: 'share-footer',
      }),
      note(SHARE_NOTE),
    );
  }
  parts.push(
    actionButton({ text: 'Copy this section', action: 'duplicateSection', args: { id: section.id }, title: 'Ctrl+D' }),
    actionButton({ text: 'Delete this section', action: 'deleteSection', args: { id: section.id }, danger: true }),
  );
  return parts;
}
