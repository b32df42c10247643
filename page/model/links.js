// Link values: every clickable thing stores its target as one string. This
// module recognises the kind of a link, builds it from what the person typed,
// shows it back, describes it, turns it into a safe href for the page being
// drawn, and names the page files that `page:` links lead to.

import { asObject, asString, isObject } from './values.js';
import { pageLabel, sectionName } from './readers.js';
import { findSectionAnywhere, ownSections, pagesOf, sharedFooter } from './walkers.js';

// The link of anything clickable, read with its fallbacks.
export function readLinkOwner(owner) {
  return {
    link: asString(owner.link),
    linkKind: asString(owner.linkKind),
    openInNewTab: owner.openInNewTab === true,
  };
}

export const LINK_KINDS = ['web', 'section', 'phone', 'whatsapp', 'email', 'directions'];

// The WhatsApp click-to-chat service and the public map service.
export const CHAT_HOST = 'wa.me';
export const MAP_HOST = 'www.google.com';
export const CHAT_PREFIX = `https://${CHAT_HOST}/`;
export const DIRECTIONS_PREFIX = `https://${MAP_HOST}/maps/dir/?api=1&destination=`;

const DIRECTIONS_MAX = 200;

function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

const CHAT_LINK = new RegExp(`^https://${escapeRegExp(CHAT_HOST)}/(\\d+)/?$`, 'i');
const DIRECTIONS_LINK = new RegExp(
  `^https://${escapeRegExp(MAP_HOST)}/maps/(?:dir/\\?api=1&destination=([^&#\\s]+)|search/([^/?#\\s]+)/?)$`,
  'i',
);
const SAFE_START = /^(https?:\/\/|mailto:|tel:|#|\/|\.\/)/i;
const PAGE_FILE = /^[a-z0-9][a-z0-9-]*\.html(#[A-Za-z0-9_-]+)?$/;
const PAGE_LINK = /^page:[A-Za-z0-9_-]+$/;

function trimmed(link) {
  return asString(link).trim();
}

function startsWithAnyCase(text, prefix) {
  return text.slice(0, prefix.length).toLowerCase() === prefix;
}

// The number of a chat link, or null when the link is not one.
function chatNumber(link) {
  const m = CHAT_LINK.exec(trimmed(link));
  return m ? m[1] : null;
}

// The place of a directions link as stored (encoded), or null.
function directionsPlace(link) {
  const m = DIRECTIONS_LINK.exec(trimmed(link));
  return m ? m[1] || m[2] : null;
}

export function isChatLink(link) {
  return chatNumber(link) !== null;
}

export function isDirectionsLink(link) {
  return directionsPlace(link) !== null;
}

export function linkKindOf(link) {
  const t = trimmed(link);
  if (startsWithAnyCase(t, 'tel:')) return 'phone';
  if (startsWithAnyCase(t, 'mailto:')) return 'email';
  if (t.startsWith('#') || startsWithAnyCase(t, 'page:')) return 'section';
  if (isChatLink(t)) return 'whatsapp';
  if (isDirectionsLink(t)) return 'directions';
  return 'web';
}

export function effectiveLinkKind(owner) {
  const o = asObject(owner);
  return LINK_KINDS.includes(o.linkKind) ? o.linkKind : linkKindOf(o.link);
}

export function hasLink(owner) {
  const o = asObject(owner);
  return LINK_KINDS.includes(o.linkKind) || trimmed(o.link) !== '';
}

// The text shown in the editor's input for a link of a kind.
export function linkDisplayValue(link, kind) {
  const t = trimmed(link);
  if (kind === 'whatsapp' && isChatLink(t)) return `+${t.replace(/\D/g, '')}`;
  if (kind === 'directions') {
    const place = directionsPlace(t);
    if (place !== null) {
      const spaced = place.replace(/\+/g, ' ');
      try {
        return decodeURIComponent(spaced);
      } catch {
        return spaced;
      }
    }
  }
  return t.replace(/^tel:/i, '').replace(/^mailto:/i, '');
}

// A phone number as international digits; a Hungarian number may be typed
// with 00 or 06 in front of the country or area code.
export function internationalDigits(typed) {
  const text = asString(typed);
  const digits = text.replace(/\D/g, '');
  if (!digits) return '';
  if (text.trim().startsWith('+')) return digits;
  if (digits.startsWith('00')) return digits.slice(2);
  if (digits.startsWith('06')) return `36${digits.slice(2)}`;
  return digits;
}

// Digits for display: Budapest and other Hungarian numbers grouped, any
// other number as a plus sign and its digits.
export function groupHungarianNumber(digits) {
  const d = asString(digits);
  let m = /^36(1)(\d{3})(\d{4})$/.exec(d);
  if (m) return `+36 ${m[1]} ${m[2]} ${m[3]}`;
  m = /^36(\d{2})(\d{3})(\d{4})$/.exec(d);
  if (m) return `+36 ${m[1]} ${m[2]} ${m[3]}`;
  return `+${d}`;
}

// Replaces unpaired surrogates, which no address can carry, with U+FFFD.
function wellFormed(text) {
  return text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD');
}

// The stored link for what the person typed as a link of a kind.
export function buildLink(kind, typed) {
  const t = trimmed(typed);
  if (!t) return '';
  switch (kind) {
    case 'phone':
      return `tel:${t.replace(/[^\d+]/g, '')}`;
    case 'whatsapp': {
      const digits = internationalDigits(t);
      return digits ? CHAT_PREFIX + digits : '';
    }
    case 'directions': {
      // Cut by characters, not UTF-16 units, so no letter is split in half.
      const place = Array.from(wellFormed(t.replace(/\s+/g, ' ')))
        .slice(0, DIRECTIONS_MAX)
        .join('');
      return DIRECTIONS_PREFIX + encodeURIComponent(place);
    }
    case 'email':
      return `mailto:${t}`;
    case 'section':
      return t.startsWith('#') || startsWithAnyCase(t, 'page:') ? t : `#${t}`;
    default:
      return typedAddress(t, []);
  }
}

// The value stored for a link typed into rich text: web addresses get
// `https://` in front unless they already start with a known form.
export function textLinkFromTyped(typed) {
  return typedAddress(typed, ['mailto', 'tel']);
}

const SCHEME = /^([a-z][a-z0-9+.-]*):/i;

// Backslashes before any `?` or `#` as slashes, as browsers read the
// addresses of web pages.
function straightened(text) {
  const end = text.search(/[?#]/);
  const head = end < 0 ? text : text.slice(0, end);
  return head.replace(/\\/g, '/') + (end < 0 ? '' : text.slice(end));
}

// A typed address as it is stored: read as a browser reads the address of a
// link on a web page, so that what looks like a path of this site is one.
// Tabs and line breaks are dropped and backslashes count as slashes; one
// leading slash is a path of this site, two or more lead to another host and
// so become an `https://` address; an http or https address gets exactly two
// slashes after its scheme. A `#` place, an address of one of `schemes` and a
// plain path are kept as typed; anything else gets `https://` in front.
function typedAddress(typed, schemes) {
  const t = trimmed(typed)
    .replace(/[\t\n\r]/g, '')
    .replace(/^[\0-\x20]+|[\0-\x20]+$/g, '');
  if (!t || t.startsWith('#')) return t;
  const scheme = SCHEME.exec(t)?.[1];
  if (scheme && schemes.includes(scheme.toLowerCase())) return t;
  const address = straightened(t);
  if (scheme && /^https?$/i.test(scheme)) {
    return `${scheme}://${address.slice(scheme.length + 1).replace(/^\/+/, '')}`;
  }
  if (/^\/(?!\/)/.test(address)) return address;
  return `https://${address.replace(/^\/+/, '')}`;
}

// The trimmed link when it is safe in an href, else ''.
export function safeHref(link) {
  const t = trimmed(link);
  return SAFE_START.test(t) || PAGE_FILE.test(t) ? t : '';
}

// As `safeHref`, and `page:<id>` links pass too.
export function safeHrefOrPage(link) {
  const t = trimmed(link);
  return PAGE_LINK.test(t) ? t : safeHref(t);
}

// ---------------------------------------------------------------------------
// Page files and resolving links for the page being drawn

// The file stem for a page name: accents removed, lower case, runs of other
// characters as one hyphen, at most 60 characters, `page` when nothing is left.
export function pageSlug(name) {
  const stem = asString(name)
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .replace(/ß/g, 'ss')
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '')
    .slice(0, 60)
    .replace(/-+$/, '');
  return stem || 'page';
}

// The file of every page, worked out once for a whole render or export:
// `byIndex` the file of each page in page order, `byId` each page id's file
// (the first page with that id), and `sectionPages` each section's id to
// its page id (null for the shared footer, which is on every page). The first page is
// `index.html`, the others the slug of their name, numbered from -2 when the
// stem is taken. A damaged project can hold two pages with one id: the later
// one gets a numbered file of its own after all others rather than
// overwriting the first.
export function siteLinks(project) {
  const pages = pagesOf(project);
  const byId = new Map();
  const byIndex = [];
  const taken = new Set(['index']);
  // The next number to try for each stem, so that thousands of pages sharing
  // a stem are named in linear time.
  const nextNumber = new Map();
  const freeFile = (name) => {
    const base = pageSlug(name);
    let stem = base;
    let n = nextNumber.get(base) ?? 2;
    while (taken.has(stem)) stem = `${base}-${n++}`;
    nextNumber.set(base, n);
    taken.add(stem);
    return `${stem}.html`;
  };
  const later = [];
  let first = true;
  pages.forEach((page, i) => {
    if (!isObject(page)) return;
    if (byId.has(page.id)) {
      later.push(i);
      return;
    }
    byIndex[i] = first ? 'index.html' : freeFile(page.name);
    byId.set(page.id, byIndex[i]);
    first = false;
  });
  for (const i of later) byIndex[i] = freeFile(pages[i].name);
  const sectionPages = new Map();
  for (const p of pages) {
    if (!isObject(p)) continue;
    for (const section of ownSections(p)) {
      if (!sectionPages.has(section.id)) sectionPages.set(section.id, p.id);
    }
  }
  const footer = sharedFooter(project);
  if (footer && !sectionPages.has(footer.id)) sectionPages.set(footer.id, null);
  return { byId, byIndex, sectionPages };
}

// Map from page id to file name (see `siteLinks`).
export function pageFileNames(project) {
  return siteLinks(project).byId;
}

// What `resolveLink` needs to know about the page being drawn: the page, the
// page file names, the map from page sections to their pages, and the site's
// files by page order. `site` is `siteLinks(project)`, worked out once when
// many pages are drawn.
export function pageContext(project, page, site = siteLinks(project)) {
  return {
    page: isObject(page) ? page : null,
    fileNames: site.byId,
    sectionPages: site.sectionPages,
    filesInOrder: site.byIndex,
  };
}

// A `page:` or `#` link turned into the safe href that works on the page
// being drawn; '' when it leads nowhere or is not safe. A link to a deleted
// page or section leads nowhere, as the checks before export say; `#top` is
// the top of any page, by the browsers' own rule.
export function resolveLink(link, context) {
  const t = trimmed(link);
  const ctx = asObject(context);
  const fileNames = ctx.fileNames instanceof Map ? ctx.fileNames : new Map();
  const sectionPages = ctx.sectionPages instanceof Map ? ctx.sectionPages : null;
  const here = asObject(ctx.page).id;
  let href = t;
  if (startsWithAnyCase(t, 'page:')) {
    href = fileNames.get(t.slice(5)) || '';
  } else if (t.length > 1 && t.startsWith('#') && sectionPages) {
    const id = t.slice(1);
    const pageId = sectionPages.get(id);
    if (!sectionPages.has(id)) href = id.toLowerCase() === 'top' ? t : '';
    else if (pageId !== null && pageId !== here && fileNames.has(pageId)) href = fileNames.get(pageId) + t;
  }
  return safeHref(href);
}

// Whether a button, image or menu button opens in a new tab: only web
// addresses do, when asked or when they lead to a chat or to directions.
export function opensInNewTab(href, asked, kind) {
  return /^https?:/i.test(trimmed(href)) && (asked === true || kind === 'whatsapp' || kind === 'directions');
}

// Changes the kind of a link owner the way the link editor does: the words
// carry over between kinds that share them, a section or directions kind
// starts empty, and only web links keep the new-tab choice.
export function changeLinkKind(owner, kind) {
  if (!isObject(owner)) return;
  const oldKind = effectiveLinkKind(owner);
  const fresh = [oldKind, kind].some((k) => k === 'section' || k === 'directions');
  owner.link = fresh ? '' : buildLink(kind, linkDisplayValue(owner.link, oldKind));
  owner.linkKind = kind;
  if (kind !== 'web') owner.openInNewTab = false;
}

// ---------------------------------------------------------------------------
// Describing links

function describeInternal(t, project, pageId) {
  const pages = pagesOf(project).filter(isObject);
  if (startsWithAnyCase(t, 'page:')) {
    const page = pages.find((p) => p.id === t.slice(5));
    return page ? `The top of the page ${pageLabel(page)}` : 'A page that has been deleted';
  }
  const found = findSectionAnywhere(project, pageId, t.slice(1));
  if (!found) return 'A section that has been deleted';
  if (found.shared || found.section === sharedFooter(project) || found.section.sectionType === 'footer') {
    return 'The footer';
  }
  const name = sectionName(found.section);
  const what = name ? `The ${name} section` : 'A section';
  const current = pages.find((p) => p.id === pageId) || pages[0];
  if (pages.length >= 2 && found.page !== current) return `${what} on the page ${pageLabel(found.page)}`;
  return name ? what : `${what} on this page`;
}

// A sentence saying where a link goes, for the link views of the editor.
export function describeLink(link, project, pageId) {
  const t = trimmed(link);
  if (startsWithAnyCase(t, 'mailto:')) return `An email to ${t.slice(7)}`;
  if (startsWithAnyCase(t, 'tel:')) return `A phone call to ${t.slice(4)}`;
  if (t.startsWith('#') || startsWithAnyCase(t, 'page:')) return describeInternal(t, project, pageId);
  const number = chatNumber(t);
  if (number !== null) return `A WhatsApp chat with ${groupHungarianNumber(number)}`;
  if (isDirectionsLink(t)) return `Directions to ${linkDisplayValue(t, 'directions')}`;
  return `The web page ${t.replace(/^https?:\/\//i, '').replace(/\/$/, '')}`;
}

// The hint under the link input for a WhatsApp or directions link, or null
// for other kinds: `{text, warning, checkText, checkHref}`; the last two name
// a link to try the stored directions.
export function linkHint(kind, link) {
  const t = trimmed(link);
  if (kind === 'whatsapp') {
    const number = chatNumber(t);
    if (number === null) {
      return hint(
        'Type your number with its country code, such as +36 20 123 4567. A Hungarian number starting 06 works too.',
      );
    }
    if (number.startsWith('0')) {
      return { ...hint('WhatsApp needs the country code at the front, such as +36 for Hungary.'), warning: true };
    }
    return hint(`Opens a WhatsApp chat with ${groupHungarianNumber(number).replace(/ /g, '\u00a0')}.`);
  }
  if (kind === 'directions') {
    if (isDirectionsLink(t)) {
      return {
        ...hint("Opens the visitor's maps app with the way to this address. "),
        checkText: 'Check it on Google Maps',
        checkHref: t,
      };
    }
    return hint(
      "Write the address as you would on an envelope, with the town. The button opens the visitor's maps app with the way there.",
    );
  }
  return null;
}

function hint(text) {
  return { text, warning: false, checkText: '', checkHref: '' };
}
