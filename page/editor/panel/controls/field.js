// A field: a label above its control in a `field` box, with any notes under
// the control.
import { el } from '../../../lib/dom.js';

export function field(label, control, notes = []) {
  return el('div', { className: 'field' }, [
    el('label', { for: control.id, text: label }),
    control,
    ...[].concat(notes),
  ]);
}
