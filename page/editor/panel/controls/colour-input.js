// A visible colour input: each colour the chooser reports is written at once,
// within the edit run its focus opened; an invalid colour is ignored.
import { el } from '../../../lib/dom.js';
import { solidColour } from '../../../lib/colour.js';
import { field } from './field.js';
import { controlId, currentValue, wireTyping } from './edit-rules.js';
import { live } from '../panel.js';

export function colourInput(binding, { label, notes = [] }) {
  const input = el('input', { type: 'color', id: controlId(), 'data-field': binding.name });
  input.value = solidColour(currentValue(binding)) || '#000000';
  wireTyping(input, binding, (node) => solidColour(node.value) || undefined);
  const box = field(typeof label === 'function' ? '' : label, input, notes);
  if (typeof label === 'function') live(() => (box.querySelector('label').textContent = label()));
  return box;
}
