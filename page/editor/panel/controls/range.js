// A range slider of whole numbers: written as it moves, within one edit run.
// `label` may be a function, kept up to date in place (a label that shows
// the value).
import { el } from '../../../lib/dom.js';
import { field } from './field.js';
import { controlId, currentValue, wireTyping } from './edit-rules.js';
import { live } from '../panel.js';

export function range(binding, { label, min = 0, max = 100, step = 1, notes = [] }) {
  const input = el('input', { type: 'range', id: controlId(), 'data-field': binding.name, min, max, step });
  input.value = String(currentValue(binding));
  wireTyping(input, binding, (node) => Number(node.value));
  const box = field(typeof label === 'function' ? '' : label, input, notes);
  if (typeof label === 'function') live(() => (box.querySelector('label').textContent = label()));
  return box;
}
