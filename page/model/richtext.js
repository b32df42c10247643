// Stored rich text: the small HTML subset that text elements hold, and the
// cleaner that forces any HTML into it. The cleaner is the one gate for
// rich text: whatever arrives, its output holds only <strong>, <em>, <br>,
// checked links, colour and weight spans, and top-level lists.
//
// Parsing uses the browser's own HTML parser (DOMParser) in an inert
// document, reached when the cleaner is first called, so importing this
// module needs no DOM.

import { normaliseColour, solidColour } from '../lib/colour.js';
import { escapeHtml } from '../lib/html.js';
import { safeHrefOrPage } from './links.js';
import { capNesting } from './nesting-cap.js';

const HTML_NS = 'http://www.w3.org/1999/xhtml';
const ELEMENT = 1;
const TEXT = 3;
const CDATA = 4;

const INLINE_KEPT = new Map([
  ['STRONG', 'strong'],
  ['B', 'strong'],
  ['EM', 'em'],
  ['I', 'em'],
  ['A', 'a'],
]);
const LISTS = new Set(['UL', 'OL']);
const DROPPED = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEMPLATE', 'IFRAME', 'OBJECT', 'EMBED', 'HEAD', 'TITLE']);
const BLOCKS = new Set(['DIV', 'P', 'LI', 'UL', 'OL']);
// Markup nested deeper than this keeps only its words (browsers' parsers
// flatten nesting beyond a few hundred levels anyway).
const MAX_DEPTH = 200;
export const LINK_LINES = ['always', 'hover', 'hoveroff', 'never'];

let inert = null;

// One document without a browsing context: nothing parsed into it runs or loads.
function inertDocument() {
  if (!inert) inert = new DOMParser().parseFromString('<!DOCTYPE html><title></title>', 'text/html');
  return inert;
}

// The HTML tag name of an element; elements of other vocabularies (SVG,
// MathML) only count for the tags dropped with their content.
function tagOf(node) {
  const name = String(node.localName || '').toUpperCase();
  if (node.namespaceURI === HTML_NS) return name;
  return DROPPED.has(name) ? name : '';
}

// The child nodes of a node in order. Walking sibling links is much faster
// than a live child list in browsers' DOMs.
function childrenOf(node) {
  const children = [];
  for (let child = node.firstChild; child; child = child.nextSibling) children.push(child);
  return children;
}

function isDropped(node) {
  return node.nodeType !== ELEMENT ? !isTextNode(node) : DROPPED.has(tagOf(node));
}

function isBlock(node) {
  return node.nodeType === ELEMENT && BLOCKS.has(tagOf(node));
}

// What the walk asks about whole subtrees, found in one pass over the parsed
// tree before the walk so that the cleaning time grows in proportion to the
// markup: the elements that hold a list, and those that hold visible words,
// outside dropped tags.
let survey = { withList: new Set(), withWords: new Set() };

function surveyTree(root) {
  const found = { withList: new Set(), withWords: new Set() };
  const markUp = (node, set) => {
    for (let el = node; el && el !== root && !set.has(el); el = el.parentNode) set.add(el);
  };
  const stack = childrenOf(root);
  while (stack.length) {
    const node = stack.pop();
    if (isTextNode(node)) {
      if (node.data.trim() !== '') markUp(node.parentNode, found.withWords);
    } else if (node.nodeType === ELEMENT && !isDropped(node)) {
      if (LISTS.has(tagOf(node))) markUp(node.parentNode, found.withList);
      for (let child = node.firstChild; child; child = child.nextSibling) stack.push(child);
    }
  }
  return found;
}

function hasListInside(node) {
  return survey.withList.has(node);
}

// Markup holds visible text when, with all tags removed, something is left
// after trimming.
export function hasVisibleText(markup) {
  return (
    String(markup)
      .replace(/<[^>]*>/g, '')
      .trim() !== ''
  );
}

function isTextNode(node) {
  return node.nodeType === TEXT || node.nodeType === CDATA;
}

function nodeHasVisibleText(node) {
  if (isTextNode(node)) return node.data.trim() !== '';
  return survey.withWords.has(node);
}

// The escaped words below a node, for markup nested deeper than the walk goes.
function wordsOf(node) {
  if (isTextNode(node)) return escapeHtml(node.data);
  if (node.nodeType !== ELEMENT || isDropped(node)) return '';
  const words = [];
  const stack = childrenOf(node).reverse();
  while (stack.length) {
    const child = stack.pop();
    if (isTextNode(child)) words.push(child.data);
    else if (child.nodeType === ELEMENT && !isDropped(child)) {
      for (let c = child.lastChild; c; c = c.previousSibling) stack.push(c);
    }
  }
  return escapeHtml(words.join(''));
}

// The colour and weight an element sets: `{colour, weight}` with colour a
// normalised colour or '' and weight 'bold', 'normal' or ''.
function styleOf(el) {
  const attribute = el.getAttribute('style');
  let colour = '';
  let w = '';
  if (attribute) {
    // The browser's own style parser reads the declarations.
    const probe = inertDocument().createElement('span');
    probe.setAttribute('style', attribute);
    colour = normaliseColour(probe.style.getPropertyValue('color'));
    w = probe.style.getPropertyValue('font-weight').trim().toLowerCase();
  }
  if (!colour && tagOf(el) === 'FONT') colour = normaliseColour(el.getAttribute('color'));
  let weight = '';
  if (w === 'normal' || w === 'lighter') weight = 'normal';
  else if (w === 'bold' || w === 'bolder') weight = 'bold';
  else if (/^\d+(\.\d+)?$/.test(w)) weight = Number(w) >= 600 ? 'bold' : 'normal';
  return { colour, weight };
}

function wrapWithStyle(content, style) {
  if (!content) return '';
  let out = content;
  if (style.weight === 'bold') out = `<strong>${out}</strong>`;
  const parts = [];
  if (style.colour) parts.push(`color:${style.colour}`);
  if (style.weight === 'normal') parts.push('font-weight:normal');
  if (parts.length) out = `<span style="${parts.join(';')}">${out}</span>`;
  return out;
}

function lookOf(a) {
  const colour = solidColour(a.getAttribute('data-color'));
  const lineAttr = a.getAttribute('data-line');
  const line = LINK_LINES.includes(lineAttr) ? lineAttr : '';
  const bold = a.getAttribute('data-weight') === 'bold';
  return { colour, line, bold, any: Boolean(colour || line || bold) };
}

function linkMarkup(href, look, content) {
  let attrs = ` href="${escapeHtml(href)}"`;
  const style = [];
  if (look.colour) {
    attrs += ` data-color="${look.colour}"`;
    style.push(`color:${look.colour}`);
  }
  if (look.line) attrs += ` data-line="${look.line}"`;
  if (look.bold) {
    attrs += ' data-weight="bold"';
    style.push('font-weight:bold');
  }
  if (style.length) attrs += ` style="${style.join(';')}"`;
  return `<a${attrs}>${content}</a>`;
}

// One element with its already converted content. A link inside a link
// (which the parser allows in a few corners) keeps only its words.
function convert(el, content, inLink) {
  const tag = INLINE_KEPT.get(tagOf(el));
  if (tag === 'a') {
    const look = lookOf(el);
    const inner = look.any ? content : wrapWithStyle(content, styleOf(el));
    const href = safeHrefOrPage(el.getAttribute('href'));
    if (!inLink && href && inner) return linkMarkup(href, look, inner);
    return wrapWithStyle(content, styleOf(el));
  }
  const styled = wrapWithStyle(content, styleOf(el));
  if (tag === 'strong' || tag === 'em') return styled ? `<${tag}>${styled}</${tag}>` : '';
  return styled;
}

function isLink(node) {
  return node.nodeType === ELEMENT && tagOf(node) === 'A';
}

// Adds the inline markup of `node` to a line of pieces `{run, afterBlock}`.
// A block starts on a new line when something comes before it, and visible
// words after a block start on a new line too, so "<div>a</div>b" keeps
// its two lines.
function addPiece(line, piece, node) {
  if (!piece) return;
  if (isBlock(node)) {
    if (line.run) line.run += '<br>';
    line.afterBlock = true;
  } else if (piece === '<br>') {
    line.afterBlock = false;
  } else if (line.afterBlock && nodeHasVisibleText(node)) {
    line.run += '<br>';
    line.afterBlock = false;
  }
  line.run += piece;
}

// The inline markup of a list of sibling nodes.
function inlineChildren(nodes, inLink, depth) {
  const line = { run: '', afterBlock: false };
  for (const child of nodes) addPiece(line, inlineWalk(child, inLink, depth), child);
  return line.run;
}

function inlineWalk(node, inLink, depth) {
  if (isTextNode(node)) return escapeHtml(node.data);
  if (isDropped(node)) return '';
  if (tagOf(node) === 'BR') return '<br>';
  if (depth >= MAX_DEPTH) return wordsOf(node);
  return convert(node, inlineChildren(childrenOf(node), inLink || isLink(node), depth + 1), inLink);
}

function cutTrailingBreaks(markup) {
  let end = markup.length;
  while (end >= 4 && markup.startsWith('<br>', end - 4)) end -= 4;
  return markup.slice(0, end);
}

// Walks the nodes of one level that may hold lists. `wrap` applies the
// conversions of the elements walked through, so formatting around a list
// reaches its items.
function topWalk(nodes, state, wrap, inLink, depth) {
  for (const node of nodes) {
    if (isTextNode(node)) {
      addPiece(state, wrap(escapeHtml(node.data)), node);
    } else if (isDropped(node)) {
      continue;
    } else if (tagOf(node) === 'BR') {
      addPiece(state, '<br>', node);
    } else if (LISTS.has(tagOf(node))) {
      addList(node, state, wrap, inLink, depth);
    } else if (depth < MAX_DEPTH && hasListInside(node)) {
      const block = isBlock(node);
      if (block && state.run && nodeHasVisibleText(node)) state.run += '<br>';
      state.afterBlock = false;
      const linkHere = inLink || isLink(node);
      topWalk(childrenOf(node), state, (piece) => wrap(convert(node, piece, inLink)), linkHere, depth + 1);
      if (block && state.run) state.afterBlock = true;
    } else {
      addPiece(state, wrap(inlineWalk(node, inLink, depth)), node);
    }
  }
}

function addList(list, state, wrap, inLink, depth) {
  const items = [];
  let stretch = [];
  const endStretch = () => {
    if (stretch.length) {
      const item = inlineChildren(stretch, inLink, depth + 1);
      if (hasVisibleText(item)) items.push(item);
      stretch = [];
    }
  };
  for (const child of childrenOf(list)) {
    if (child.nodeType === ELEMENT && tagOf(child) === 'LI') {
      endStretch();
      items.push(inlineWalk(child, inLink, depth + 1));
    } else {
      stretch.push(child);
    }
  }
  endStretch();
  const kept = items.map(cutTrailingBreaks).filter(hasVisibleText).map(wrap);
  if (!kept.length) return;
  const tag = tagOf(list).toLowerCase();
  state.finished += `${state.run}<${tag}>${kept.map((item) => `<li>${item}</li>`).join('')}</${tag}>`;
  state.run = '';
  state.afterBlock = false;
}

// The stored form of any HTML.
export function cleanRichText(html) {
  if (typeof html !== 'string' || html === '') return '';
  const holder = inertDocument().createElement('div');
  holder.innerHTML = capNesting(html);
  survey = surveyTree(holder);
  try {
    const state = { finished: '', run: '', afterBlock: false };
    topWalk(childrenOf(holder), state, (piece) => piece, false, 0);
    return state.finished + state.run;
  } finally {
    survey = { withList: new Set(), withWords: new Set() };
  }
}

// Stored markup parsed into a detached <div> of the inert document, for
// edits that work on its nodes; clean the edited markup again to store it.
export function parseStoredText(html) {
  const holder = inertDocument().createElement('div');
  holder.innerHTML = typeof html === 'string' ? html : '';
  return holder;
}

// Stored text as a heading or subheading shows it: lists flattened into
// lines. Other text is returned as it is.
export function headingDisplayForm(text) {
  const stored = typeof text === 'string' ? text : '';
  if (!/<(?:ul|ol)>/.test(stored)) return stored;
  return stored
    .split(/<\/?(?:ul|ol)>|<\/?li>/)
    .map(cutTrailingBreaks)
    .filter((piece) => piece !== '')
    .join('<br>');
}

// The text shown in the properties panel's box: the cleaned text, flattened
// for headings and subheadings.
export function panelDisplayForm(html, variant) {
  const cleaned = cleanRichText(html);
  return variant === 'heading' || variant === 'subheading' ? headingDisplayForm(cleaned) : cleaned;
}
