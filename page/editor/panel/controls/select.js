// A select of options `{value, label, style}`; the current value is
// selected, and stays so in place when another control changes it. A value
// outside the list is written as `fallback` (the list's default, else its
// first option). With `rebuild`, a choice rebuilds the panel around it
// (see `wireTyping`).
import { el } from '../../../lib/dom.js';
import { pickAllowed } from '../../../model/values.js';
import { live } from '../panel.js';
import { field } from './field.js';
import { controlId, currentValue, wireControl } from './edit-rules.js';

export function selectControl(
  binding,
  { label, options, fallback, selfStepping = false, rebuild = false, style, notes = [] },
) {
  const values = options.map((o) => o.value);
  const select = el(
    'select',
    { id: controlId(), 'data-field': binding.name, style },
    options.map((o) => el('option', { value: o.value, text: o.label, style: o.style })),
  );
  live(() => (select.value = String(currentValue(binding))));
  const valueOf = (node) => pickAllowed(node.value, values, fallback ?? values[0]);
  wireControl(select, binding, valueOf, { selfStepping, rebuild, typingEvent: 'change' });
  return field(label, select, notes);
}
