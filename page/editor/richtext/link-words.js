// Making selected words a link. The rich bar's Link button remembers the
// words selected in the active box (`rememberLinkWords`) and opens the link
// dialog. On "Add Link" the dialog hands the link to `linkSelectedWords`;
// whenever it closes it calls `linkDialogClosed` (after `linkSelectedWords`).
// `wrapRangeInLink` is the DOM work on its own.
import { unwrap } from '../../lib/dom.js';
import { editor } from '../state.js';
import { activeRichBox, focusBox, syncRichBox } from './rich-box.js';

// Inline formatting that may be taken into a new link whole.
const FORMATTING = new Set(['STRONG', 'B', 'EM', 'I', 'SPAN', 'FONT', 'U']);
const TEXT = 3;
const SHOW_TEXT = 4;

const isText = (node) => node.nodeType === TEXT;

// The range with its ends split out of their text nodes, so that it covers
// whole text nodes.
function splitEnds(range) {
  let { startContainer: start, startOffset: from, endContainer: end, endOffset: to } = range;
  if (isText(end) && to > 0 && to < end.length) end.splitText(to);
  if (isText(start) && from > 0 && from < start.length) {
    const rest = start.splitText(from);
    if (end === start) {
      end = rest;
      to -= from;
    }
    start = rest;
    from = 0;
  }
  const whole = start.ownerDocument.createRange();
  whole.setStart(start, from);
  whole.setEnd(end, to);
  return whole;
}

// Non-empty text nodes lying wholly within the range, in document order,
// leaving out blank text directly inside a list.
function coveredTextNodes(box, range) {
  const found = [];
  const walker = box.ownerDocument.createTreeWalker(box, SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.length === 0) continue;
    if (/^(UL|OL)$/.test(node.parentNode.nodeName) && node.data.trim() === '') continue;
    if (range.comparePoint(node, 0) === 0 && range.comparePoint(node, node.length) === 0) found.push(node);
  }
  return found;
}

// Splits every element from `node`'s parent up to `top` at `node`: the
// siblings after it go to a shallow copy placed after, the siblings before
// stay, and the node's own piece goes to a copy of its own. Answers the copy
// of `top` that holds the node.
function splitAt(node, top) {
  let child = node;
  for (;;) {
    const parent = child.parentNode;
    if (child.nextSibling) {
      const after = parent.cloneNode(false);
      while (child.nextSibling) after.appendChild(child.nextSibling);
      parent.after(after);
    }
    const own = parent.cloneNode(false);
    parent.after(own);
    own.appendChild(child);
    if (!parent.firstChild) parent.remove();
    if (parent === top) return own;
    child = own;
  }
}

// Takes the covered words out of any link they are in; the words around
// them keep their old link.
function cutOldLinks(box, nodes) {
  for (const node of nodes) {
    const link = node.parentNode.closest('a');
    if (link && box.contains(link)) unwrap(splitAt(node, link));
  }
}

// The largest inline formatting element around `node` that holds no line
// break and no words outside `covered`, without leaving the box; or the node.
function widen(box, node, covered) {
  let widest = node;
  for (let parent = node.parentNode; parent !== box && FORMATTING.has(parent.nodeName); parent = parent.parentNode) {
    if (parent.querySelector('br')) break;
    const walker = box.ownerDocument.createTreeWalker(parent, SHOW_TEXT);
    let outside = false;
    for (let t = walker.nextNode(); t && !outside; t = walker.nextNode()) outside = t.length > 0 && !covered.has(t);
    if (outside) break;
    widest = parent;
  }
  return widest;
}

// New links next to each other with the same target become one.
function mergeNeighbours(links) {
  const fresh = new Set(links);
  for (const link of links) {
    if (!link.isConnected) continue;
    let next = link.nextSibling;
    while (next && fresh.has(next) && next.getAttribute('href') === link.getAttribute('href')) {
      while (next.firstChild) link.appendChild(next.firstChild);
      next.remove();
      next = link.nextSibling;
    }
  }
}

// Wraps the words of `range` inside `box` in links to `href`. Answers the new
// links still in the box, in order (none for an empty range, a range
// outside the box, or one without words).
export function wrapRangeInLink(box, range, href) {
  if (!box || !range || range.collapsed || !box.contains(range.commonAncestorContainer)) return [];
  const whole = splitEnds(range);
  const nodes = coveredTextNodes(box, whole);
  if (nodes.length === 0) return [];
  cutOldLinks(box, nodes);
  const covered = new Set(nodes);
  const links = [];
  for (const node of nodes) {
    if (links.some((link) => link.contains(node))) continue;
    const target = widen(box, node, covered);
    const link = box.ownerDocument.createElement('a');
    link.setAttribute('href', href);
    target.replaceWith(link);
    link.appendChild(target);
    links.push(link);
  }
  mergeNeighbours(links);
  return links.filter((link) => box.contains(link));
}

// --- the link dialog's side -------------------------------------------------

// The words remembered when the Link button was pressed: the box, the range
// and whether an inline edit on that box was open then.
let remembered = null;

export function rememberLinkWords(box, range) {
  remembered = { box, range: range.cloneRange(), inline: editor.inlineEdit?.node === box };
}

// The link dialog's "Add a link": makes the remembered words a link to
// `href`, selects the new links and stores the text. Answers whether any
// words became a link.
export function linkSelectedWords(href) {
  const box = activeRichBox();
  const words = remembered;
  remembered = null;
  if (!href || !box || !words || words.box !== box) return false;
  focusBox(box, words.range);
  const links = wrapRangeInLink(box, words.range, href);
  if (links.length === 0) return false;
  const range = document.createRange();
  range.setStartBefore(links[0]);
  range.setEndAfter(links[links.length - 1]);
  focusBox(box, range);
  syncRichBox();
  return true;
}

// The link dialog closed (with or without a link): the words are forgotten,
// and the inline edit the dialog was opened from gets the focus back with its
// selection.
export function linkDialogClosed() {
  const words = remembered;
  remembered = null;
  if (words?.inline && editor.inlineEdit?.node === words.box && words.box.isConnected) {
    focusBox(words.box, words.range);
  }
}
