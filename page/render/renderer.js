// The site renderer: one page of the project as the website's markup. Pure
// string building over the document, which it never changes. Canvas mode
// adds the editor's marks (canvas-marks.js); clean mode, for the preview, the
// export and the readability check, gives sections their ids as anchors and
// resolves links between pages.

import { asObject, isObject, readPicture } from '../model/values.js';
import { ownSections, sharedFooter } from '../model/walkers.js';
import { readBackground, readRow, readSection } from '../model/readers.js';
import { readElement } from '../model/elements.js';
import { readSettings } from '../model/settings.js';
import { escapeHtml } from '../lib/html.js';
import { colourChannels, inkFor, isHexColour } from '../lib/colour.js';
import { buttonColour, buttonFill, buttonLookStyle } from './buttons.js';
import { textFonts } from './font-catalogue.js';
import { isCropped } from './image-rules.js';
import { NEW_TAB, buttonTarget, linkTarget, renderMenuBar } from './menubar.js';
import { isSelected, renderContext, samePicture, withRenderContext } from './render-context.js';
import {
  bottomSocialMark,
  cardZone,
  cardZonesShown,
  elementMarks,
  emptyCardZone,
  emptySectionBox,
  menuZone,
  pickedButtonIndex,
  resizeHandle,
  resizePushPlacement,
  resizeSpan,
  rowMarks,
  rowSideDrops,
  rowZone,
  rowZonesShown,
  sectionMarks,
  sectionZone,
  sectionZonesShown,
  unsetLinkMark,
} from './canvas-marks.js';
import { contactIcon, renderSocialIcons } from './social.js';
import { textMarkup } from './text-content.js';

export { withRenderContext } from './render-context.js';

// ---------------------------------------------------------------------------
// Inline styles

// The shortest decimal of a number, without binary noise (0.45, 0.05, 1).
function decimal(value) {
  return String(Number(value.toPrecision(12)));
}

// A picture address inside url('…'): the characters that could end the CSS
// string or the HTML attribute are percent-encoded, which leaves the
// picture the same.
function cssUrl(address) {
  return address.replace(/['"\\<>&\s]/g, (c) => `%${c.charCodeAt(0).toString(16).padStart(2, '0').toUpperCase()}`);
}

export function gridPlacement(span, place) {
  if (place === 'right') return `grid-column:span ${span} / -1;`;
  if (place === 'middle' && span < 12) {
    return `grid-column:1 / -1; justify-self:center; width:calc(${span} * (100% - 16.5rem) / 12 + ${decimal(1.5 * (span - 1))}rem);`;
  }
  return `grid-column:span ${span};`;
}

// `picturePath` resolves a photo's address (see withRenderContext).
export function backgroundStyle(background, fallbackColour, picturePath = samePicture) {
  const fallback = isHexColour(fallbackColour) ? fallbackColour : '#ffffff';
  if (!isObject(background)) return `background-color:${fallback};`;
  const colour = isHexColour(background.value) ? background.value : fallback;
  const picture = readPicture(background.image);
  if (background.type === 'image' && picture) {
    const { overlay, focal } = readBackground(background, true);
    let layers = '';
    if (overlay.strength > 0) {
      let rgb = '0,0,0';
      if (overlay.color === 'light') rgb = '255,255,255';
      else if (overlay.color !== 'dark') rgb = colourChannels(overlay.color).join(',');
      const tint = `rgba(${rgb},${decimal(overlay.strength / 100)})`;
      layers = `linear-gradient(${tint},${tint}),`;
    }
    return `background-image:${layers}url('${cssUrl(picturePath(picture))}');background-size:cover;background-position:${focal};`;
  }
  if (background.type === 'none') return '';
  return `background-color:${colour};`;
}

// The `style` of the site container: the accent, the button colour and
// the ink on buttons.
export function siteVariables(settings) {
  const s = readSettings(settings);
  let out = `--qm-accent:${s.accent}`;
  const own = buttonColour(settings);
  if (own) out += `;--qm-button:${own}`;
  const ink = inkFor(buttonFill(settings));
  if (ink !== '#ffffff') out += `;--qm-btn-ink:${ink}`;
  return out;
}

// Declarations for a `style` attribute: the last `;` dropped, '' for none.
function styleAttribute(declarations) {
  const text = declarations.endsWith(';') ? declarations.slice(0, -1) : declarations;
  return text ? ` style="${escapeHtml(text)}"` : '';
}

// ---------------------------------------------------------------------------
// Page

function bottomSocial(canvasMode) {
  const { settings } = renderContext();
  if (!settings.socialBottom) return '';
  return renderSocialIcons(settings.social, settings.socialColor, canvasMode ? bottomSocialMark() : '');
}

// The page's top-level parts in order, each the markup of one box or '':
// the menu bar, the sections (with their drop zones while a section is
// dragged), the shared footer and the bar of social icons.
function assemblePage(page, canvasMode) {
  const { project } = renderContext();
  const sections = ownSections(page);
  const footer = sharedFooter(project);
  const parts = [renderMenuBar(page, canvasMode) || menuZone()];
  if (sectionZonesShown()) {
    sections.forEach((section, i) => parts.push(sectionZone(i), renderSection(section, canvasMode)));
    parts.push(sectionZone(sections.length));
  } else {
    for (const section of sections) parts.push(renderSection(section, canvasMode));
  }
  parts.push(footer ? renderSection(footer, canvasMode) : '');
  let socialBar = '';
  if (!footer && !sections.some((s) => s.sectionType === 'footer')) {
    const icons = bottomSocial(canvasMode);
    if (icons) socialBar = `<div class="qm-social-bar">${icons}</div>`;
  }
  parts.push(socialBar);
  return parts;
}

// The markup of `page` of `project`. `editor` carries the editor's state in
// canvas mode, `picturePath` resolves picture addresses (see withRenderContext).
export function renderPage(project, page, canvasMode, editor = null, picturePath = samePicture, site = null) {
  return renderPageParts(project, page, canvasMode, editor, picturePath, site).join('');
}

// As renderPage, as the list of the page's top-level parts (see assemblePage).
export function renderPageParts(project, page, canvasMode, editor = null, picturePath = samePicture, site = null) {
  return withRenderContext(
    project,
    page,
    canvasMode,
    editor,
    () => assemblePage(asObject(page), canvasMode === true),
    picturePath,
    site,
  );
}

// ---------------------------------------------------------------------------
// Sections and rows

export function renderSection(section, canvasMode) {
  const { project, picturePath } = renderContext();
  const s = readSection(section);
  const shared = section === sharedFooter(project);
  let out = `<section class="qm-section${s.textTone === 'light' ? ' tone-light' : ''}"`;
  if (canvasMode && shared) out += ' data-shared-footer';
  out += ` data-padding="${s.padding}" style="${escapeHtml(backgroundStyle(section.background, '#ffffff', picturePath))}"`;
  out += canvasMode ? sectionMarks(s, shared) : ` id="${escapeHtml(s.id)}">`;
  const rows = s.rows;
  if (rows.length === 0) {
    if (canvasMode) out += emptySectionBox(s.id);
  } else if (canvasMode && rowZonesShown(rows)) {
    rows.forEach((row, i) => {
      out += rowZone(s.id, i) + renderRow(row, canvasMode);
    });
    out += rowZone(s.id, rows.length);
  } else {
    for (const row of rows) out += renderRow(row, canvasMode);
  }
  if (s.sectionType === 'footer') out += bottomSocial(canvasMode);
  return `${out}</section>`;
}

const ROW_ALIGN_CLASSES = { top: ' v-top', bottom: ' v-bottom', equal: ' v-equal' };

export function renderRow(row, canvasMode) {
  const r = readRow(row);
  let cls = `qm-row${ROW_ALIGN_CLASSES[r.align] || ''}`;
  if (canvasMode) cls += rowSideDrops(r);
  let out = `<div class="${cls}"${canvasMode ? rowMarks(r) : '>'}`;
  for (const element of r.elements) out += renderElement(element, canvasMode, false);
  return `${out}</div>`;
}

// ---------------------------------------------------------------------------
// Elements

// The grid declarations of a top-level element (none for card children).
function placement(el, inCard) {
  if (inCard) return '';
  const span = resizeSpan(el);
  return resizePushPlacement(el, span) || gridPlacement(span, el.blockPlace);
}

// One element `div`: class (with its place prefix), style, canvas marks,
// content, resize handle.
function elementDiv(el, classes, declarations, content, canvasMode, inCard) {
  const place = !inCard && el.blockPlace !== 'left' ? `bp-${el.blockPlace} ` : '';
  let out = `<div class="${place}${classes}"${styleAttribute(declarations)}`;
  if (canvasMode) out += elementMarks(el);
  out += `>${content}`;
  if (canvasMode) out += resizeHandle(el, inCard);
  return `${out}</div>`;
}

const TEXT_TAGS = { heading: 'h1', subheading: 'h2', body: 'p' };

function renderText(el, canvasMode, inCard) {
  const p = el.props;
  const { settings, links } = renderContext();
  let classes = `qm-el-text variant-${p.variant} align-${p.align}`;
  if (p.textSize !== 'normal') classes += ` ts-${p.textSize}`;
  if (p.textWidth !== 'full') classes += ` tw-${p.textWidth}`;
  const { own } = textFonts(p, settings.fonts);
  if (own) classes += ` font-${own}`;
  const { markup, hasList } = textMarkup(p.text, p.variant, links, !canvasMode);
  const tag = TEXT_TAGS[p.variant];
  const content = hasList ? `<div class="qm-text-flow">${markup}</div>` : `<${tag}>${markup}</${tag}>`;
  const declarations = placement(el, inCard) + (p.color ? `color:${p.color};` : '');
  return elementDiv(el, classes, declarations, content, canvasMode, inCard);
}

function renderImage(el, canvasMode, inCard) {
  const p = el.props;
  let classes = `qm-el-image fit-${p.fit}`;
  if (p.corners !== 'rounded') classes += ` corners-${p.corners}`;
  if (p.shape !== 'auto') classes += ` shape-${p.shape}`;
  let content;
  if (p.src) {
    const position = isCropped(p) && p.focal !== 'center center' ? ` style="object-position:${p.focal}"` : '';
    content = `<img src="${escapeHtml(renderContext().picturePath(p.src))}" alt="${escapeHtml(p.alt)}"${position} draggable="false">`;
  } else {
    let words = 'Add a photo';
    if (canvasMode && isSelected('element', el.id)) words = 'Double-click to add a picture';
    else if (p.alt.trim()) words = escapeHtml(p.alt);
    content = `<div class="placeholder">${words}</div>`;
  }
  if (!canvasMode) {
    const target = linkTarget(p);
    if (target.href)
      content = `<a class="qm-img-link" href="${escapeHtml(target.href)}"${target.newTab ? NEW_TAB : ''}>${content}</a>`;
  }
  return elementDiv(el, classes, placement(el, inCard), content, canvasMode, inCard);
}

function renderButtons(el, canvasMode, inCard) {
  const p = el.props;
  const group = p.buttons.length > 1;
  let classes = `qm-el-button align-${p.align}`;
  if (group) classes += ' is-group';
  if (p.phoneFull) classes += ' phone-full';
  if (canvasMode && !group) classes += unsetLinkMark(p.buttons[0]);
  // Only a group has a picked button; a lone button is the element itself.
  const picked = canvasMode && group ? pickedButtonIndex(el) : -1;
  let content = '';
  p.buttons.forEach((button, i) => {
    const target = buttonTarget(button);
    let cls = `qm-btn style-${button.style}`;
    if (canvasMode && group) cls += unsetLinkMark(button);
    if (i === picked) cls += ' qm-btn-picked';
    const look = buttonLookStyle(button, button.style);
    content +=
      `<a class="${cls}" href="${escapeHtml(target.href)}"${target.newTab ? NEW_TAB : ''}` +
      `${look ? ` style="${escapeHtml(look)}"` : ''}>${contactIcon(button)}${escapeHtml(button.text)}</a>`;
  });
  return elementDiv(el, classes, placement(el, inCard), content, canvasMode, inCard);
}

function renderSocial(el, canvasMode, inCard) {
  const p = el.props;
  const { settings } = renderContext();
  let content = renderSocialIcons(settings.social, p.color);
  if (!content && canvasMode)
    content = '<div class="qm-social-empty">Social icons. Click here to add your addresses.</div>';
  return elementDiv(
    el,
    `qm-el-social align-${p.align} size-${p.size}`,
    placement(el, inCard),
    content,
    canvasMode,
    inCard,
  );
}

function renderSpacer(el, canvasMode) {
  return `<div class="qm-el-spacer h-${el.props.height}"${canvasMode ? elementMarks(el) : ''}></div>`;
}

function renderCard(el, canvasMode, inCard) {
  const p = el.props;
  const [x, y] = p.place.split(' ');
  let classes = `qm-el-card pad-${p.padding} corner-${p.radius} place-x-${x} place-y-${y}`;
  // A card with a background of its own sets its words' tone, dark ones
  // included, so a dark section's white words stop at a light card.
  if (p.textTone === 'light') classes += ' tone-light';
  else if (p.background.type !== 'none') classes += ' tone-dark';
  const raw = asObject(el.raw.props).background;
  const background = p.background.type === 'none' ? '' : backgroundStyle(raw, '#ffffff', renderContext().picturePath);
  const zones = canvasMode && cardZonesShown();
  let content = '';
  if (p.children.length === 0) {
    if (zones) content = emptyCardZone(el.id);
    else if (canvasMode) content = '<div class="qm-card-empty">Drag things in here</div>';
  } else {
    const zone = (i) => (zones ? cardZone(el.id, i) : '');
    p.children.forEach((child, i) => {
      content += zone(i) + renderElement(child, canvasMode, true);
    });
    content += zone(p.children.length);
  }
  return elementDiv(el, classes, placement(el, inCard) + background, content, canvasMode, inCard);
}

const RENDERERS = {
  text: renderText,
  image: renderImage,
  button: renderButtons,
  social: renderSocial,
  spacer: renderSpacer,
  card: renderCard,
};

export function renderElement(element, canvasMode, inCard) {
  const el = readElement(element, inCard === true);
  if (!el.type || (inCard && el.type === 'card')) return '';
  el.raw = element;
  return RENDERERS[el.type](el, canvasMode === true, inCard === true);
}
