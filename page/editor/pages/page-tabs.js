// The page tab strip above the canvas: one tab per page, the current one
// pressed, arrows when the tabs do not fit, and "+ Add page". The tabs are
// rebuilt only when the pages' ids, names or the current page change.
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

function tabOf(page, current) {
  const label = pageLabel(page);
  const words = pageTabLabel(label);
  const selected = page.id === current;
  return el('button', {
    type: 'button',
    className: 'pTab',
    role: 'tab',
    title: label,
    tabindex: selected ? '0' : '-1',
    'data-page-tab': page.id,
    'aria-selected': String(selected),
    'aria-label': words === label ? null : label,
    text: words,
  });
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

// Follows the project after each drawing of the canvas.
export function refreshPageTabs() {
  const pages = pagesOf(editor.project).filter(isObject);
  const key = JSON.stringify([pages.map((p) => [p.id, p.name]), editor.currentPageId]);
  if (key === shownKey) return;
  shownKey = key;
  const strip = document.getElementById('pageTabs');
  const hadFocus = strip.contains(document.activeElement);
  strip.replaceChildren(...pages.map((page) => tabOf(page, editor.currentPageId)));
  placeTabs(strip);
  if (hadFocus) strip.querySelector('[aria-selected="true"]')?.focus();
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
