// Bindings of the site settings: each control of the site panel reads and
// writes one setting through one of these.
import { asObject } from '../../../model/values.js';
import { readSettings } from '../../../model/settings.js';
import { writeSetting } from '../../../model/settings-edits.js';

export function siteSettings(project) {
  return readSettings(asObject(asObject(project).site).settings);
}

// A setting read with its fallback and written as `store(value)` gives it:
// the stored form, or `undefined` to leave the project as it is. A value
// equal to `defaultValue` removes the key; without a default the key stays.
export function settingBinding(name, key, { defaultValue, store = (value) => value } = {}) {
  return {
    name,
    read: (project) => siteSettings(project)[key],
    write(project, state, value) {
      const stored = store(value);
      if (stored === undefined) return false;
      return writeSetting(project, key, stored, defaultValue);
    },
  };
}
