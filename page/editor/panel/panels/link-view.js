// The link view: the panel of a text whose link was picked on the canvas
// (its words, where it goes, changing and removing it, a look of its own)
// or whose "Link style…" was pressed, and the look of every link in text
// on the site.
import { el } from '../../../lib/dom.js';
import { WHITE, solidColour } from '../../../lib/colour.js';
import { LINK_UNDERLINES, WORD_COLOURS } from '../../../model/options.js';
import { describeLink } from '../../../model/links.js';
import { editTextWords, hasOwnLook, setTextLinkLook, textLinkAt } from '../../../model/text-links.js';
import { findElement } from '../../../model/walkers.js';
import { renderPanel } from '../panel.js';
import { panelState } from '../panel-state.js';
import { swatchRow } from '../controls/swatch-row.js';
import { selectControl } from '../controls/select.js';
import { groupField } from '../controls/field.js';
import { liveNote, note } from '../controls/note.js';
import { subHeading } from '../controls/sub-heading.js';
import { actionButton } from '../controls/action-button.js';
import { settingBinding, siteSettings } from './site-bindings.js';

const colourStore = (value) => (value === '' ? '' : solidColour(value) || undefined);
const linkColourBinding = settingBinding('linkcolor', 'linkColor', { defaultValue: '', store: colourStore });
const linkDarkBinding = settingBinding('linkdark', 'linkColorDark', { defaultValue: '', store: colourStore });
const linkLineBinding = settingBinding('linkline', 'linkUnderline', { defaultValue: 'always' });

const DARK_COLOURS = [
  { value: '#ffe08a', name: 'Soft gold' },
  { value: '#ffc9a3', name: 'Peach' },
  { value: '#b5ead7', name: 'Mint' },
  { value: '#a9d1ff', name: 'Sky blue' },
  { value: '#f7c6d9', name: 'Rose' },
];

const UNDERLINES = LINK_UNDERLINES.map((u) => ({ value: u.id, label: u.name }));
const SAME = 'Same as other links';

// The colour links in text take: the site's link colour, else the accent.
function linkColourInEffect(project) {
  const s = siteSettings(project);
  return s.linkColor || solidColour(s.accent);
}

function siteLinkLook(state) {
  const project = state.project;
  const accent = solidColour(siteSettings(project).accent);
  return [
    groupField(
      'Link color',
      swatchRow(linkColourBinding, {
        swatches: [
          { value: '', kind: 'links', name: "The website's color, set under Colors", show: accent },
          ...WORD_COLOURS.filter((c) => c.value !== WHITE && c.value !== accent),
        ],
        label: 'Link color',
        preset: () => linkColourInEffect(state.project),
      }),
    ),
    groupField(
      'Link color on dark backgrounds',
      swatchRow(linkDarkBinding, {
        swatches: [{ value: '', kind: 'links', name: 'White', show: WHITE }, ...DARK_COLOURS],
        label: 'Link color on dark backgrounds',
        preset: () => siteSettings(state.project).linkColorDark || WHITE,
      }),
    ),
    selectControl(linkLineBinding, {
      label: 'Underline',
      options: UNDERLINES,
      fallback: 'always',
      selfStepping: true,
    }),
    liveNote(() => {
      const line = siteSettings(state.project).linkUnderline;
      return `Every link in text on your website takes these.${
        line === 'never' || line === 'hover'
          ? ' With no underline, a link stands out by its color alone, so pick one that differs clearly from your words.'
          : ''
      }`;
    }),
  ];
}

// A binding of one part of the picked link's own look; '' gives it the
// site's look again. Each choice keeps the block open for this link.
function ownLookBinding(name, key, elementId, index) {
  const lookNow = (project, state) => {
    const found = findElement(project, state.currentPageId, elementId);
    return textLinkAt(found?.element.props?.text, index)?.look ?? null;
  };
  return {
    name,
    read: (project, state) => lookNow(project, state)?.[key] ?? '',
    write(project, state, value) {
      const look = lookNow(project, state);
      if (!look) return false;
      panelState.linkLook = { elementId, index };
      return editTextWords(project, state.currentPageId, elementId, (words) =>
        setTextLinkLook(words, index, { ...look, [key]: value }),
      );
    },
  };
}

function ownLookBlock(state, elementId, index, look) {
  const open = panelState.linkLook?.elementId === elementId && panelState.linkLook.index === index;
  if (!open && !hasOwnLook(look)) {
    return el('div', { 'data-block': 'linkOwn' }, [
      el('button', {
        type: 'button',
        className: 'copyBtn',
        'data-action': 'link-own-open',
        text: 'Give this link a look of its own',
        onclick: () => {
          panelState.linkLook = { elementId, index };
          renderPanel();
          document.querySelector('#propBody [data-block="linkOwn"] button.sw')?.focus();
        },
      }),
    ]);
  }
  const inEffect = linkColourInEffect(state.project);
  return el('div', { 'data-block': 'linkOwn' }, [
    subHeading('This link only'),
    note('Same as other links follows Every link on your website, below.'),
    groupField(
      'Color',
      swatchRow(ownLookBinding('linkowncolor', 'color', elementId, index), {
        swatches: [
          { value: '', kind: 'links', name: SAME, show: inEffect },
          ...WORD_COLOURS.filter((c) => c.value !== inEffect),
        ],
        label: 'Color',
        preset: () => look.color || inEffect,
      }),
    ),
    selectControl(ownLookBinding('ownline', 'line', elementId, index), {
      label: 'Underline',
      options: [{ value: '', label: SAME }, ...UNDERLINES],
      fallback: '',
      selfStepping: true,
    }),
    selectControl(ownLookBinding('ownweight', 'weight', elementId, index), {
      label: 'Bold',
      options: [
        { value: '', label: SAME },
        { value: 'bold', label: 'Bold' },
      ],
      fallback: '',
      selfStepping: true,
    }),
    actionButton({
      text: 'Match my other links',
      action: 'clearTextLinkLook',
      args: { elementId, index },
      dataAction: 'link-own-clear',
    }),
  ]);
}

function shownValue(label, text) {
  return el('div', { className: 'field' }, [
    el('span', { className: 'fieldLabel', text: label }),
    el('p', { className: 'linkShown', text }),
  ]);
}

function pickedLinkParts(state, elementId, index, link) {
  return [
    shownValue('Words', link.words),
    shownValue('Goes to', describeLink(link.href, state.project, state.currentPageId)),
    el('div', { className: 'linkActions' }, [
      actionButton({
        text: 'Change where it goes',
        action: 'openLinkDialog',
        args: { mode: 'change' },
        dataAction: 'link-change',
      }),
      actionButton({
        text: 'Remove the link',
        action: 'removeTextLink',
        args: { elementId, index },
        dataAction: 'link-remove',
      }),
    ]),
    ownLookBlock(state, elementId, index, link.look),
  ];
}

export function linkViewPanel(state) {
  const picked = state.linkSelection;
  const found = findElement(state.project, state.currentPageId, picked.elementId);
  const link = picked.index >= 0 ? textLinkAt(found?.element.props?.text, picked.index) : null;
  return [
    ...(link
      ? pickedLinkParts(state, picked.elementId, picked.index, link)
      : [note('To change where a link goes, click it on the page.')]),
    subHeading('Every link on your website'),
    ...siteLinkLook(state),
    actionButton({ text: 'Back to the text', action: 'linkBack', dataAction: 'link-back' }),
  ];
}
