// The link block of the image, button and menu-bar button panels: "Link to"
// with the kinds of link, the field for the kind chosen with its note or
// hint, the page and section pickers, the new-tab choice of web links and
// the icon of a button that calls, chats, mails or shows the way.
import { el } from '../../../lib/dom.js';
import { asObject, asString, isObject } from '../../../model/values.js';
import { pagesOf } from '../../../model/walkers.js';
import { storedButton } from '../../../model/kinds/button.js';
import { typedElement } from '../../../model/prop-edits.js';
import { buildLink, effectiveLinkKind, hasLink, linkDisplayValue, linkHint } from '../../../model/links.js';
import { chooseLinkKind, setLinkIcon, setLinkValue, setOpenInNewTab } from '../../../model/link-edits.js';
import { continueRun } from '../../actions.js';
import { editor } from '../../state.js';
import { live } from '../panel.js';
import { selectControl } from '../controls/select.js';
import { textInput } from '../controls/text-input.js';
import { checkbox } from '../controls/checkbox.js';
import { note } from '../controls/note.js';
import { sectionPickers } from './link-pickers.js';

// The field of each kind that is typed: its label, placeholder and note.
const TYPED = {
  web: {
    label: 'Web address',
    placeholder: 'www.example.com',
    note: 'Just the address is enough. The https:// is added for you.',
  },
  phone: { label: 'Phone number', placeholder: '+36 1 234 5678', note: 'On a phone, tapping this starts a call.' },
  whatsapp: { label: 'WhatsApp number', placeholder: '+36 20 123 4567', inputMode: 'tel' },
  email: {
    label: 'Email address',
    placeholder: 'name@example.com',
    note: "Tapping this opens the visitor's email program.",
  },
  directions: { label: 'Address', placeholder: 'Fő utca 12, Budapest', maxLength: 200 },
};

// What the icon before a button's words shows, by kind.
const ICONS = {
  phone: 'a phone',
  whatsapp: 'the WhatsApp mark',
  email: 'an envelope',
  directions: 'a map pin',
};

const NO_LINK_NOTE = 'A click on the picture can take a visitor to a page, a phone call, WhatsApp and more.';

function kindOptions(project, noLink) {
  const many = pagesOf(project).filter(isObject).length >= 2;
  return [
    ...(noLink ? [{ value: 'none', label: 'No link' }] : []),
    { value: 'web', label: 'A web page' },
    { value: 'section', label: many ? 'A page on this site' : 'A section on this page' },
    { value: 'phone', label: 'A phone number' },
    { value: 'whatsapp', label: 'A WhatsApp chat' },
    { value: 'email', label: 'An email address' },
    { value: 'directions', label: 'Directions to an address' },
  ];
}

// Reading and writing one link owner. `ownerOf(project, state)` finds the
// stored owner afresh (null once it is gone); a binding reads the owner
// with `read(owner)` and writes with `write(owner, value)`.
function ownerAccess(ownerOf) {
  return {
    read: ownerOf,
    binding: (name, read, write) => ({
      name,
      read: (project, state) => read(asObject(ownerOf(project, state))),
      write(project, state, value) {
        const owner = ownerOf(project, state);
        return owner ? write(owner, value) : false;
      },
    }),
  };
}

// The stored owner of an element's link: an image's props or the picked
// button of a group.
function elementOwner(target, index) {
  return (project, state) => {
    const found = typedElement(project, state.currentPageId, target.id, target.type);
    if (!found) return null;
    return target.type === 'button' ? storedButton(found.element.props, index) : found.element.props;
  };
}

// The hint under a WhatsApp or directions field, following the typing.
function liveHint(owner, state, kind) {
  const node = el('p', { className: 'slotNote', 'data-hint': kind });
  live(() => {
    const hint = linkHint(kind, asString(asObject(owner.read(state.project, state)).link));
    node.classList.toggle('warn', hint.warning);
    node.replaceChildren(hint.text);
    if (hint.checkHref) {
      node.append(el('a', { href: hint.checkHref, target: '_blank', rel: 'noopener', text: hint.checkText }));
    }
  });
  return node;
}

// The block's nodes. Elements give their `target` (`{id, type}`) and, for a
// button, the picked button's `index`; the menu bar's button gives
// `ownerOf(project, state)`, its stored owner. `noLink` (images) offers
// "No link" and leaves out the icon choice.
export function linkBlock({ target, index = 0, noLink = false, ownerOf }) {
  return [buildBlock(editor, ownerAccess(ownerOf ?? elementOwner(target, index)), noLink)];
}

function buildBlock(state, owner, noLink) {
  const stored = asObject(owner.read(state.project, state));
  const kind = noLink && !hasLink(stored) ? 'none' : effectiveLinkKind(stored);
  const parts = [
    selectControl(
      owner.binding(
        'linkkind',
        () => kind,
        (o, value) => {
          if (!chooseLinkKind(o, value)) return false;
          // The step of the new kind also covers the address typed next in
          // its own box; a change to any other field takes its own step.
          continueRun((control) => control.dataset.field === 'linkvalue');
          return true;
        },
      ),
      { label: 'Link to', options: kindOptions(state.project, noLink), fallback: kind, selfStepping: true },
    ),
  ];
  if (kind === 'none') {
    parts.push(note(NO_LINK_NOTE));
  } else if (kind === 'section') {
    parts.push(...sectionPickers(state, owner, noLink ? 'picture' : 'button'));
  } else {
    const typed = TYPED[kind];
    const hinted = kind === 'whatsapp' || kind === 'directions';
    parts.push(
      textInput(
        owner.binding(
          'linkvalue',
          (o) => linkDisplayValue(o.link, kind),
          (o, value) => setLinkValue(o, buildLink(kind, value)),
        ),
        {
          label: typed.label,
          placeholder: typed.placeholder,
          maxLength: typed.maxLength,
          inputMode: typed.inputMode,
          notes: hinted ? liveHint(owner, state, kind) : note(typed.note),
        },
      ),
    );
  }
  if (kind === 'web') {
    parts.push(
      checkbox(
        owner.binding('newtab', (o) => o.openInNewTab === true, setOpenInNewTab),
        {
          label: 'Open in a new tab',
          selfStepping: true,
        },
      ),
    );
  }
  if (!noLink && ICONS[kind]) {
    parts.push(
      checkbox(
        owner.binding('btnicon', (o) => o.icon !== false, setLinkIcon),
        {
          label: `Show ${ICONS[kind]} before the words`,
          selfStepping: true,
        },
      ),
    );
  }
  return el('div', { 'data-block': 'link' }, parts);
}
