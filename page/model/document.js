// The project document: one tree of plain JSON values, the rules for reading
// it, the built-in projects, the factories for new parts, the walkers and the
// shared-footer rules.
//
// Two rules hold for every key. A key whose value equals its default is
// stored absent (writers use `storeOrRemove`). No stored value is trusted:
// every reader takes a stored value only when it is valid and otherwise
// falls back to the default, so any JSON value at all reads without throwing.
//
// Functions that need "the current page" take the project and the editor's
// current page id explicitly: `findElement(project, pageId, id)`.

import { normaliseColour, solidColour, isHexColour, prefersWhiteText, brightnessOf } from '../lib/colour.js';
import { escapeHtml, unescapeHtml } from '../lib/html.js';

// ---------------------------------------------------------------------------
// Option lists

export const FONTS = [
  { id: 'georgia', name: 'Georgia', kind: 'serif' },
  { id: 'fraunces', name: 'Fraunces', kind: 'serif' },
  { id: 'newsreader', name: 'Newsreader', kind: 'serif' },
  { id: 'cormorant', name: 'Cormorant Garamond', kind: 'serif' },
  { id: 'playfair', name: 'Playfair', kind: 'serif' },
  { id: 'gelasio', name: 'Gelasio', kind: 'serif' },
  { id: 'figtree', name: 'Figtree', kind: 'sans' },
  { id: 'inter', name: 'Inter', kind: 'sans' },
  { id: 'mulish', name: 'Mulish', kind: 'sans' },
  { id: 'archivo', name: 'Archivo', kind: 'sans' },
  { id: 'roboto', name: 'Roboto', kind: 'sans' },
  { id: 'opensans', name: 'Open Sans', kind: 'sans' },
  { id: 'montserrat', name: 'Montserrat', kind: 'sans' },
  { id: 'poppins', name: 'Poppins', kind: 'sans' },
  { id: 'oswald', name: 'Oswald', kind: 'headings' },
  { id: 'cinzel', name: 'Cinzel', kind: 'headings' },
];
export const FONT_IDS = FONTS.map((f) => f.id);
// Fonts that may set body text and menu links (kind `headings` may not).
export const BODY_FONT_IDS = FONTS.filter((f) => f.kind !== 'headings').map((f) => f.id);

export const FONT_PAIRS = [
  { id: 'classic', name: 'Classic', heading: 'georgia', body: 'georgia', suits: 'Anything' },
  { id: 'warm', name: 'Warm', heading: 'fraunces', body: 'figtree', suits: 'Cafés, bakeries, restaurants' },
  { id: 'clean', name: 'Clean', heading: 'figtree', body: 'figtree', suits: 'Shops, studios, products' },
  { id: 'soft', name: 'Soft', heading: 'cormorant', body: 'mulish', suits: 'Salons, beauty, wellbeing' },
  { id: 'sturdy', name: 'Sturdy', heading: 'archivo', body: 'inter', suits: 'Trades, local services' },
  {
    id: 'professional',
    name: 'Professional',
    heading: 'newsreader',
    body: 'inter',
    suits: 'Offices, advisers, practices',
  },
];

export const BUTTON_SHAPES = [
  { id: 'square', name: 'Square' },
  { id: 'rounded', name: 'Rounded' },
  { id: 'pill', name: 'Fully rounded' },
];
export const BUTTON_SIZES = [
  { id: 'small', name: 'Small' },
  { id: 'normal', name: 'Normal' },
  { id: 'xlarge', name: 'Large' },
];
export const OUTLINE_WIDTHS = [
  { id: 'thin', name: 'Thin' },
  { id: 'medium', name: 'Medium' },
  { id: 'thick', name: 'Thick' },
];
export const IMAGE_CORNERS = ['square', 'rounded', 'circle'];
export const IMAGE_SHAPES = [
  { id: 'auto', name: 'Automatic' },
  { id: 'original', name: 'Original' },
  { id: 'square', name: 'Square' },
  { id: 'landscape', name: 'Landscape' },
  { id: 'wide', name: 'Wide' },
  { id: 'portrait', name: 'Portrait' },
];
export const LINK_UNDERLINES = [
  { id: 'always', name: 'Always' },
  { id: 'hover', name: 'Only on hover' },
  { id: 'hoveroff', name: 'Always, but not on hover' },
  { id: 'never', name: 'Never' },
];
export const LANGUAGES = [
  { code: 'en', name: 'English' },
  { code: 'hu', name: 'Hungarian (Magyar)' },
  { code: 'de', name: 'German (Deutsch)' },
  { code: 'fr', name: 'French (Français)' },
  { code: 'es', name: 'Spanish (Español)' },
  { code: 'it', name: 'Italian (Italiano)' },
  { code: 'pt', name: 'Portuguese (Português)' },
  { code: 'nl', name: 'Dutch (Nederlands)' },
  { code: 'pl', name: 'Polish (Polski)' },
  { code: 'cs', name: 'Czech (Čeština)' },
  { code: 'sk', name: 'Slovak (Slovenčina)' },
  { code: 'ro', name: 'Romanian (Română)' },
  { code: 'hr', name: 'Croatian (Hrvatski)' },
  { code: 'sl', name: 'Slovenian (Slovenščina)' },
  { code: 'sr', name: 'Serbian (Srpski)' },
  { code: 'sv', name: 'Swedish (Svenska)' },
  { code: 'da', name: 'Danish (Dansk)' },
  { code: 'nb', name: 'Norwegian (Norsk)' },
  { code: 'fi', name: 'Finnish (Suomi)' },
  { code: 'el', name: 'Greek (Ελληνικά)' },
  { code: 'uk', name: 'Ukrainian (Українська)' },
  { code: 'ru', name: 'Russian (Русский)' },
  { code: 'tr', name: 'Turkish (Türkçe)' },
];
export const SOCIAL_NETWORKS = ['facebook', 'instagram', 'tiktok', 'youtube', 'whatsapp', 'x'];
export const NINE_SPOTS = [
  'left top',
  'center top',
  'right top',
  'left center',
  'center center',
  'right center',
  'left bottom',
  'center bottom',
  'right bottom',
];
export const ELEMENT_TYPES = ['text', 'image', 'button', 'spacer', 'social', 'card'];
export const SECTION_TYPES = ['hero', 'custom', 'footer', 'about', 'services', 'gallery', 'testimonials', 'contact'];
export const TEXT_VARIANTS = ['heading', 'subheading', 'body'];
export const BODY_TEXT_SIZES = ['xsmall', 'small', 'normal', 'large', 'xlarge'];
export const HEADING_TEXT_SIZES = ['small', 'normal', 'large', 'xlarge'];
export const TEXT_WIDTHS = ['full', 'medium', 'narrow'];
export const BUTTON_STYLES = ['primary', 'secondary', 'link'];
export const SPACER_HEIGHTS = ['small', 'medium', 'large'];
export const SOCIAL_SIZES = ['small', 'medium', 'large', 'xlarge'];
export const CARD_PADDINGS = ['none', 'xsmall', 'small', 'medium', 'large'];
export const CARD_RADII = ['none', 'soft', 'round'];
export const SECTION_PADDINGS = ['small', 'medium', 'large'];
export const ROW_ALIGNS = ['middle', 'top', 'bottom', 'equal'];
export const BLOCK_PLACES = ['left', 'middle', 'right'];
export const SHARE_MODES = ['auto', 'own', 'none'];
export const NAV_BACKGROUNDS = ['white', 'top', 'accent', 'own'];
export const NAV_SIZES = ['small', 'normal', 'large'];
export const LOGO_SIZES = ['small', 'medium', 'large'];

export const DEFAULT_ACCENT = '#2b6a4f';
export const DEFAULT_OVERLAY_STRENGTH = 45;
export const UNTITLED_PAGE = 'Untitled page';

// The name a section takes from its kind when it has no label of its own.
const KIND_NAMES = new Map([
  ['hero', 'Home'],
  ['about', 'About'],
  ['services', 'Services'],
  ['gallery', 'Gallery'],
  ['testimonials', 'Reviews'],
  ['contact', 'Contact'],
]);

// ---------------------------------------------------------------------------
// Basic readers

export function pickAllowed(value, allowed, fallback) {
  return allowed.includes(value) ? value : fallback;
}

export function isObject(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// A stored object, or a fresh empty one to read from.
export function asObject(value) {
  return isObject(value) ? value : {};
}

export function asArray(value) {
  return Array.isArray(value) ? value : [];
}

export function asString(value, fallback = '') {
  return typeof value === 'string' ? value : fallback;
}

export function asBoolean(value, fallback) {
  return typeof value === 'boolean' ? value : fallback;
}

// A number clamped to [min, max]; anything that is not a finite number reads
// as the fallback.
export function asClampedNumber(value, min, max, fallback) {
  if (typeof value !== 'number' || !Number.isFinite(value)) return fallback;
  return Math.min(max, Math.max(min, value));
}

// A colour key: normalised, alpha kept when partly transparent; '' when unset.
export function readColour(value) {
  return normaliseColour(value);
}

// A colour key used as one solid fill (`#rrggbb`); '' when unset.
export function readColour6(value) {
  return solidColour(value);
}

// A colour key that is only validated (`#` and 3 to 8 hex digits).
export function readHexColour(value, fallback) {
  return isHexColour(value) ? value : fallback;
}

const PICTURE = /^data:image\/(png|jpeg|gif|webp|svg\+xml)[;,]/i;
const LOGO_PICTURE = /^data:image\/(png|jpeg|gif|webp);base64,/i;

// A picture key: a `data:` URI of a supported picture type, else ''.
export function readPicture(value) {
  return typeof value === 'string' && PICTURE.test(value) ? value : '';
}

// The menu-bar logo: base64 PNG, JPEG, GIF or WebP only, else ''.
export function readLogo(value) {
  return typeof value === 'string' && LOGO_PICTURE.test(value) ? value : '';
}

export function readFontId(value) {
  return pickAllowed(value, FONT_IDS, '');
}

export function readBodyFontId(value) {
  return pickAllowed(value, BODY_FONT_IDS, '');
}

export function fontById(id) {
  return FONTS.find((f) => f.id === id) || null;
}

export function readSpot(value, fallback = 'center center') {
  return pickAllowed(value, NINE_SPOTS, fallback);
}

// Sets `owner[key]` to `value`, or removes the key when the value equals the
// default: a stored document carries only what differs from the defaults.
export function storeOrRemove(owner, key, value, defaultValue) {
  if (!isObject(owner)) return;
  if (value === defaultValue || value === undefined) delete owner[key];
  else owner[key] = value;
}

// ---------------------------------------------------------------------------
// Ids, copies, plain text

export function makeId(prefix) {
  let random = '';
  for (let i = 0; i < 5; i++) random += Math.floor(Math.random() * 36).toString(36);
  return `${prefix}-${Date.now().toString(36)}-${random}`;
}

// Sets a key on a copy without letting a key named "__proto__" change the
// copy's prototype (JSON.parse makes such keys own data).
function setOwn(target, key, value) {
  if (key === '__proto__') {
    Object.defineProperty(target, key, { value, writable: true, enumerable: true, configurable: true });
  } else {
    target[key] = value;
  }
}

function copyShell(value) {
  if (Array.isArray(value)) return new Array(value.length);
  if (typeof value === 'object' && value !== null && Object.getPrototypeOf(value) === Object.prototype) return {};
  if (typeof value === 'object' && value !== null && Object.getPrototypeOf(value) === null) return {};
  return null;
}

// A deep copy of arrays and plain objects (own enumerable keys); other values
// are taken as they are. Works without recursion, so nesting of any depth in
// an opened file copies without exhausting the stack.
export function deepCopy(value) {
  const root = copyShell(value);
  if (root === null) return value;
  const stack = [[value, root]];
  while (stack.length) {
    const [from, to] = stack.pop();
    const keys = Array.isArray(from) ? from.keys() : Object.keys(from);
    for (const key of keys) {
      const item = from[key];
      const shell = copyShell(item);
      if (shell === null) {
        setOwn(to, key, item);
      } else {
        setOwn(to, key, shell);
        stack.push([item, shell]);
      }
    }
  }
  return root;
}

// Plain words as stored rich text: escaped, each line break (CR LF or LF) a <br>.
export function plainToRichText(text) {
  return escapeHtml(asString(text)).replace(/\r?\n/g, '<br>');
}

// ---------------------------------------------------------------------------
// Placeholder pictures and the automatic text tone

export function placeholderPicture(words, fill, ink) {
  const svg =
    '<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600" viewBox="0 0 800 600">' +
    `<rect width="100%" height="100%" fill="${escapeHtml(asString(fill))}"/>` +
    '<text x="50%" y="50%" text-anchor="middle" dominant-baseline="middle" ' +
    `font-family="Georgia,serif" font-size="34" fill="${escapeHtml(asString(ink))}">` +
    `${escapeHtml(asString(words))}</text></svg>`;
  return `data:image/svg+xml;utf8,${encodeURIComponent(svg)}`;
}

// `light` or `dark`: the text tone that reads best on a background. Cards
// default to no background, sections to a colour.
export function automaticTextTone(background, forCard = false) {
  if (!isObject(background) || background.type === 'none') return 'dark';
  const bg = readBackground(background, forCard);
  if (bg.type === 'none') return 'dark';
  if (bg.type === 'color' || !bg.image) return prefersWhiteText(bg.value) ? 'light' : 'dark';
  const overlay = bg.overlay.color;
  if (overlay === 'light') return 'dark';
  if (overlay !== 'dark' && brightnessOf(overlay) >= 128) return 'dark';
  return bg.overlay.strength >= 25 ? 'light' : 'dark';
}

// ---------------------------------------------------------------------------
// Reading the parts of a document with their fallbacks. Each reader returns a
// fresh plain object holding every key with its read value.

export function readBackground(background, forCard = false) {
  const bg = asObject(background);
  const overlay = asObject(bg.overlay);
  let overlayColour = 'dark';
  if (overlay.color === 'light' || overlay.color === 'dark') overlayColour = overlay.color;
  else overlayColour = readColour6(overlay.color) || 'dark';
  return {
    type: forCard
      ? pickAllowed(bg.type, ['none', 'color', 'image'], 'none')
      : pickAllowed(bg.type, ['color', 'image'], 'color'),
    value: readHexColour(bg.value, '#ffffff'),
    image: readPicture(bg.image),
    overlay: {
      color: overlayColour,
      strength: asClampedNumber(overlay.strength, 0, 100, DEFAULT_OVERLAY_STRENGTH),
    },
    focal: readSpot(bg.focal),
  };
}

export function readTextTone(value) {
  return value === 'light' ? 'light' : 'dark';
}

export function sectionName(section) {
  const s = asObject(section);
  const label = asString(s.navLabel).trim();
  if (label) return label;
  return (typeof s.sectionType === 'string' && KIND_NAMES.get(s.sectionType)) || '';
}

export function pageLabel(page) {
  return asString(asObject(page).name).trim() || UNTITLED_PAGE;
}

export function readSection(section) {
  const s = asObject(section);
  return {
    id: asString(s.id),
    sectionType: asString(s.sectionType, 'custom'),
    background: readBackground(s.background, false),
    padding: pickAllowed(s.padding, SECTION_PADDINGS, 'medium'),
    rows: asArray(s.rows).filter(isObject),
    textTone: readTextTone(s.textTone),
    toneManual: s.toneManual === true,
    inNav: s.inNav === true,
    navLabel: asString(s.navLabel),
    name: sectionName(s),
  };
}

export function readRow(row) {
  const r = asObject(row);
  return {
    id: asString(r.id),
    elements: asArray(r.elements).filter(isObject),
    align: pickAllowed(r.align, ROW_ALIGNS, 'middle'),
  };
}

export function readColSpan(element) {
  const span = asObject(element).colSpan;
  return Number.isInteger(span) && span >= 3 && span <= 12 ? span : 12;
}

function readLinkOwner(owner) {
  return {
    link: asString(owner.link),
    linkKind: asString(owner.linkKind),
    openInNewTab: owner.openInNewTab === true,
  };
}

// A button's own look: only the keys holding valid ids or colours.
export function readLook(look) {
  const l = asObject(look);
  const out = {};
  const shape = pickAllowed(
    l.shape,
    BUTTON_SHAPES.map((o) => o.id),
    '',
  );
  const color = readColour6(l.color);
  const font = readFontId(l.font);
  const size = pickAllowed(
    l.size,
    BUTTON_SIZES.map((o) => o.id),
    '',
  );
  const outline = pickAllowed(
    l.outline,
    OUTLINE_WIDTHS.map((o) => o.id),
    '',
  );
  if (shape) out.shape = shape;
  if (color) out.color = color;
  if (font) out.font = font;
  if (size) out.size = size;
  if (outline) out.outline = outline;
  return out;
}

function readOneButton(b) {
  return {
    text: asString(b.text),
    ...readLinkOwner(b),
    style: pickAllowed(b.style, BUTTON_STYLES, 'primary'),
    icon: b.icon !== false,
    look: readLook(b.look),
  };
}

// The buttons of a button element: its own, then at most two from `more`.
export function readButtons(props) {
  const p = asObject(props);
  const more = asArray(p.more).filter(isObject).slice(0, 2);
  return [p, ...more].map(readOneButton);
}

function readTextProps(p) {
  const variant = pickAllowed(p.variant, TEXT_VARIANTS, 'body');
  const body = variant === 'body';
  const aligns = body ? ['left', 'center', 'right', 'justify'] : ['left', 'center', 'right'];
  return {
    text: asString(p.text),
    variant,
    align: pickAllowed(p.align, aligns, 'left'),
    textSize: pickAllowed(p.textSize, body ? BODY_TEXT_SIZES : HEADING_TEXT_SIZES, 'normal'),
    textWidth: pickAllowed(p.textWidth, TEXT_WIDTHS, 'full'),
    font: body ? readBodyFontId(p.font) : readFontId(p.font),
    color: readColour(p.color),
  };
}

function readImageProps(p) {
  const corners = pickAllowed(p.corners, IMAGE_CORNERS, 'rounded');
  const circle = corners === 'circle';
  return {
    src: readPicture(p.src),
    alt: asString(p.alt),
    fit: circle ? 'cover' : pickAllowed(p.fit, ['cover', 'contain'], 'cover'),
    shape: circle
      ? 'auto'
      : pickAllowed(
          p.shape,
          IMAGE_SHAPES.map((o) => o.id),
          'auto',
        ),
    corners,
    focal: readSpot(p.focal),
    ...readLinkOwner(p),
  };
}

function readButtonProps(p) {
  return {
    buttons: readButtons(p),
    align: pickAllowed(p.align, ['left', 'center', 'right'], 'left'),
    phoneFull: p.phoneFull === true,
  };
}

function readCardProps(p) {
  return {
    // A card never holds a card: such a child is not drawn.
    children: asArray(p.children).filter((c) => isObject(c) && c.type !== 'card'),
    padding: pickAllowed(p.padding, CARD_PADDINGS, 'medium'),
    radius: pickAllowed(p.radius, CARD_RADII, 'soft'),
    background: readBackground(p.background, true),
    textTone: readTextTone(p.textTone),
    toneManual: p.toneManual === true,
    place: readSpot(p.place, 'left top'),
  };
}

const PROP_READERS = {
  text: readTextProps,
  image: readImageProps,
  button: readButtonProps,
  spacer: (p) => ({ height: pickAllowed(p.height, SPACER_HEIGHTS, 'medium') }),
  social: (p) => ({
    align: pickAllowed(p.align, ['left', 'center', 'right'], 'center'),
    size: pickAllowed(p.size, SOCIAL_SIZES, 'medium'),
    color: readColour(p.color),
  }),
  card: readCardProps,
};

// An element with every key read: `{id, type, colSpan, blockPlace, props}`.
// `type` is '' for a type that renders as nothing. In a card, children always
// span 12 columns and have no block place.
export function readElement(element, inCard = false) {
  const e = asObject(element);
  const type = pickAllowed(e.type, ELEMENT_TYPES, '');
  const p = asObject(e.props);
  const placed = !inCard && type !== 'spacer';
  return {
    id: asString(e.id),
    type,
    colSpan: inCard ? 12 : readColSpan(e),
    blockPlace: placed ? pickAllowed(p.blockPlace, BLOCK_PLACES, 'left') : 'left',
    props: type ? PROP_READERS[type](p) : {},
  };
}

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
  return value === 'accent' ? 'accent' : readColour6(value);
}

export function readNav(nav) {
  const n = asObject(nav);
  return {
    enabled: asBoolean(n.enabled, false),
    sticky: asBoolean(n.sticky, true),
    bg: pickAllowed(n.bg, NAV_BACKGROUNDS, 'white'),
    bgColor: readColour6(n.bgColor),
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
    buttonColor: readColour6(s.buttonColor),
    linkColor: readColour6(s.linkColor),
    linkColorDark: readColour6(s.linkColorDark),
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
  };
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

export function readPage(page) {
  const p = asObject(page);
  return {
    id: asString(p.id),
    name: asString(p.name),
    label: pageLabel(p),
    sections: asArray(p.sections).filter(isObject),
    description: asString(p.description),
    inNav: p.inNav === true,
    navLabel: asString(p.navLabel),
  };
}

// ---------------------------------------------------------------------------
// Walkers. None of them fails on a malformed document: parts that are not
// objects are skipped.

export function pagesOf(project) {
  return asArray(asObject(asObject(project).site).pages);
}

export function sharedFooter(project) {
  const footer = asObject(asObject(project).site).footer;
  return isObject(footer) ? footer : null;
}

// A page's own sections, without the shared footer.
export function ownSections(page) {
  return asArray(asObject(page).sections).filter(isObject);
}

// Every page's sections in page order, then the shared footer.
export function allSections(project) {
  const out = [];
  for (const page of pagesOf(project)) out.push(...ownSections(page));
  const footer = sharedFooter(project);
  if (footer) out.push(footer);
  return out;
}

// A page's own sections, then the shared footer.
export function sectionsOfPage(project, page) {
  const out = ownSections(page);
  const footer = sharedFooter(project);
  if (footer) out.push(footer);
  return out;
}

// The page whose id is `pageId`, else the first page (null when there is none).
export function currentPage(project, pageId) {
  const pages = pagesOf(project).filter(isObject);
  return pages.find((p) => p.id === pageId) || pages[0] || null;
}

// On the current page: `{section, index, shared: false}`; else the shared
// footer `{section, index: -1, shared: true}`; else null.
export function findSection(project, pageId, id) {
  const sections = ownSections(currentPage(project, pageId));
  const index = sections.findIndex((s) => s.id === id);
  if (index >= 0) return { section: sections[index], index, shared: false };
  const footer = sharedFooter(project);
  if (footer && footer.id === id) return { section: footer, index: -1, shared: true };
  return null;
}

// On any page: `{section, index, page, shared: false}`; else the shared footer
// with the current page; else null.
export function findSectionAnywhere(project, pageId, id) {
  for (const page of pagesOf(project)) {
    const sections = ownSections(page);
    const index = sections.findIndex((s) => s.id === id);
    if (index >= 0) return { section: sections[index], index, page, shared: false };
  }
  const footer = sharedFooter(project);
  if (footer && footer.id === id) {
    return { section: footer, index: -1, page: currentPage(project, pageId), shared: true };
  }
  return null;
}

function rowsOf(section) {
  return asArray(asObject(section).rows).filter(isObject);
}

function elementsOf(row) {
  return asArray(asObject(row).elements).filter(isObject);
}

function childrenOf(card) {
  return asArray(asObject(asObject(card).props).children).filter(isObject);
}

// On the current page and the shared footer: `{section, row, index}` or null.
export function findRow(project, pageId, id) {
  for (const section of sectionsOfPage(project, currentPage(project, pageId))) {
    const rows = asArray(section.rows);
    const index = rows.findIndex((r) => isObject(r) && r.id === id);
    if (index >= 0) return { section, row: rows[index], index };
  }
  return null;
}

// On the current page and the shared footer, among row elements and card
// children: `{section, row, rowIndex, list, element, index, card}` (card is
// null for an element directly in a row), or null.
export function findElement(project, pageId, id) {
  for (const section of sectionsOfPage(project, currentPage(project, pageId))) {
    const rows = asArray(section.rows);
    for (let rowIndex = 0; rowIndex < rows.length; rowIndex++) {
      const row = rows[rowIndex];
      if (!isObject(row)) continue;
      const list = asArray(row.elements);
      for (let index = 0; index < list.length; index++) {
        const element = list[index];
        if (!isObject(element)) continue;
        if (element.id === id) return { section, row, rowIndex, list, element, index, card: null };
        if (element.type !== 'card') continue;
        const children = asArray(asObject(element.props).children);
        const childIndex = children.findIndex((c) => isObject(c) && c.id === id);
        if (childIndex >= 0) {
          return {
            section,
            row,
            rowIndex,
            list: children,
            element: children[childIndex],
            index: childIndex,
            card: element,
          };
        }
      }
    }
  }
  return null;
}

// Visits every element of the site (pages in order, then the shared footer),
// row elements and card children: visitor(element, row, section, card, page).
// `page` is null in the shared footer, `card` null outside a card.
export function forEachElement(project, visitor) {
  const visitSection = (section, page) => {
    for (const row of rowsOf(section)) {
      for (const element of elementsOf(row)) {
        visitor(element, row, section, null, page);
        if (element.type === 'card') {
          for (const child of childrenOf(element)) visitor(child, row, section, element, page);
        }
      }
    }
  };
  for (const page of pagesOf(project)) {
    if (!isObject(page)) continue;
    for (const section of ownSections(page)) visitSection(section, page);
  }
  const footer = sharedFooter(project);
  if (footer) visitSection(footer, null);
}

// ---------------------------------------------------------------------------
// Shared footer

function isFooter(section) {
  return isObject(section) && section.sectionType === 'footer';
}

// When the site has two or more pages and no shared footer yet, the home
// page's last section moves to `site.footer` if it is a footer. Tells whether
// it moved.
export function shareFooterIfManyPages(project) {
  const site = asObject(asObject(project).site);
  const pages = pagesOf(project);
  if (pages.length < 2 || sharedFooter(project) || !isObject(pages[0])) return false;
  const sections = pages[0].sections;
  if (!Array.isArray(sections) || !isFooter(sections[sections.length - 1])) return false;
  site.footer = sections.pop();
  return true;
}

// With fewer than two pages, or when it is not an object, `site.footer` is
// removed; a section it held goes back to the end of the home page.
export function unshareFooterIfOnePage(project) {
  const site = asObject(asObject(project).site);
  if (!Object.hasOwn(site, 'footer')) return false;
  const pages = pagesOf(project);
  const footer = site.footer;
  if (pages.length >= 2 && isObject(footer)) return false;
  delete site.footer;
  const home = pages[0];
  if (isObject(footer) && isObject(home)) {
    if (!Array.isArray(home.sections)) home.sections = [];
    home.sections.push(footer);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Copies with fresh ids

// A copy of an element with a new id; a card's children get new ids too.
export function copyElement(element) {
  const copy = deepCopy(element);
  if (!isObject(copy)) return copy;
  copy.id = makeId('el');
  if (copy.type === 'card' && isObject(copy.props)) {
    for (const child of asArray(copy.props.children)) if (isObject(child)) child.id = makeId('el');
  }
  return copy;
}

// A copy of a section with a new id, and new ids for every row, element and
// card child in it.
export function copySection(section) {
  const copy = deepCopy(section);
  if (!isObject(copy)) return copy;
  copy.id = makeId('sec');
  for (const row of asArray(copy.rows)) {
    if (!isObject(row)) continue;
    row.id = makeId('row');
    const elements = asArray(row.elements);
    elements.forEach((element, i) => {
      if (isObject(element)) elements[i] = copyElement(element);
    });
  }
  return copy;
}

// Points `#<id>` links of buttons, images and text at new section ids, for
// the elements of the given sections (card children included).
export function rewriteSectionLinks(sections, newIds) {
  const relink = (owner) => {
    if (!isObject(owner) || typeof owner.link !== 'string') return;
    const t = owner.link.trim();
    if (t.startsWith('#') && newIds.has(t.slice(1))) owner.link = `#${newIds.get(t.slice(1))}`;
  };
  const visit = (element) => {
    const props = element.props;
    if (!isObject(props)) return;
    if (element.type === 'button') {
      relink(props);
      asArray(props.more).forEach(relink);
    } else if (element.type === 'image') {
      relink(props);
    } else if (element.type === 'text' && typeof props.text === 'string') {
      props.text = props.text.replace(/href="#([^"]*)"/g, (whole, id) => {
        const target = newIds.get(unescapeHtml(id));
        return target === undefined ? whole : `href="#${escapeHtml(target)}"`;
      });
    }
  };
  for (const section of sections) {
    for (const row of rowsOf(section)) {
      for (const element of elementsOf(row)) {
        visit(element);
        if (element.type === 'card') childrenOf(element).forEach(visit);
      }
    }
  }
}

// A copy of a whole page: a new id, named after its source, out of the menu,
// its sections copied with fresh ids and out of the menu, and its links to
// sections of the source pointed at the copies.
export function copyPage(page) {
  const source = asObject(page);
  const copy = deepCopy(source);
  copy.id = makeId('pg');
  const sourceName = asString(source.name);
  copy.name = sourceName.trim() ? `${sourceName} copy` : 'Copy';
  delete copy.inNav;
  copy.navLabel = copy.name;
  const newIds = new Map();
  copy.sections = ownSections(source).map((section) => {
    const sectionCopy = copySection(section);
    delete sectionCopy.inNav;
    if (!newIds.has(section.id)) newIds.set(section.id, sectionCopy.id);
    return sectionCopy;
  });
  rewriteSectionLinks(copy.sections, newIds);
  return copy;
}

// ---------------------------------------------------------------------------
// Factories

const NEW_ELEMENT_PROPS = {
  text: () => ({ text: 'Write something here.', variant: 'body', align: 'left' }),
  image: () => ({ src: '', alt: '', fit: 'cover' }),
  button: () => ({ text: 'Click Here', link: '', style: 'primary', openInNewTab: false }),
  spacer: () => ({ height: 'medium' }),
  card: () => ({ children: [], padding: 'medium' }),
  social: () => ({ align: 'center', size: 'medium' }),
};

// A new element for the palette, or null for a type there is none of. New
// text starts centred in a hero section.
export function newElement(type, section) {
  if (!Object.hasOwn(NEW_ELEMENT_PROPS, type)) return null;
  const props = NEW_ELEMENT_PROPS[type]();
  if (type === 'text' && isObject(section) && section.sectionType === 'hero') props.align = 'center';
  return { id: makeId('el'), type, colSpan: 12, props };
}

function textRow(rowId, elementId, text, variant, align) {
  return {
    id: rowId,
    elements: [{ id: elementId, type: 'text', colSpan: 12, props: { text: plainToRichText(text), variant, align } }],
  };
}

// A new section: a hero with a headline and a subheading, or an empty
// ordinary section for any other kind.
export function newSection(kind) {
  const background = { type: 'color', value: '#ffffff' };
  if (kind === 'hero') {
    return {
      id: makeId('sec'),
      sectionType: 'hero',
      background,
      padding: 'large',
      rows: [
        textRow(makeId('row'), makeId('el'), 'Your headline goes here', 'heading', 'center'),
        textRow(makeId('row'), makeId('el'), 'One short line about what you do.', 'subheading', 'center'),
      ],
    };
  }
  return { id: makeId('sec'), sectionType: 'custom', background, padding: 'medium', rows: [] };
}

// The demonstration site that exists before any start-up choice.
export function defaultProject() {
  const image = (id, words, fill, ink, alt) => ({
    id,
    type: 'image',
    colSpan: 6,
    props: { src: placeholderPicture(words, fill, ink), alt, fit: 'cover' },
  });
  return {
    formatVersion: 2,
    edition: 2027,
    site: {
      settings: { includeCredit: true, textScale: 2 },
      pages: [
        {
          id: 'home',
          name: 'Home',
          sections: [
            {
              id: 'sec-hero',
              sectionType: 'hero',
              background: { type: 'color', value: '#fdf6ec' },
              padding: 'large',
              rows: [
                textRow('row-1', 'el-1', 'Café Luna', 'heading', 'center'),
                textRow('row-2', 'el-2', 'Fresh coffee, baked daily.', 'body', 'center'),
                { id: 'row-3', elements: [{ id: 'el-3', type: 'spacer', colSpan: 12, props: { height: 'small' } }] },
                {
                  id: 'row-4',
                  elements: [
                    {
                      id: 'el-4',
                      type: 'button',
                      colSpan: 4,
                      props: { text: 'See Our Menu', link: '#sec-gallery', style: 'primary', openInNewTab: false },
                    },
                  ],
                },
              ],
            },
            {
              id: 'sec-gallery',
              sectionType: 'gallery',
              background: { type: 'color', value: '#ffffff' },
              padding: 'medium',
              rows: [
                {
                  id: 'row-5',
                  elements: [
                    image('el-5', 'Latte Art', '#e7ddcf', '#7a5c3e', 'Latte art'),
                    image('el-6', 'Storefront', '#dce7df', '#3e6a52', 'Storefront'),
                  ],
                },
              ],
            },
          ],
        },
      ],
    },
  };
}

// The blank project offered as Blank Canvas on the start screen.
export function blankProject() {
  return {
    formatVersion: 2,
    edition: 2027,
    site: {
      settings: {
        includeCredit: true,
        accent: '#1d4ed8',
        siteName: '',
        description: '',
        textScale: 2,
        nav: { enabled: false, sticky: true },
        social: {},
        socialBottom: false,
      },
      pages: [
        {
          id: 'home',
          name: 'My Site',
          sections: [
            {
              id: makeId('sec'),
              sectionType: 'hero',
              background: { type: 'color', value: '#ffffff' },
              padding: 'medium',
              rows: [],
            },
          ],
        },
      ],
    },
  };
}

// ---------------------------------------------------------------------------
// Normalisation on open

export const NEWEST_FORMAT_VERSION = 6;
// Containers nested deeper than this cannot be written back out (the JSON
// writer runs out of stack long before the reader does), so they are cut.
export const MAX_NESTING = 100;

// Replaces every array or object nested deeper than `MAX_NESTING` with null.
function cutDeepNesting(root) {
  const stack = [[root, 1]];
  while (stack.length) {
    const [node, depth] = stack.pop();
    const keys = Array.isArray(node) ? node.keys() : Object.keys(node);
    for (const key of keys) {
      const item = node[key];
      if (typeof item !== 'object' || item === null) continue;
      if (depth >= MAX_NESTING) node[key] = null;
      else stack.push([item, depth + 1]);
    }
  }
}

function objectsOnly(list) {
  return asArray(list).filter(isObject);
}

function ensureId(owner, prefix) {
  if (typeof owner.id !== 'string' || owner.id === '') owner.id = makeId(prefix);
}

function repairElement(element) {
  ensureId(element, 'el');
  if (!isObject(element.props)) element.props = {};
  if (element.type === 'card') {
    element.props.children = objectsOnly(element.props.children);
    for (const child of element.props.children) {
      ensureId(child, 'el');
      if (!isObject(child.props)) child.props = {};
    }
  }
}

function repairSection(section) {
  ensureId(section, 'sec');
  section.rows = objectsOnly(section.rows);
  for (const row of section.rows) {
    ensureId(row, 'row');
    row.elements = objectsOnly(row.elements);
    row.elements.forEach(repairElement);
  }
}

// Makes the tree walkable by the editor and renderer: every list a list of
// objects, every page, section, row and element with a string id, every
// element with a props object, and at least one page. Values inside the
// parts stay as stored and are read with their fallbacks.
function repairStructure(project) {
  const site = project.site;
  site.pages = objectsOnly(site.pages);
  if (site.pages.length === 0) site.pages.push({ id: 'home', name: 'Home', sections: [] });
  for (const page of site.pages) {
    ensureId(page, 'pg');
    page.sections = objectsOnly(page.sections);
    page.sections.forEach(repairSection);
  }
  if (isObject(site.footer)) repairSection(site.footer);
}

// Older files stored words as plain text in the texts that sit directly in
// the rows of the pages' sections.
function convertPlainTexts(project) {
  for (const page of pagesOf(project)) {
    for (const section of ownSections(page)) {
      for (const row of rowsOf(section)) {
        for (const element of elementsOf(row)) {
          if (element.type === 'text' && isObject(element.props) && typeof element.props.text === 'string') {
            element.props.text = plainToRichText(element.props.text);
          }
        }
      }
    }
  }
}

const BODY_SIZE_STEP = new Map([
  ['small', 'xsmall'],
  ['large', 'normal'],
  ['xlarge', 'large'],
]);

// Body text sizes moved one step down when the sizes were rescaled.
function migrateTextScale(settings, project) {
  if (settings.textScale === 2) return;
  forEachElement(project, (element) => {
    if (element.type !== 'text' || !isObject(element.props)) return;
    const props = element.props;
    if (pickAllowed(props.variant, TEXT_VARIANTS, 'body') !== 'body') return;
    const size = BODY_SIZE_STEP.get(props.textSize) || 'small';
    storeOrRemove(props, 'textSize', size, 'normal');
  });
  settings.textScale = 2;
}

// Checks and repairs a parsed project document before it becomes the current
// project. Works in place on `value` once it is known to be a project and
// returns `{project, problem}`: problem '' on success, 'not-a-project' for
// anything without a numeric `formatVersion` and a `site` object, 'too-new'
// for a format above the newest this program reads.
export function normaliseOnOpen(value) {
  if (
    !isObject(value) ||
    typeof value.formatVersion !== 'number' ||
    !Number.isFinite(value.formatVersion) ||
    !isObject(value.site)
  ) {
    return { project: null, problem: 'not-a-project' };
  }
  if (value.formatVersion > NEWEST_FORMAT_VERSION) return { project: null, problem: 'too-new' };
  cutDeepNesting(value);
  repairStructure(value);
  if (value.formatVersion < 2) {
    convertPlainTexts(value);
    value.formatVersion = 2;
  }
  const site = value.site;
  const stored = isObject(site.settings) ? site.settings : {};
  migrateTextScale(stored, value);
  const settings = { includeCredit: true, accent: DEFAULT_ACCENT, siteName: '', description: '', ...stored };
  settings.nav = { enabled: false, sticky: true, ...asObject(stored.nav) };
  if (!isObject(stored.social)) settings.social = {};
  site.settings = settings;
  unshareFooterIfOnePage(value);
  return { project: value, problem: '' };
}

// Parses project file text and normalises it: problem 'not-json' for text
// that is not JSON, else as `normaliseOnOpen`.
export function openProjectText(text) {
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    return { project: null, problem: 'not-json' };
  }
  return normaliseOnOpen(value);
}
