// A checkbox with its label in a `field check` box.
import { el } from '../../../lib/dom.js';
import { controlId, currentValue, wireControl } from './edit-rules.js';

export function checkbox(binding, { label, selfStepping = false, notes = [] }) {
  const box = el('input', { type: 'checkbox', id: controlId(), 'data-field': binding.name });
  box.checked = currentValue(binding) === true;
  wireControl(box, binding, (node) => node.checked, { selfStepping, typingEvent: 'change' });
  return el('div', { className: 'field check' }, [el('label', { for: box.id }, [box, ` ${label}`]), ...notes]);
}
