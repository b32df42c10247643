// Reading the site settings with their fallbacks, and the site's public
// address.
import {
  asArray,
  asBoolean,
  asObject,
  asString,
  isObject,
  pickAllowed,
  readColour,
  readHexColour,
  readLogo,
  readPicture,
  readSolidColour,
} from './values.js';
import {
  BUTTON_SHAPES,
  BUTTON_SIZES,
  DEFAULT_ACCENT,
  FONT_PAIRS,
  LANGUAGES,
  LINK_UNDERLINES,
  LOGO_SIZES,
  NAV_BACKGROUNDS,
  NAV_SIZES,
  OUTLINE_WIDTHS,
  SHARE_MODES,
  SOCIAL_NETWORKS,
  readBodyFontId,
  readFontId,
} from './options.js';
import { readLinkOwner } from './links.js';

// Site fonts `{heading, body}`; the older form holds a font-pair id.
export function readFonts(fonts) {
  let heading = 'georgia';
  let body = 'georgia';
  if (typeof fonts === 'string') {
    const pair = FONT_PAIRS.find((p) => p.id === fonts);
    if (pair) ({ heading, body } = pair);
  } else if (isObject(fonts)) {
    heading = readFontId(fonts.heading) || 'georgia';
    body = readBodyFontId(fonts.body) || 'georgia';
  }
  return { heading, body };
}

function readNavButton(button) {
  const b = asObject(button);
  return { show: b.show === true, text: asString(b.text), ...readLinkOwner(b), icon: b.icon !== false };
}

function readExtraLinks(list) {
  return asArray(list)
    .filter(isObject)
    .slice(0, 4)
    .map((x) => ({
      text: asString(x.text),
      link: asString(x.link),
      newTab: x.newTab === true,
    }));
}

function readNavColour(value) {
  return value === 'accent' ? 'accent' : readSolidColour(value);
}

export function readNav(nav) {
  const n = asObject(nav);
  return {
    enabled: asBoolean(n.enabled, false),
    sticky: asBoolean(n.sticky, true),
    bg: pickAllowed(n.bg, NAV_BACKGROUNDS, 'white'),
    bgColor: readSolidColour(n.bgColor),
    nameColor: readNavColour(n.nameColor),
    nameSize: pickAllowed(n.nameSize, NAV_SIZES, 'normal'),
    nameBold: n.nameBold !== false,
    nameFont: readFontId(n.nameFont),
    linkColor: readNavColour(n.linkColor),
    linkSize: pickAllowed(n.linkSize, NAV_SIZES, 'normal'),
    linkUnderline: pickAllowed(
      n.linkUnderline,
      LINK_UNDERLINES.map((o) => o.id),
      'hover',
    ),
    linkFont: readBodyFontId(n.linkFont),
    logo: readLogo(n.logo),
    logoMode: n.logoMode === 'only' ? 'only' : '',
    logoSize: pickAllowed(n.logoSize, LOGO_SIZES, 'medium'),
    button: isObject(n.button) ? readNavButton(n.button) : null,
    extraLinks: readExtraLinks(n.extraLinks),
    sectionTicks: asArray(n.sectionTicks).filter((t) => typeof t === 'string'),
  };
}

export function readSocial(social) {
  const s = asObject(social);
  const out = {};
  for (const key of SOCIAL_NETWORKS) out[key] = asString(s[key]);
  return out;
}

export function readSettings(settings) {
  const s = asObject(settings);
  return {
    siteName: asString(s.siteName),
    description: asString(s.description),
    siteUrl: asString(s.siteUrl),
    lang: pickAllowed(
      s.lang,
      LANGUAGES.map((l) => l.code),
      'en',
    ),
    includeCredit: asBoolean(s.includeCredit, true),
    accent: readHexColour(s.accent, DEFAULT_ACCENT),
    buttonColor: readSolidColour(s.buttonColor),
    linkColor: readSolidColour(s.linkColor),
    linkColorDark: readSolidColour(s.linkColorDark),
    linkUnderline: pickAllowed(
      s.linkUnderline,
      LINK_UNDERLINES.map((o) => o.id),
      'always',
    ),
    fonts: readFonts(s.fonts),
    buttonShape: pickAllowed(
      s.buttonShape,
      BUTTON_SHAPES.map((o) => o.id),
      'rounded',
    ),
    buttonSize: pickAllowed(
      s.buttonSize,
      BUTTON_SIZES.map((o) => o.id),
      'normal',
    ),
    buttonOutline: pickAllowed(
      s.buttonOutline,
      OUTLINE_WIDTHS.map((o) => o.id),
      'medium',
    ),
    buttonFont: readFontId(s.buttonFont),
    nav: readNav(s.nav),
    social: readSocial(s.social),
    socialBottom: asBoolean(s.socialBottom, true),
    socialColor: readColour(s.socialColor),
    shareMode: pickAllowed(s.shareMode, SHARE_MODES, 'auto'),
    shareImage: readPicture(s.shareImage),
    favicon: readPicture(s.favicon),
    lastChanged: readDay(s.lastChanged),
  };
}

// A calendar day written `YYYY-MM-DD` that exists, or ''.
export function readDay(value) {
  if (typeof value !== 'string') return '';
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(value);
  if (!m) return '';
  const day = new Date(Date.UTC(Number(m[1]), Number(m[2]) - 1, Number(m[3])));
  return day.toISOString().slice(0, 10) === value ? value : '';
}

const SITE_ADDRESS = /^(https?):\/\/([\p{L}\p{N}-]+(?:\.[\p{L}\p{N}-]+)+)(:[0-9]{1,5})?(\/[\p{L}\p{N}._~%/-]*)?$/iu;

// The site's public address from what the person typed, without a trailing
// slash, or '' when it is not a usable web address.
export function siteAddress(settings) {
  let address = asString(settings?.siteUrl).trim();
  if (!address) return '';
  if (!/^https?:\/\//i.test(address)) address = `https://${address}`;
  address = address.replace(/\/index\.html?$/i, '').replace(/\/+$/, '');
  const m = SITE_ADDRESS.exec(address);
  if (!m) return '';
  return `${m[1].toLowerCase()}://${m[2].toLowerCase()}${m[3] || ''}${m[4] || ''}`;
}
