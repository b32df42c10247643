// The toolbar and the palette: their buttons run editor actions by the name
// in their `data-action`; the side panels follow the toolbar's height.
import { platform } from '../platform/platform.js';
import { hasAction, runAction } from './actions.js';

// Keeps --tbh at the toolbar's real height, at most once per animation frame.
function watchToolbarHeight() {
  const toolbar = document.getElementById('toolbar');
  let queued = false;
  const write = () => {
    queued = false;
    document.documentElement.style.setProperty('--tbh', `${Math.ceil(toolbar.getBoundingClientRect().height)}px`);
  };
  new ResizeObserver(() => {
    if (queued) return;
    queued = true;
    requestAnimationFrame(write);
  }).observe(toolbar);
}

// The button's other data attributes are the action's arguments (a palette
// item's `data-palette`, say).
function runButtonAction(event) {
  const button = event.target.closest('[data-action]');
  const { action: name, ...args } = button?.dataset ?? {};
  if (name && hasAction(name)) runAction(name, args);
}

// Publishing reaches a web host only through the desktop host: there the
// button shows beside Export; anywhere else it is taken out of the page.
function offerPublish() {
  const button = document.getElementById('btnPublish');
  if (platform.canPublish()) button.hidden = false;
  else button.remove();
}

export function wireToolbar() {
  offerPublish();
  document.getElementById('toolbar').addEventListener('click', runButtonAction);
  document.getElementById('palette').addEventListener('click', runButtonAction);
  watchToolbarHeight();
}
