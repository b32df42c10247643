// The links inside a text's stored words, each picked by its place among
// the `a` tags of the cleaned markup: reading one, giving it another
// address, unwrapping it (its words stay) and giving it a look of its own.
// Each edit answers the new cleaned markup, or null when nothing changes.
import { solidColour } from '../lib/colour.js';
import { safeHrefOrPage } from './links.js';
import { LINK_LINES, cleanRichText, parseStoredText } from './richtext.js';
import { typedElement } from './prop-edits.js';

const LOOK_ATTRIBUTES = ['data-color', 'data-line', 'data-weight', 'style'];

function pick(html, index) {
  const holder = parseStoredText(cleanRichText(html));
  const link = Number.isInteger(index) && index >= 0 ? holder.querySelectorAll('a')[index] : undefined;
  return { holder, link: link ?? null };
}

function lookOf(link) {
  const line = link.getAttribute('data-line');
  return {
    color: solidColour(link.getAttribute('data-color')),
    line: LINK_LINES.includes(line) ? line : '',
    weight: link.getAttribute('data-weight') === 'bold' ? 'bold' : '',
  };
}

// `{href, words, look: {color, line, weight}}` of the link, or null.
export function textLinkAt(html, index) {
  const { link } = pick(html, index);
  if (!link) return null;
  return { href: link.getAttribute('href') ?? '', words: link.textContent, look: lookOf(link) };
}

// Whether the link has any look of its own.
export function hasOwnLook(look) {
  return Boolean(look && (look.color || look.line || look.weight));
}

function stored(holder, before) {
  const after = cleanRichText(holder.innerHTML);
  return after === before ? null : after;
}

// A new address, only when it is safe and not the old one.
export function changeTextLink(html, index, href) {
  const { holder, link } = pick(html, index);
  const safe = safeHrefOrPage(href);
  if (!link || !safe || safe === link.getAttribute('href')) return null;
  link.setAttribute('href', safe);
  return stored(holder, cleanRichText(html));
}

export function removeTextLink(html, index) {
  const { holder, link } = pick(html, index);
  if (!link) return null;
  link.replaceWith(...link.childNodes);
  return stored(holder, cleanRichText(html));
}

// The link's own look replaced by `look` (`{color, line, weight}`, empty
// values dropped); an empty look gives it the site's look again.
export function setTextLinkLook(html, index, look) {
  const { holder, link } = pick(html, index);
  if (!link) return null;
  const next = {
    color: solidColour(look?.color),
    line: LINK_LINES.includes(look?.line) ? look.line : '',
    weight: look?.weight === 'bold' ? 'bold' : '',
  };
  const old = lookOf(link);
  if (old.color === next.color && old.line === next.line && old.weight === next.weight) return null;
  for (const name of LOOK_ATTRIBUTES) link.removeAttribute(name);
  if (next.color) link.setAttribute('data-color', next.color);
  if (next.line) link.setAttribute('data-line', next.line);
  if (next.weight) link.setAttribute('data-weight', 'bold');
  // The cleaner writes the style of the look from these attributes.
  return stored(holder, cleanRichText(html));
}

// Stores `edit(words)` as the words of the text `elementId` when it answers
// new words; answers whether it did.
export function editTextWords(project, pageId, elementId, edit) {
  const found = typedElement(project, pageId, elementId, 'text');
  const words = found ? edit(found.element.props.text) : null;
  if (words === null) return false;
  found.element.props.text = words;
  return true;
}
