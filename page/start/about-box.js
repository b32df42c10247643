// The About box: the edition, the version the host reports, the Start Here
// guide, the start-up choice and the credits.
import { el } from '../lib/dom.js';
import { startupSelect } from './startup-select.js';
import { versionLine } from '../model/startup.js';

export const CREDITS = [
  'The fonts are used under the SIL Open Font License 1.1.',
  'The pictures in the templates are placeholders made by Tavelune, waiting for your own photos.',
];

// `options`:
//   appInfo()     a promise of the host's version record, or null without a host
//   openGuide()   opens the Start Here guide
//   preference    { options(), current(), store(value) } of the start-up choice
export function createAboutBox({ appInfo, openGuide, preference }) {
  const version = el('p', { id: 'aboutVersion', className: 'about-version', hidden: true });
  const pickHolder = el('span', { className: 'start-pick-holder' });
  const closeButton = el('button', { type: 'button', id: 'aboutClose', className: 'primary', text: 'Close' });
  const dialog = el('dialog', { id: 'aboutDialog', 'aria-labelledby': 'aboutTitle' }, [
    el('h2', { id: 'aboutTitle', text: 'Tavelune 2027' }),
    version,
    el('h3', { text: 'Help' }),
    el('p', { text: 'The Start Here guide explains every part of Tavelune, step by step.' }),
    el('p', {}, [
      el('button', {
        type: 'button',
        id: 'aboutGuide',
        text: 'Open the Start Here guide',
        onclick: () => openGuide(),
      }),
    ]),
    el('h3', { text: 'Start-up' }),
    el('p', { className: 'about-pref' }, [
      el('label', { for: 'aboutStartPick', text: 'When Tavelune starts' }),
      pickHolder,
    ]),
    el('p', { className: 'note', text: 'The same choice sits at the foot of the start screen.' }),
    el('h3', { text: 'Credits' }),
    el('p', { className: 'about-credits', text: CREDITS.join(' ') }),
    el('div', { className: 'actions' }, [closeButton]),
  ]);
  closeButton.addEventListener('click', () => dialog.close());

  function fillVersion() {
    const answer = appInfo();
    if (!answer) return;
    Promise.resolve(answer).then(
      (info) => {
        const line = versionLine(info);
        version.textContent = line;
        version.hidden = line === '';
      },
      () => {},
    );
  }

  function show() {
    if (dialog.open) return;
    pickHolder.replaceChildren(
      startupSelect('aboutStartPick', preference.options(), preference.current(), preference.store),
    );
    if (!dialog.isConnected) document.body.append(dialog);
    fillVersion();
    dialog.showModal();
    closeButton.focus();
  }

  return { show, element: dialog };
}
