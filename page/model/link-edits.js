// Writes to a link owner (an image's props, one button of a group, the menu
// bar's button) as the link block makes them. Each answers whether the owner
// changed.
import { isObject, writeKey } from './values.js';
import { changeLinkKind } from './links.js';

const LINK_KEYS = ['link', 'linkKind', 'openInNewTab'];

// A new kind from the "Link to" list: 'none' (images) removes the link,
// any other kind converts it (see `changeLinkKind`).
export function chooseLinkKind(owner, kind) {
  if (!isObject(owner)) return false;
  const before = JSON.stringify(LINK_KEYS.map((key) => owner[key]));
  if (kind === 'none') {
    for (const key of LINK_KEYS) delete owner[key];
  } else {
    changeLinkKind(owner, kind);
  }
  return JSON.stringify(LINK_KEYS.map((key) => owner[key])) !== before;
}

export function setLinkValue(owner, link) {
  if (!isObject(owner) || owner.link === link) return false;
  owner.link = link;
  return true;
}

// A page chosen in the page picker: the top of that page.
export function linkToPage(owner, pageId) {
  if (!isObject(owner) || !pageId) return false;
  const changed = owner.link !== `page:${pageId}` || owner.linkKind !== 'section';
  owner.link = `page:${pageId}`;
  owner.linkKind = 'section';
  return changed;
}

export function setOpenInNewTab(owner, on) {
  return isObject(owner) ? writeKey(owner, 'openInNewTab', on === true, false) : false;
}

// The icon before a button's words shows unless `icon` is false.
export function setLinkIcon(owner, on) {
  return isObject(owner) ? writeKey(owner, 'icon', on !== false, true) : false;
}
