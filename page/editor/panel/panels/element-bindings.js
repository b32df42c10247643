// Bindings of the element panels. A panel is built for one element, its
// target `{id, type}`; a change that arrives once the element is gone or is
// no longer of that type (an undo in between) is ignored.
import { findElement } from '../../../model/walkers.js';
import { readElement } from '../../../model/elements.js';
import { typedElement, writeProp } from '../../../model/prop-edits.js';

// The element as read with its fallbacks, or null when the target is gone.
export function readTarget(project, state, { id, type }) {
  const found = findElement(project, state.currentPageId, id);
  if (!found || found.element.type !== type) return null;
  return readElement(found.element, Boolean(found.card));
}

// A binding of one key of the element's props: read with its fallback,
// written in its shortest form (`defaultValue` removes the key).
export function propBinding(target, name, key, defaultValue) {
  return {
    name,
    local: true,
    read: (project, state) => readTarget(project, state, target)?.props[key] ?? defaultValue,
    write: (project, state, value) => writeProp(project, state.currentPageId, target, key, value, defaultValue),
  };
}

// A binding of its own: `read(element)` of the element as read, and
// `write(found, value)` of the element's walk (its `props` an object), which
// changes only that element.
export function targetBinding(target, name, { read, write, fallback }) {
  return {
    name,
    local: true,
    read: (project, state) => {
      const element = readTarget(project, state, target);
      return element ? read(element) : fallback;
    },
    write(project, state, value) {
      const found = typedElement(project, state.currentPageId, target.id, target.type);
      return found ? write(found, value) : false;
    },
  };
}
