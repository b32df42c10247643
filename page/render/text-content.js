// The words of a text element as the site shows them: the stored rich text
// cleaned again, its page and section links resolved for the page being
// drawn, and lists flattened into lines in headings.

import { asString } from '../model/values.js';
import { escapeHtml, unescapeHtml } from '../lib/html.js';
import { resolveLink } from '../model/links.js';
import { cleanRichText, headingDisplayForm } from '../model/richtext.js';

// Cleaning parses HTML, so each distinct stored text is cleaned once; the
// memo is emptied when it grows large.
const cleanedMemo = new Map();
const MEMO_LIMIT = 5000;

export function cleanedText(text) {
  const stored = asString(text);
  let cleaned = cleanedMemo.get(stored);
  if (cleaned === undefined) {
    cleaned = cleanRichText(stored);
    if (cleanedMemo.size >= MEMO_LIMIT) cleanedMemo.clear();
    cleanedMemo.set(stored, cleaned);
  }
  return cleaned;
}

// In cleaned text every link starts `<a href="…"`: links to pages and to
// sections get the href that works on the page being drawn, or lose their
// href (keeping their words and look) when they lead nowhere.
const LINK_START = /<a href="([^"]*)"/g;

export function resolveTextLinks(cleaned, context) {
  return cleaned.replace(LINK_START, (whole, escaped) => {
    const href = unescapeHtml(escaped);
    const internal = href.startsWith('page:') || (href.length > 1 && href.startsWith('#'));
    if (!internal) return whole;
    const resolved = resolveLink(href, context);
    return resolved ? `<a href="${escapeHtml(resolved)}"` : '<a';
  });
}

// The inner markup of a text element and whether it holds a list.
export function textMarkup(text, variant, context, resolveLinks) {
  let markup = cleanedText(text);
  if (resolveLinks) markup = resolveTextLinks(markup, context);
  const hasList = /<(?:ul|ol)>/.test(markup);
  if (hasList && variant !== 'body') return { markup: headingDisplayForm(markup), hasList: false };
  return { markup, hasList };
}
