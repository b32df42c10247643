// The site panel's Website group: name (with the offer to put it where the
// template's name is still written), description, language and tab icon,
// then the share block.
import { el } from '../../../lib/dom.js';
import { LANGUAGES } from '../../../model/options.js';
import { putSiteNameForTemplateName, templateNameLeft } from '../../../model/sample-words.js';
import { pagesOf } from '../../../model/walkers.js';
import { DESCRIPTION_LIMIT } from '../../../model/page-data.js';
import { textInput } from '../controls/text-input.js';
import { selectControl } from '../controls/select.js';
import { note, liveNote, namedNote } from '../controls/note.js';
import { editor } from '../../state.js';
import { live } from '../panel.js';
import { runAction } from '../../actions.js';
import { settingBinding, siteSettings } from './site-bindings.js';
import { shareBlock } from './site-share.js';
import { tabIconField } from './site-tab-icon.js';

export const siteNameBinding = settingBinding('sitename', 'siteName');
export const descriptionBinding = settingBinding('sitedesc', 'description', {
  store: (value) => String(value).slice(0, DESCRIPTION_LIMIT),
});
export const languageBinding = settingBinding('sitelang', 'lang', { defaultValue: 'en' });

function descriptionNote() {
  const count = siteSettings(editor.project).description.length;
  const more =
    pagesOf(editor.project).length > 1
      ? 'This is the grey line under your home page in Google results. Every other page has a description of its own, under Pages.'
      : 'This is the grey line under your name in Google results.';
  return `${count}/${DESCRIPTION_LIMIT} characters. ${more}`;
}

export const websiteActions = [
  {
    // The website's name wherever texts and page names still hold the
    // template's name, as one undo step; the focus goes back to the name.
    name: 'useSiteNameForTemplateName',
    step: 'step',
    perform: (project) => putSiteNameForTemplateName(project, siteSettings(project).siteName),
    after: () => document.querySelector('#propBody [data-field="sitename"]')?.focus({ preventScroll: true }),
  },
];

// What the offer says and its button's words, or null when there is nothing
// to offer.
export function templateNameOffer(project) {
  const siteName = siteSettings(project).siteName.trim();
  const left = templateNameLeft(project, siteName);
  if (!left) return null;
  const places = [];
  if (left.texts) places.push(left.texts === 1 ? '1 text' : `${left.texts} texts`);
  if (left.pages) places.push(left.pages === 1 ? 'a page name' : `${left.pages} page names`);
  return {
    text: `The template's name "${left.name}" is still in ${places.join(' and ')}.`,
    button: `Change ${left.texts + left.pages > 1 ? 'them' : 'it'} to "${siteName}"`,
  };
}

// Under the name: once the website has a name of its own while texts still
// hold the template's, an offer to change them too. It follows the typing.
function templateNameOfferBlock() {
  const words = namedNote('templateName', note(''));
  words.setAttribute('aria-live', 'polite');
  const button = el('button', {
    type: 'button',
    className: 'copyBtn',
    'data-action': 'use-site-name',
    onclick: () => runAction('useSiteNameForTemplateName'),
  });
  const block = el('div', { className: 'templateNameOffer' }, [words, button]);
  live(() => {
    const offer = templateNameOffer(editor.project);
    block.hidden = !offer;
    words.textContent = offer?.text ?? '';
    button.textContent = offer?.button ?? '';
  });
  return block;
}

export function websiteSummary() {
  return siteSettings(editor.project).siteName.trim() || 'No name yet';
}

export function websiteGroupBody() {
  return [
    textInput(siteNameBinding, {
      label: 'Website name',
      placeholder: 'e.g. Café Luna',
      notes: [note('Shown on the browser tab and in Google results.'), templateNameOfferBlock()],
    }),
    textInput(descriptionBinding, {
      label: 'Short description',
      multiline: true,
      maxLength: DESCRIPTION_LIMIT,
      placeholder: 'One sentence about your business.',
      notes: liveNote(descriptionNote),
    }),
    selectControl(languageBinding, {
      label: 'Language',
      options: LANGUAGES.map((l) => ({ value: l.code, label: l.name })),
      fallback: 'en',
      notes: note(
        'The language your pages are written in. Screen readers and Google go by it, and so do the hyphens in justified text.',
      ),
    }),
    ...tabIconField(),
    ...shareBlock(),
  ];
}
