// The menu bar's generated rules: fonts, the name's size and style, and the
// links' size, colour and underline. Empty while the bar is off.

import { asObject } from '../model/values.js';
import { readSettings } from '../model/settings.js';
import { catalogueFont, fontStack, siteFonts } from './font-catalogue.js';

const USUAL_NAME_SIZE = 1.3;
const NAME_SIZES = { small: [1.1, 1], large: [1.6, 1.3] };
const LINK_SIZES = { small: ['.95rem', '.9rem'], large: ['1.2rem', '1.1rem'] };
const N = '.qm-nav-links a';

function rem(value) {
  return `${Math.round(value * 100) / 100}rem`;
}

function sizeRules(selector, wide, phone) {
  return `${selector}{font-size:${wide};}\n@media (max-width:600px){\n${selector}{font-size:${phone};}\n}\n`;
}

// The colour of the name or the links as written in a rule: '' when automatic.
function navColour(value, settings) {
  if (value === 'accent') return settings.accent;
  return value;
}

function menuSettings(project) {
  const raw = asObject(asObject(asObject(project).site).settings);
  const settings = readSettings(raw);
  return { settings, nav: settings.nav, fonts: siteFonts(raw) };
}

export function menuFontRules(project) {
  const { nav, fonts } = menuSettings(project);
  if (!nav.enabled) return '';
  let out = '';
  if (nav.nameFont && nav.nameFont !== fonts.heading) out += `.qm-nav-name{font-family:${fontStack(nav.nameFont)};}\n`;
  if (nav.linkFont && nav.linkFont !== fonts.body)
    out += `.qm-nav-links,.qm-menu-btn{font-family:${fontStack(nav.linkFont)};}\n`;
  return out;
}

// The menu-bar name size of the name's font in rem, 0 when it has none.
function nameFontSize(nav, fonts) {
  const font = catalogueFont(nav.nameFont || fonts.heading);
  return font ? font.navNameSize : 0;
}

export function menuNameSizeRule(project) {
  const { nav, fonts } = menuSettings(project);
  if (!nav.enabled) return '';
  const size = nameFontSize(nav, fonts);
  return size ? `.qm-nav-name{font-size:${rem(size)};}\n` : '';
}

export function menuNameStyleRules(project) {
  const { settings, nav, fonts } = menuSettings(project);
  if (!nav.enabled) return '';
  let out = '';
  const sizes = NAME_SIZES[nav.nameSize];
  if (sizes) {
    const factor = (nameFontSize(nav, fonts) || USUAL_NAME_SIZE) / USUAL_NAME_SIZE;
    out += sizeRules('.qm-nav-name', rem(sizes[0] * factor), rem(sizes[1] * factor));
  }
  const colour = navColour(nav.nameColor, settings);
  if (colour) out += `.qm-nav-name,.qm-nav-name span{color:${colour};}\n`;
  if (!nav.nameBold) out += '.qm-nav-name{font-weight:400;}\n';
  return out;
}

export function menuLinkStyleRules(project) {
  const { settings, nav } = menuSettings(project);
  if (!nav.enabled) return '';
  let out = '';
  const sizes = LINK_SIZES[nav.linkSize];
  if (sizes) out += sizeRules(N, sizes[0], sizes[1]);
  const colour = navColour(nav.linkColor, settings);
  if (colour) out += `${N},.qm-nav.has-menu-btn .qm-menu-btn{color:${colour};}\n`;
  const mode = nav.linkUnderline;
  if (mode === 'always' || mode === 'hoveroff')
    out += `${N}{text-decoration-line:underline;text-underline-offset:.3em;}\n`;
  if (mode === 'hoveroff') out += `${N}:hover{text-decoration-line:none;}\n`;
  if (mode === 'never') out += `${N}:hover,${N}[aria-current="page"]{text-decoration-line:none;}\n`;
  if (mode !== 'hover') out += `${N}[aria-current="page"]{font-weight:700;}\n`;
  return out;
}

// The four generators in their order.
export function menuBarRules(project) {
  return menuFontRules(project) + menuNameSizeRule(project) + menuNameStyleRules(project) + menuLinkStyleRules(project);
}
