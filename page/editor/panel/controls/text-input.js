// A text input, or a text area with `multiline`: writes as the person types
// (or, self-stepping, when the field is left), the value as typed.
import { el } from '../../../lib/dom.js';
import { field } from './field.js';
import { controlId, currentValue, wireControl } from './edit-rules.js';

export function textInput(
  binding,
  { label, placeholder, maxLength, inputMode, multiline = false, rows = 3, selfStepping = false, notes = [] },
) {
  const input = el(multiline ? 'textarea' : 'input', {
    id: controlId(),
    type: multiline ? null : 'text',
    rows: multiline ? rows : null,
    'data-field': binding.name,
    placeholder,
    maxlength: maxLength,
    inputmode: inputMode,
    spellcheck: multiline ? 'true' : null,
  });
  input.value = String(currentValue(binding) ?? '');
  wireControl(input, binding, (node) => node.value, { selfStepping });
  return field(label, input, notes);
}
