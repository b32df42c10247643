// Taking pictures in from the editor: the notes under the field that started
// an intake, the actions that store the results, and the hidden file input
// (`photoPick`) that a double click on an image element opens.
import { runAction } from './actions.js';
import { editor } from './state.js';
import { flashNote } from './dialogs/messages.js';
import { onPanelSelectionChange } from './panel/panel.js';
import { pictureTargetPage, setBackgroundPhoto, setElementPhoto } from '../model/picture-edits.js';
import { optimisePhoto, prepareFavicon, prepareLogo, prepareSharePicture } from '../media/intake.js';
import { PHOTO_TARGETS, UNREADABLE_PICTURE, intakeNote } from '../media/sizes.js';

// Each kind of picture: how it is prepared and what its note says meanwhile.
export const INTAKE_KINDS = {
  photo: { prepare: (file) => optimisePhoto(file, PHOTO_TARGETS.element), busy: 'Optimising…' },
  background: { prepare: (file) => optimisePhoto(file, PHOTO_TARGETS.background), busy: 'Optimising…' },
  share: { prepare: prepareSharePicture, busy: 'Preparing…' },
  logo: { prepare: prepareLogo, busy: 'Preparing…' },
  favicon: { prepare: prepareFavicon, busy: 'Preparing…' },
};

// The note of each intake by its key, while the panel shows the same
// selection: `{text, warn}`.
const notes = new Map();
onPanelSelectionChange(() => notes.clear());

export function intakeNoteFor(key) {
  return notes.get(key) ?? null;
}

// Shows a note under the field of `key` when that field is on screen;
// answers whether it was.
function showNote(key, note) {
  const nodes = [...document.querySelectorAll('[data-intake]')].filter((n) => n.dataset.intake === key);
  if (nodes.length) notes.set(key, note);
  for (const node of nodes) {
    node.textContent = note.text;
    node.classList.toggle('warn', note.warn);
    node.hidden = false;
  }
  return nodes.length > 0;
}

// Prepares `file` as a picture of `kind` and hands the result's data URI to
// `apply(uri)`, which stores it through an action. `apply` finds its target
// afresh, wherever the person went meanwhile, and changes nothing when the
// target is gone; a result for a project that another one has replaced
// meanwhile is dropped. The note under the field of `key` follows; a picture
// that cannot be read leaves the project as it was. Answers the result (or
// failure).
export async function takeInPicture({ key, kind, file, apply }) {
  const serial = editor.projectSerial;
  showNote(key, { text: INTAKE_KINDS[kind].busy, warn: false });
  const result = await INTAKE_KINDS[kind].prepare(file);
  if (editor.projectSerial !== serial) return { ...result, dropped: true };
  if (result.failure) {
    const note = { text: UNREADABLE_PICTURE, warn: true };
    if (!showNote(key, note)) flashNote(UNREADABLE_PICTURE);
    return result;
  }
  apply(result.uri);
  showNote(key, { text: intakeNote(result), warn: false });
  return result;
}

// --- the element photo picker ------------------------------------------------

let photoPick = null;
let askingElement = null;

function pickedPhoto() {
  const file = photoPick.files?.[0];
  const elementId = askingElement;
  photoPick.value = '';
  askingElement = null;
  if (!file || !elementId) return;
  takeInPicture({
    key: `photo:${elementId}`,
    kind: 'photo',
    file,
    apply: (uri) => runAction('setElementPhoto', { elementId, uri }),
  });
}

// The one hidden file input for element photos, made on first use.
function photoPicker() {
  if (photoPick) return photoPick;
  photoPick = document.createElement('input');
  Object.assign(photoPick, { type: 'file', id: 'photoPick', accept: 'image/*', tabIndex: -1 });
  photoPick.setAttribute('aria-hidden', 'true');
  Object.assign(photoPick.style, { position: 'fixed', left: '-10000px', top: '0', width: '1px', height: '1px' });
  photoPick.addEventListener('change', pickedPhoto);
  document.body.append(photoPick);
  return photoPick;
}

export function choosePhotoFor(elementId) {
  const input = photoPicker();
  input.value = '';
  askingElement = elementId;
  input.click();
}

export const pictureActions = [
  // A double click on an image element opens the system's picture chooser.
  { name: 'choosePicture', perform: (project, state, { elementId }) => choosePhotoFor(elementId) },
  {
    name: 'setElementPhoto',
    step: 'step',
    stepPage: pictureTargetPage,
    perform: (project, state, { elementId, uri }) => setElementPhoto(project, elementId, uri),
  },
  {
    name: 'setBackgroundPhoto',
    step: 'step',
    stepPage: pictureTargetPage,
    perform: (project, state, { sectionId, cardId, uri }) => setBackgroundPhoto(project, { sectionId, cardId }, uri),
  },
];
