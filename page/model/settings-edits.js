// Writing the site settings in their shortest form: a value equal to its
// default removes its key. Each writer answers whether the project changed.
import { asObject, isObject } from './values.js';
import { readFonts } from './settings.js';

export function settingsOf(project) {
  if (!isObject(project.site)) project.site = {};
  if (!isObject(project.site.settings)) project.site.settings = {};
  return project.site.settings;
}

// Stores `value` under `key`, or removes the key when the value equals
// `defaultValue` (a key without a default is always stored).
export function writeSetting(project, key, value, defaultValue) {
  const settings = settingsOf(project);
  if (defaultValue !== undefined && value === defaultValue) {
    if (!(key in settings)) return false;
    delete settings[key];
    return true;
  }
  if (settings[key] === value) return false;
  settings[key] = value;
  return true;
}

// The site fonts: Georgia for both removes `fonts`. Nothing changes when the
// two fonts stay the same.
export function writeSiteFonts(project, heading, body) {
  const settings = settingsOf(project);
  const before = readFonts(settings.fonts);
  const after = readFonts({ heading, body });
  if (before.heading === after.heading && before.body === after.body) return false;
  if (after.heading === 'georgia' && after.body === 'georgia') delete settings.fonts;
  else settings.fonts = after;
  return true;
}

export function readSiteFonts(project) {
  return readFonts(asObject(asObject(asObject(project).site).settings).fonts);
}

// The day of `date` in local time, written `YYYY-MM-DD`.
export function dayOf(date) {
  const two = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
}

// Notes `day` (`YYYY-MM-DD`) as the day the project last changed. The
// export's site map gives it as the last change of every page, and the
// editor notes it with every change it makes.
export function noteLastChanged(project, day) {
  const settings = settingsOf(project);
  if (settings.lastChanged !== day) settings.lastChanged = day;
}
