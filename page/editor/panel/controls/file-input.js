// A file input for a picture (accepts `image/*`). The chosen file goes
// through the picture intake of `kind` ('photo', 'background', 'share',
// 'logo', 'favicon'); the note under it reads "Optimising…" or "Preparing…"
// meanwhile, then the result line or why the file could not be taken.
// `apply(uri)` stores the result through an action. `key` names the intake,
// so its note stays under the field when the panel is rebuilt.
import { el } from '../../../lib/dom.js';
import { intakeNoteFor, takeInPicture } from '../../pictures.js';
import { field } from './field.js';
import { controlId } from './edit-rules.js';

export function fileInput({ name, label, kind, key = name, apply, notes = [] }) {
  const input = el('input', { type: 'file', id: controlId(), accept: 'image/*', 'data-field': name });
  const shown = intakeNoteFor(key);
  const note = el('p', {
    className: shown?.warn ? 'slotNote warn' : 'slotNote',
    'data-intake': key,
    'aria-live': 'polite',
    text: shown?.text ?? '',
    hidden: !shown,
  });
  input.addEventListener('change', () => {
    const file = input.files?.[0];
    input.value = '';
    if (file) takeInPicture({ key, kind, file, apply });
  });
  return field(label, input, [...[].concat(notes), note]);
}
