// The social addresses editor: one box per network, the note on what is
// ready, the bottom icons switch with their colour, and a closing note. It
// shows for the icons at the bottom of the page and inside the social icons
// element's panel; both edit the same site-wide settings.
import { el } from '../../../lib/dom.js';
import { solidColour } from '../../../lib/colour.js';
import { forEachElement } from '../../../model/walkers.js';
import { writeSocialAddress } from '../../../model/menu-edits.js';
import { SOCIAL_NETWORKS, networkIcon } from '../../../render/social.js';
import { checkbox } from '../controls/checkbox.js';
import { swatchRow } from '../controls/swatch-row.js';
import { groupField } from '../controls/field.js';
import { note, liveNote, namedNote } from '../controls/note.js';
import { controlId, currentValue, leavesRunOpen, wireTyping } from '../controls/edit-rules.js';
import { live } from '../panel.js';
import { settingBinding, siteSettings } from './site-bindings.js';
import { wordSwatches } from './swatch-lists.js';

export const BOTTOM_ICONS_INTRO = 'Social icons at the bottom of your page.';
const ELEMENT_CLOSING = 'The addresses and the icons at the bottom are one setting for your whole website.';
const BOTTOM_CLOSING = `${ELEMENT_CLOSING} To put icons anywhere else, drag Social icons from the Elements list onto the page.`;

const bottomBinding = leavesRunOpen(
  settingBinding('socialbottom', 'socialBottom'),
  (control) => control.dataset.social !== undefined,
);
const colourBinding = settingBinding('socialcolor', 'socialColor', {
  defaultValue: '',
  store: (value) => (value === '' ? '' : solidColour(value) || undefined),
});

const addressBinding = (key) => ({
  name: `social-${key}`,
  read: (project) => siteSettings(project).social[key],
  write: (project, state, value) => writeSocialAddress(project, key, value),
});

function filledCount(project) {
  return Object.values(siteSettings(project).social).filter((typed) => typed.trim() !== '').length;
}

function iconsOnSite(project) {
  if (siteSettings(project).socialBottom) return true;
  let found = false;
  forEachElement(project, (element) => {
    if (element.type === 'social') found = true;
  });
  return found;
}

// What the addresses give, or what is missing for them to show.
export function socialNote(project) {
  const n = filledCount(project);
  if (n === 0) return 'Type your username, or paste the whole address. Empty boxes are ignored.';
  if (!iconsOnSite(project)) {
    return {
      text: 'These icons are not on your website now. Tick the box below, or drag Social icons from the Elements list onto the page.',
      warn: true,
    };
  }
  return `${n} ${n === 1 ? 'address' : 'addresses'} ready. Leave a box empty to hide that one.`;
}

// A network's row: its icon, marked while the box is filled, and the box.
function addressRow(state, network) {
  const binding = addressBinding(network.key);
  const input = el('input', {
    type: 'text',
    id: controlId(),
    'data-social': network.key,
    placeholder: network.hint,
    title: network.name,
    'aria-label': network.name,
    spellcheck: 'false',
  });
  input.value = currentValue(binding);
  wireTyping(input, binding, (node) => node.value);
  const icon = el('span', { className: 'socialIcon', 'aria-hidden': 'true' });
  icon.innerHTML = networkIcon(network.key);
  const row = el('div', { className: 'socialRow' }, [icon, input]);
  live(() => row.classList.toggle('filled', currentValue(binding).trim() !== ''));
  return row;
}

// `inElement`: shown inside a social icons element's panel.
export function socialAddressesEditor(state, { inElement = false } = {}) {
  const bottomOn = siteSettings(state.project).socialBottom;
  return [
    el('div', { className: 'field socialAddresses' }, [
      el('span', { className: 'fieldLabel', text: 'Your addresses' }),
      ...SOCIAL_NETWORKS.map((network) => addressRow(state, network)),
      namedNote(
        'socialNote',
        liveNote(() => socialNote(state.project)),
      ),
    ]),
    checkbox(bottomBinding, { label: 'Show at the bottom of every page', selfStepping: true }),
    bottomOn
      ? groupField(
          'Icon color at the bottom',
          swatchRow(colourBinding, {
            swatches: [{ value: '', kind: 'auto', name: 'Same as the text' }, ...wordSwatches(state.project)],
            label: 'Icon color at the bottom',
            customName: 'Any other color',
          }),
        )
      : null,
    note(inElement ? ELEMENT_CLOSING : BOTTOM_CLOSING),
  ];
}

// The panel of the icons at the bottom of the page.
export function bottomSocialPanel(state) {
  return [note(BOTTOM_ICONS_INTRO), ...socialAddressesEditor(state)];
}
