// The site's option lists, and the readers of their ids. The options of one
// element kind sit with that kind (kinds/).
import { pickAllowed } from './values.js';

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

export const LINK_UNDERLINES = [
  { id: 'always', name: 'Always' },
  { id: 'hover', name: 'Only on hover' },
  { id: 'hoveroff', name: 'Always, but not on hover' },
  { id: 'never', name: 'Never' },
];

// The colours offered for words, text and links, with their names.
export const WORD_COLOURS = [
  { value: '#2b2924', name: 'Near black' },
  { value: '#6b665c', name: 'Warm grey' },
  { value: '#ffffff', name: 'White' },
  { value: '#8f3b2d', name: 'Brick red' },
  { value: '#b3541e', name: 'Burnt orange' },
  { value: '#8a6a10', name: 'Mustard' },
  { value: '#2b6a4f', name: 'Forest green' },
  { value: '#1f4e79', name: 'Navy blue' },
  { value: '#5b3a7a', name: 'Plum' },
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

export const SECTION_TYPES = ['hero', 'custom', 'footer', 'about', 'services', 'gallery', 'testimonials', 'contact'];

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
