// What an exported page tells search engines and share cards: its title and
// description, the share picture, the contact details found on the site's
// buttons and the business data block. The export writes them; the checks
// before export read them too.
import { pagesOf, sectionsOfPage, forEachElement } from './walkers.js';
import { pickAllowed, isObject, asArray, asObject, asString } from './values.js';
import { siteAddress } from './settings.js';
import { effectiveLinkKind, linkDisplayValue } from './links.js';

export const DESCRIPTION_LIMIT = 160;
export const TEMPLATE_ADDRESS = '123 Your Street, Your Town';
const ADDRESS_LIMIT = 200;

function settingsOf(project) {
  return asObject(asObject(asObject(project).site).settings);
}

// The pages that are exported: the stored pages that are objects, in order.
export function sitePages(project) {
  return pagesOf(project).filter(isObject);
}

// The first `limit` UTF-16 units of a text, one fewer when the cut would split
// a surrogate pair (an emoji, say) and leave half a character.
function cut(text, limit) {
  if (text.length <= limit) return text;
  const code = text.charCodeAt(limit - 1);
  return text.slice(0, code >= 0xd800 && code <= 0xdbff ? limit - 1 : limit);
}

// The home page is the first exported page (found without walking them all:
// an export asks this for every page).
function homePage(project) {
  return pagesOf(project).find(isObject);
}

function isHomePage(project, page) {
  return homePage(project) === page;
}

export function pageTitle(project, page) {
  const site = asString(settingsOf(project).siteName).trim();
  const name = asString(page?.name).trim();
  if (isHomePage(project, page)) return site || name || 'My Site';
  if (name && site) return `${name} | ${site}`;
  return site || name || 'My Site';
}

// A page's own description as written: trimmed and cut to the limit.
export function ownDescription(page) {
  return cut(asString(page?.description).trim(), DESCRIPTION_LIMIT);
}

export function pageDescription(project, page) {
  const site = asString(settingsOf(project).description).trim();
  if (isHomePage(project, page)) return site;
  return ownDescription(page) || site;
}

const SHARE_TYPE = /^data:image\/(png|jpeg|gif|webp)[;,]/i;
const OWN_SHARE_TYPE = /^data:image\/(png|jpeg|gif|webp);/i;

function backgroundPhoto(background) {
  if (!isObject(background) || background.type !== 'image') return '';
  return SHARE_TYPE.test(background.image) ? background.image : '';
}

function imagePhoto(element) {
  if (!isObject(element) || element.type !== 'image' || !isObject(element.props)) return null;
  const src = element.props.src;
  return SHARE_TYPE.test(src) ? { uri: src, alt: asString(element.props.alt).trim(), own: false } : null;
}

function elementPhoto(element) {
  const image = imagePhoto(element);
  if (image) return image;
  if (!isObject(element) || element.type !== 'card' || !isObject(element.props)) return null;
  const background = backgroundPhoto(element.props.background);
  if (background) return { uri: background, alt: '', own: false };
  for (const child of asArray(element.props.children)) {
    const photo = imagePhoto(child);
    if (photo) return photo;
  }
  return null;
}

// The picture that share cards show: `{uri, alt, own}` or null.
export function sharePicture(project) {
  const settings = settingsOf(project);
  const mode = pickAllowed(settings.shareMode, ['auto', 'own', 'none'], 'auto');
  if (mode === 'none') return null;
  if (mode === 'own' && typeof settings.shareImage === 'string' && OWN_SHARE_TYPE.test(settings.shareImage)) {
    return { uri: settings.shareImage, alt: '', own: true };
  }
  const home = homePage(project);
  if (!home) return null;
  for (const section of sectionsOfPage(project, home)) {
    const background = backgroundPhoto(section.background);
    if (background) return { uri: background, alt: '', own: false };
    for (const row of asArray(section.rows)) {
      for (const element of asArray(row?.elements)) {
        const photo = elementPhoto(element);
        if (photo) return photo;
      }
    }
  }
  return null;
}

function buttonsOf(element) {
  const props = element.props;
  if (!isObject(props)) return [];
  return [props, ...asArray(props.more).filter(isObject).slice(0, 2)];
}

function navButton(settings) {
  const nav = settings.nav;
  if (!isObject(nav) || nav.enabled !== true || !isObject(nav.button)) return null;
  const button = nav.button;
  return button.show === true && asString(button.text).trim() ? button : null;
}

// Phone number, where it came from, and street address, as the site's buttons give them.
export function contactDetails(project) {
  const owners = [];
  forEachElement(project, (element) => {
    if (isObject(element) && element.type === 'button') owners.push(...buttonsOf(element));
  });
  const menuButton = navButton(settingsOf(project));
  if (menuButton) owners.push(menuButton);

  let phone = '';
  let whatsapp = '';
  let address = '';
  for (const owner of owners) {
    const link = typeof owner.link === 'string' ? owner.link : '';
    const kind = effectiveLinkKind(owner);
    const value = linkDisplayValue(link, kind).replace(/\s+/g, ' ').trim();
    if (kind === 'phone' && !phone && /[0-9]{3}/.test(value)) phone = value.replace(/[^0-9+]/g, '');
    else if (kind === 'whatsapp' && !whatsapp && /[0-9]/.test(value)) whatsapp = `+${value.replace(/[^0-9]/g, '')}`;
    else if (kind === 'directions' && !address && value && value !== TEMPLATE_ADDRESS)
      address = cut(value, ADDRESS_LIMIT);
  }
  if (phone) return { phone, from: 'phone', address };
  if (whatsapp) return { phone: whatsapp, from: 'whatsapp', address };
  return { phone: '', from: '', address };
}

// The JSON-LD block for search engines (a data-only script element and a line
// break), or '' when there is nothing worth saying. `sharePath` is where the
// export put the share picture: a file path, or the picture itself when it
// stays inline. `contact` is `contactDetails(project)`, worked out once when
// every page of an export is written.
export function businessDataBlock(project, sharePath = '', contact = contactDetails(project)) {
  const settings = settingsOf(project);
  const name = asString(settings.siteName).trim();
  if (!name || (!contact.phone && !contact.address)) return '';
  const address = siteAddress(settings);
  const data = { '@context': 'https://schema.org', '@type': 'LocalBusiness', name };
  const description = asString(settings.description).trim();
  if (description) data.description = description;
  if (address) data.url = `${address}/`;
  if (contact.phone) data.telephone = contact.phone;
  if (contact.address) data.address = { '@type': 'PostalAddress', streetAddress: contact.address };
  if (address && sharePath && !/^data:/i.test(sharePath)) data.image = `${address}/${sharePath}`;
  const json = JSON.stringify(data).replace(/</g, '\\u003c').replace(/>/g, '\\u003e').replace(/&/g, '\\u0026');
  return `<script type="application/ld+json">${json}</script>\n`;
}
