// Bindings of the menu bar's settings: each control of the menu bar panel
// reads the bar as read with its fallbacks and writes through the writers
// of `model/menu-edits.js`.
import { asObject, isObject } from '../../../model/values.js';
import { currentPage } from '../../../model/walkers.js';
import { writeNav } from '../../../model/menu-edits.js';
import { barColour } from '../../../render/menubar.js';
import { siteSettings } from './site-bindings.js';

export const navSettings = (project) => siteSettings(project).nav;

// The fill the bar shows now on the current page.
export function barFillNow(project, state) {
  return barColour(asObject(asObject(project.site).settings), currentPage(project, state.currentPageId));
}

// The stored call button, the owner of its link (null while there is none).
export function navButtonOwner(project) {
  const button = asObject(asObject(asObject(asObject(project).site).settings).nav).button;
  return isObject(button) ? button : null;
}

// One key of the bar: read as `read(nav)` (the key itself by default),
// written as `store(value)` gives it (undefined: nothing to write), removed
// when it equals `defaultValue`.
export function navBinding(name, key, { defaultValue, read = (nav) => nav[key], store = (value) => value } = {}) {
  return {
    name,
    read: (project) => read(navSettings(project)),
    write(project, state, value) {
      const stored = store(value);
      return stored === undefined ? false : writeNav(project, key, stored, defaultValue);
    },
  };
}

// A binding of its own writer: `write(project, state, value)` answers
// whether the project changed.
export function navWriter(name, read, write) {
  return { name, read: (project, state) => read(navSettings(project), project, state), write };
}
