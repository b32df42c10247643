// The page tab strip above the canvas: one tab per page, the current one
// pressed, arrows when the tabs do not fit, and "+ Add page". The tabs follow
// the pages' ids, names and the current page in place: a tab is made for a
// new page, taken out for a deleted one and changed where its page changed.
import { editor } from '../state.js';
import { runAction } from '../actions.js';
import { el } from '../../lib/dom.js';
import { isObject } from '../../model/values.js';
import { pageLabel } from '../../model/readers.js';
import { pagesOf } from '../../model/walkers.js';
import { switchPage } from './switch-page.js';

const CUT_AFTER = 20;
const CUT_TO = 19;
const SCROLL_MARGIN = 36;
const ARROW_STEP = 0.7;

let shownKey = null;

// A tab's words: the page label, cut to 19 characters and an ellipsis when
// it is longer than 20. Characters are counted whole (an emoji is one).
export function pageTabLabel(label) {
  const chars = Array.from(label);
  if (chars.length <= CUT_AFTER) return label;
  return `${chars.slice(0, CUT_TO).join('').trimEnd()}…`;
}

// The tab of each page shown, by page id.
const tabs = new Map();

// `used`: the tabs already given out in this pass; a damaged project's
// second page of the same id gets a tab of its own.
function tabOf(page, used) {
  let tab = tabs.get(page.id);
  if (!tab || used.has(tab)) {
    tab = el('button', { type: 'button', className: 'pTab', role: 'tab', 'data-page-tab': page.id });
    if (!tabs.has(page.id)) tabs.set(page.id, tab);
  }
  used.add(tab);
  return tab;
}

function setAttribute(node, name, value) {
  if (value === null) node.removeAttribute(name);
  else if (node.getAttribute(name) !== value) node.setAttribute(name, value);
}

// Writes the page's label and whether it is the current page into its tab,
// touching only what differs.
function markTab(tab, page, current) {
  const label = pageLabel(page);
  const words = pageTabLabel(label);
  const selected = page.id === current;
  setAttribute(tab, 'title', label);
  setAttribute(tab, 'tabindex', selected ? '0' : '-1');
  setAttribute(tab, 'aria-selected', String(selected));
  setAttribute(tab, 'aria-label', words === label ? null : label);
  if (tab.textContent !== words) tab.textContent = words;
}

// Puts `wanted` (tabs in page order) into the strip, moving or taking out
// only the tabs whose place changed.
function placeInOrder(strip, wanted) {
  const keep = new Set(wanted);
  for (const tab of [...strip.children]) {
    if (keep.has(tab)) continue;
    tab.remove();
    if (tabs.get(tab.dataset.pageTab) === tab) tabs.delete(tab.dataset.pageTab);
  }
  let at = strip.firstChild;
  for (const tab of wanted) {
    if (tab === at) at = at.nextSibling;
    else strip.insertBefore(tab, at);
  }
}

// Brings the current tab into view with a margin on either side.
function revealCurrentTab(strip) {
  const tab = strip.querySelector('[aria-selected="true"]');
  if (!tab) return;
  const box = strip.getBoundingClientRect();
  const place = tab.getBoundingClientRect();
  const left = place.left - box.left + strip.scrollLeft;
  const right = place.right - box.left + strip.scrollLeft;
  if (left - SCROLL_MARGIN < strip.scrollLeft) strip.scrollLeft = Math.max(0, left - SCROLL_MARGIN);
  else if (right + SCROLL_MARGIN > strip.scrollLeft + strip.clientWidth) {
    strip.scrollLeft = right + SCROLL_MARGIN - strip.clientWidth;
  }
}

function updateArrows() {
  const strip = document.getElementById('pageTabs');
  const hiddenAtEnd = strip.scrollWidth - strip.clientWidth - strip.scrollLeft;
  document.getElementById('ptPrev').classList.toggle('off', strip.scrollLeft <= 1);
  document.getElementById('ptNext').classList.toggle('off', hiddenAtEnd <= 1);
}

// Whether the strip had no room (hidden during Preview) when its tabs were
// last placed. A hidden strip also loses its scroll, so once it shows again
// the current tab is brought into view and the arrows follow.
let placedHidden = false;

function placeTabs(strip) {
  placedHidden = strip.clientWidth === 0;
  revealCurrentTab(strip);
  updateArrows();
}

function onStripResized() {
  const strip = document.getElementById('pageTabs');
  if (strip.clientWidth === 0) placedHidden = true;
  else if (placedHidden) placeTabs(strip);
  else updateArrows();
}

// The tabs are placed in the next frame, when the browser lays the page out
// anyway: measuring them at once would lay out every tab, the canvas and the
// panel an extra time.
let placing = 0;

function placeSoon() {
  if (placing) return;
  placing = requestAnimationFrame(() => {
    placing = 0;
    placeTabs(document.getElementById('pageTabs'));
  });
}

// Follows the project after each drawing of the canvas.
export function refreshPageTabs() {
  const pages = pagesOf(editor.project).filter(isObject);
  const key = JSON.stringify([pages.map((p) => [p.id, p.name]), editor.currentPageId]);
  if (key === shownKey) return;
  shownKey = key;
  const strip = document.getElementById('pageTabs');
  const hadFocus = strip.contains(document.activeElement);
  const used = new Set();
  const wanted = pages.map((page) => {
    const tab = tabOf(page, used);
    markTab(tab, page, editor.currentPageId);
    return tab;
  });
  placeInOrder(strip, wanted);
  placeSoon();
  if (hadFocus) strip.querySelector('[aria-selected="true"]')?.focus({ preventScroll: true });
}

// Left and Right move between the tabs, Home and End to the first and last;
// the page shows when its tab is chosen (Enter, Space or a click).
function moveFocus(event) {
  const tabs = [...document.querySelectorAll('#pageTabs .pTab')];
  const at = tabs.indexOf(document.activeElement);
  if (at < 0) return;
  const to = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: tabs.length - 1 }[event.key];
  if (to === undefined) return;
  event.preventDefault();
  const tab = tabs[Math.max(0, Math.min(tabs.length - 1, to))];
  for (const t of tabs) t.tabIndex = t === tab ? 0 : -1;
  tab.focus();
}

function scrollTabs(direction) {
  const strip = document.getElementById('pageTabs');
  strip.scrollLeft += direction * ARROW_STEP * strip.clientWidth;
  updateArrows();
}

export function wirePageTabs(onDrawn) {
  const strip = document.getElementById('pageTabs');
  strip.addEventListener('click', (event) => {
    const tab = event.target.closest('[data-page-tab]');
    if (tab) switchPage(tab.dataset.pageTab);
  });
  strip.addEventListener('keydown', moveFocus);
  strip.addEventListener('scroll', updateArrows, { passive: true });
  new ResizeObserver(onStripResized).observe(strip);
  document.getElementById('ptPrev').addEventListener('click', () => scrollTabs(-1));
  document.getElementById('ptNext').addEventListener('click', () => scrollTabs(1));
  document.getElementById('ptAdd').addEventListener('click', () => runAction('addPage'));
  onDrawn(refreshPageTabs);
  refreshPageTabs();
}
