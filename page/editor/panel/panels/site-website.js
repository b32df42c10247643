// The site panel's Website group: name, description, language and tab icon,
// then the share block.
import { LANGUAGES } from '../../../model/options.js';
import { pagesOf } from '../../../model/walkers.js';
import { DESCRIPTION_LIMIT } from '../../../model/page-data.js';
import { textInput } from '../controls/text-input.js';
import { selectControl } from '../controls/select.js';
import { note, liveNote } from '../controls/note.js';
import { editor } from '../../state.js';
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

export function websiteSummary() {
  return siteSettings(editor.project).siteName.trim() || 'No name yet';
}

export function websiteGroupBody() {
  return [
    textInput(siteNameBinding, {
      label: 'Website name',
      placeholder: 'e.g. Café Luna',
      notes: note('Shown on the browser tab and in Google results.'),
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
