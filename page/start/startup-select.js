import { el } from '../lib/dom.js';

// A drop-down list of the start-up choices, set to the current one; a change
// is stored at once.
export function startupSelect(id, options, current, onChange) {
  const select = el(
    'select',
    { id, onchange: () => onChange(select.value) },
    options.map((o) => el('option', { value: o.value, text: o.label })),
  );
  select.value = current;
  return select;
}
