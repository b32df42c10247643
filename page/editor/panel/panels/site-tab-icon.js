// The tab icon field of the site panel, with its preview and remove button.
import { el } from '../../../lib/dom.js';
import { writeSetting } from '../../../model/settings-edits.js';
import { fileInput } from '../controls/file-input.js';
import { note } from '../controls/note.js';
import { actionButton } from '../controls/action-button.js';
import { chooseValue } from '../controls/edit-rules.js';
import { editor } from '../../state.js';
import { settingBinding, siteSettings } from './site-bindings.js';

export const faviconBinding = settingBinding('favicon', 'favicon', { defaultValue: '' });

export const tabIconActions = [
  { name: 'clearFavicon', step: 'step', perform: (project) => writeSetting(project, 'favicon', '', '') },
];

export function tabIconField() {
  const icon = siteSettings(editor.project).favicon;
  const notes = icon
    ? el('p', { className: 'slotNote tabIcon' }, [
        el('img', { src: icon, width: 16, height: 16, alt: '' }),
        ' In place.',
      ])
    : note('The small picture on the browser tab. A logo works well.');
  return [
    fileInput({
      name: 'faviconfile',
      label: 'Tab icon',
      kind: 'favicon',
      apply: (uri) => chooseValue(faviconBinding, uri),
      notes,
    }),
    icon
      ? actionButton({ text: 'Remove tab icon', action: 'clearFavicon', dataAction: 'clear-favicon', danger: true })
      : null,
  ];
}
