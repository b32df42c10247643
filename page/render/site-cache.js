// Site-wide facts the canvas keeps from one drawing to the next: the page
// files for links, each page's menu items and what the pages other than the
// one drawn add to the style survey. Typing in an element of the page being
// edited changes none of them, so they are worked out again only after a
// change that may reach further (`siteChanged`, called by the editor's change
// gate) or for another project. Only drawings inside `withKeptSite` use them;
// the preview, the export and the checks always work from the project as it is.

import { isObject } from '../model/values.js';

let generation = 0;
const kept = new WeakMap(); // project -> {generation, values: Map(key -> Map(part -> value))}
let active = null; // {project, page} of the drawing that may keep facts

// Drops every kept fact: the project may have changed beyond the contents of
// the elements of the page being edited.
export function siteChanged() {
  generation += 1;
}

// Runs `draw` with the facts of `project` kept for it; `page` is the page
// being drawn, whose elements may change between two drawings.
export function withKeptSite(project, page, draw) {
  const previous = active;
  active = { project, page };
  try {
    return draw();
  } finally {
    active = previous;
  }
}

// The page drawn inside withKeptSite for `project`, or undefined when no
// drawing keeps facts of it.
export function keptSitePage(project) {
  return active && active.project === project ? active.page : undefined;
}

// What `make()` answers for `key` and `part` (any values, objects by
// identity) of `project`: kept while drawing inside withKeptSite until the
// site changes, made afresh anywhere else.
export function siteFact(project, key, part, make) {
  if (!isObject(project) || keptSitePage(project) === undefined) return make();
  let entry = kept.get(project);
  if (!entry || entry.generation !== generation) {
    entry = { generation, values: new Map() };
    kept.set(project, entry);
  }
  let parts = entry.values.get(key);
  if (!parts) {
    parts = new Map();
    entry.values.set(key, parts);
  }
  if (!parts.has(part)) parts.set(part, make());
  return parts.get(part);
}
