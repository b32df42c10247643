// Writing the menu bar settings (`settings.nav`), the menu's page and section
// ticks and the site's social addresses. Each writer answers whether the
// project changed; a write that changes nothing leaves the project as it was
// (the bar's defaults are filled in only along with a real change).
import { asArray, asObject, asString, isObject, writeKey } from './values.js';
import { sectionName, pageLabel } from './readers.js';
import { allSections, pageById } from './walkers.js';
import { settingsOf } from './settings-edits.js';
import { buildLink } from './links.js';
import { SOCIAL_NETWORKS } from './options.js';

export const MAX_EXTRA_LINKS = 4;
export const NAV_BUTTON_DEFAULTS = { text: 'Call us', linkKind: 'phone', link: '' };

// Runs `change(nav)` on the bar's settings with `enabled` false and `sticky`
// true filled in under the stored keys; they are kept only when `change`
// answers that it changed something.
export function editNav(project, change) {
  const settings = settingsOf(project);
  const nav = { enabled: false, sticky: true, ...asObject(settings.nav) };
  if (!change(nav)) return false;
  settings.nav = nav;
  return true;
}

// Stores `value` under `key` of the bar, or removes the key when the value
// is `defaultValue`.
export function writeNav(project, key, value, defaultValue) {
  return editNav(project, (nav) => writeKey(nav, key, value, defaultValue));
}

// The bar's fill: `own` also takes `fill`, the colour the bar shows now, so
// choosing it changes nothing the visitor sees until a colour is picked.
export function writeNavBackground(project, mode, fill) {
  return editNav(project, (nav) => {
    const changed = writeKey(nav, 'bg', mode, 'white');
    if (mode !== 'own' || !changed) return changed;
    nav.bgColor = fill;
    return true;
  });
}

// A colour of the bar's own: the fill becomes `own` with that colour.
export function writeNavColour(project, colour) {
  return editNav(project, (nav) => {
    const changed = writeKey(nav, 'bg', 'own', 'white');
    return writeKey(nav, 'bgColor', colour) || changed;
  });
}

// The logo, with its look; removing it removes the look too.
export function writeLogo(project, uri) {
  return writeNav(project, 'logo', uri);
}

export function removeLogo(project) {
  const nav = asObject(settingsOf(project).nav);
  if (!('logo' in nav)) return false;
  return editNav(project, (n) => {
    for (const key of ['logo', 'logoMode', 'logoSize']) delete n[key];
    return true;
  });
}

// The call button shown or hidden; a button that was never set gets its
// defaults under the keys it has.
export function showNavButton(project, show) {
  return editNav(project, (nav) => {
    const button = { ...NAV_BUTTON_DEFAULTS, ...asObject(nav.button) };
    if (isObject(nav.button) && nav.button.show === show) return false;
    button.show = show;
    nav.button = button;
    return true;
  });
}

export function writeNavButtonText(project, text) {
  return editNav(project, (nav) => {
    if (!isObject(nav.button)) nav.button = { ...NAV_BUTTON_DEFAULTS };
    return writeKey(nav.button, 'text', text);
  });
}

// --- the bar's own links to other websites ---------------------------------

function extraLinks(nav) {
  return asArray(nav.extraLinks);
}

export function addExtraLink(project) {
  return editNav(project, (nav) => {
    const list = extraLinks(nav);
    if (list.filter(isObject).length >= MAX_EXTRA_LINKS) return false;
    nav.extraLinks = [...list, { text: '', link: '' }];
    return true;
  });
}

export function removeExtraLink(project, index) {
  return editNav(project, (nav) => {
    const list = extraLinks(nav);
    if (!Number.isInteger(index) || !isObject(list[index])) return false;
    const rest = list.filter((_, i) => i !== index);
    if (rest.length) nav.extraLinks = rest;
    else delete nav.extraLinks;
    return true;
  });
}

// One key of own link `index`: `text` as typed, `link` built as a web
// address from what was typed, `newTab` true or removed.
export function writeExtraLink(project, index, key, value) {
  return editNav(project, (nav) => {
    const entry = extraLinks(nav)[index];
    if (!isObject(entry)) return false;
    if (key === 'text') return writeKey(entry, 'text', asString(value));
    if (key === 'link') return writeKey(entry, 'link', buildLink('web', asString(value)));
    if (key === 'newTab') return writeKey(entry, 'newTab', value === true, false);
    return false;
  });
}

// --- the menu's ticks and wording --------------------------------------------

// A page (`kind` 'page') or a section anywhere in the site, shared footer
// included ('section'), by id.
export function menuOwner(project, kind, id) {
  if (kind === 'page') return pageById(project, id);
  return allSections(project).find((s) => isObject(s) && s.id === id) ?? null;
}

// Ticking puts the owner into the menu, worded by its page label or its
// kind's name when it has no wording yet; unticking takes it out.
export function setInMenu(project, kind, id, ticked) {
  const owner = menuOwner(project, kind, id);
  if (!owner || (owner.inNav === true) === ticked) return false;
  if (!ticked) {
    owner.inNav = false;
    return true;
  }
  owner.inNav = true;
  if (!asString(owner.navLabel).trim()) owner.navLabel = kind === 'page' ? pageLabel(owner) : sectionName(owner);
  return true;
}

// The menu's wording of a page or section, as typed.
export function writeMenuLabel(project, kind, id, label) {
  const owner = menuOwner(project, kind, id);
  return owner ? writeKey(owner, 'navLabel', asString(label)) : false;
}

// --- the social addresses ------------------------------------------------------

// What the person typed for one network, as typed; an empty box removes it.
export function writeSocialAddress(project, key, typed) {
  if (!SOCIAL_NETWORKS.includes(key)) return false;
  const settings = settingsOf(project);
  const social = { ...asObject(settings.social) };
  const text = asString(typed);
  if (asString(social[key]) === text && (text !== '' || !(key in social))) return false;
  if (text === '') delete social[key];
  else social[key] = text;
  settings.social = social;
  return true;
}
