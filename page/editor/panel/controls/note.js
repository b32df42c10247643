// A note: a muted line under a control (`slotNote`); `warn` draws it in the
// danger colour. A live note takes a function giving its text (or
// `{text, warn}`) and follows the project as the person types.
import { el } from '../../../lib/dom.js';
import { live } from '../panel.js';

export function note(text, { warn = false } = {}) {
  return el('p', { className: warn ? 'slotNote warn' : 'slotNote', text });
}

export function setNote(node, content) {
  const { text, warn } = typeof content === 'string' ? { text: content, warn: false } : content;
  node.textContent = text;
  node.classList.toggle('warn', Boolean(warn));
  node.hidden = !text;
}

export function liveNote(compute) {
  const node = note('');
  live(() => setNote(node, compute()));
  return node;
}

// A note that tests and later updates find by its name (`data-note`).
export function namedNote(name, node) {
  node.dataset.note = name;
  return node;
}
