// The share block of the site panel's Website group: the card a shared link
// shows, its picture, the website's address, and what Google reads about the
// business.
import { el } from '../../../lib/dom.js';
import { siteAddress } from '../../../model/settings.js';
import { pageTitle, pageDescription, sharePicture, sitePages } from '../../../model/page-data.js';
import { writeSetting } from '../../../model/settings-edits.js';
import { businessNote } from '../../../export/notes.js';
import { textInput } from '../controls/text-input.js';
import { selectControl } from '../controls/select.js';
import { fileInput } from '../controls/file-input.js';
import { subHeading } from '../controls/sub-heading.js';
import { note, liveNote } from '../controls/note.js';
import { chooseValue } from '../controls/edit-rules.js';
import { live } from '../panel.js';
import { editor } from '../../state.js';
import { settingBinding, siteSettings } from './site-bindings.js';

export const EXAMPLE_DOMAIN = 'cafeluna.com';
const PLACEHOLDER_HOST = 'yourwebsite.com';

export const shareModeBinding = settingBinding('sharemode', 'shareMode', { defaultValue: 'auto' });
export const siteUrlBinding = settingBinding('siteurl', 'siteUrl', {
  defaultValue: '',
  store: (value) => String(value).trim(),
});
// A picture of one's own also sets the mode to `own`, in the same step.
export const shareImageBinding = {
  name: 'sharefile',
  read: (project) => siteSettings(project).shareImage,
  write(project, state, uri) {
    const picture = writeSetting(project, 'shareImage', uri, '');
    const mode = writeSetting(project, 'shareMode', 'own', 'auto');
    return picture || mode;
  },
};

function homePhoto(project) {
  return sharePicture({
    ...project,
    site: { ...project.site, settings: { ...siteSettings(project), shareMode: 'auto' } },
  });
}

function shareModeNote() {
  const s = siteSettings(editor.project);
  if (s.shareMode === 'none') return 'The card shows the title and the line alone.';
  if (s.shareMode === 'own') {
    return s.shareImage
      ? 'Tavelune trims it to the wide shape these cards use.'
      : 'Until you choose one, the first photo on your home page is used. A wide picture works best: Tavelune trims it to 1200 by 630.';
  }
  return homePhoto(editor.project)
    ? 'To change it, change that photo, or choose a picture of your own.'
    : 'Your home page has no photo yet. Add one, or choose a picture of your own.';
}

function siteUrlNote() {
  const s = siteSettings(editor.project);
  if (!s.siteUrl.trim()) {
    return 'Facebook and WhatsApp need it to find the picture. Type it once your website is online, then export again.';
  }
  const address = siteAddress(s);
  if (address) return `Your pages will point to ${address}/`;
  return { text: `That doesn't look like a web address yet. It should look like ${EXAMPLE_DOMAIN}.`, warn: true };
}

// The card as a shared link shows it, following the name, the description
// and the address as they are typed.
function shareCard() {
  const picture = el('img', { className: 'shareCard-picture', alt: '' });
  const host = el('span', { className: 'shareCard-host' });
  const title = el('strong', { className: 'shareCard-title' });
  const line = el('span', { className: 'shareCard-line' });
  live(() => {
    const project = editor.project;
    const home = sitePages(project)[0];
    const shown = sharePicture(project);
    picture.hidden = !shown;
    if (shown && picture.getAttribute('src') !== shown.uri) picture.src = shown.uri;
    const address = siteAddress(siteSettings(project));
    host.textContent = address ? address.replace(/^https?:\/\//, '').replace(/\/.*$/, '') : PLACEHOLDER_HOST;
    title.textContent = pageTitle(project, home);
    const description = pageDescription(project, home);
    line.textContent = description;
    line.hidden = !description;
  });
  return el('div', { className: 'shareCard', id: 'shareCard', role: 'group', 'aria-label': 'Share card preview' }, [
    picture,
    el('div', { className: 'shareCard-text' }, [host, title, line]),
  ]);
}

export function shareBlock() {
  const s = siteSettings(editor.project);
  return [
    subHeading('When someone shares your website'),
    note(
      "Post your website's address on Facebook or WhatsApp, and this card appears under it. The title and line come from the name and description above.",
    ),
    shareCard(),
    selectControl(shareModeBinding, {
      label: 'Picture',
      options: [
        { value: 'auto', label: 'First photo on home page' },
        { value: 'own', label: 'A picture of your own' },
        { value: 'none', label: 'No picture' },
      ],
      fallback: 'auto',
      selfStepping: true,
      notes: s.shareMode === 'own' ? [] : liveNote(shareModeNote),
    }),
    s.shareMode === 'own'
      ? fileInput({
          name: 'sharefile',
          label: s.shareImage ? 'Change the picture' : 'Your picture',
          kind: 'share',
          apply: (uri) => chooseValue(shareImageBinding, uri),
          notes: liveNote(shareModeNote),
        })
      : null,
    textInput(siteUrlBinding, {
      label: "Your website's address",
      placeholder: `e.g. ${EXAMPLE_DOMAIN}`,
      notes: liveNote(siteUrlNote),
    }),
    subHeading('What Google reads about your business'),
    liveNote(() => {
      const { text, warning } = businessNote(editor.project);
      return { text, warn: warning };
    }),
  ];
}
