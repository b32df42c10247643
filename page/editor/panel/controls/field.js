// A field: a label above its control in a `field` box, with any notes under
// the control.
import { el } from '../../../lib/dom.js';
import { controlId } from './edit-rules.js';

export function field(label, control, notes = []) {
  return el('div', { className: 'field' }, [
    el('label', { for: control.id, text: label }),
    control,
    ...[].concat(notes),
  ]);
}

// A field whose control is a group of buttons (a swatch row, tiles, a spot
// grid): the visible label names the group.
export function groupField(label, group, notes = []) {
  const labelId = `${controlId()}-label`;
  group.removeAttribute('aria-label');
  group.setAttribute('aria-labelledby', labelId);
  return el('div', { className: 'field' }, [
    el('span', { className: 'fieldLabel', id: labelId, text: label }),
    group,
    ...[].concat(notes),
  ]);
}
