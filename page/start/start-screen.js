// The start screen: an overlay over the editor with the recent projects (where
// the platform keeps them), the Blank Canvas tile, one tile per template, and
// the start-up choice.
import { el } from '../lib/dom.js';
import { startupSelect } from './startup-select.js';
import { createRecentList } from './recent-list.js';
import { TEMPLATES, templateTile } from '../model/templates.js';

function blankTile(onChoose) {
  return el(
    'button',
    { type: 'button', className: 'start-tile', 'data-template': 'blank', onclick: () => onChoose(null) },
    [
      el('span', { className: 'tile-pic tile-blank', 'aria-hidden': 'true' }, [
        el('span', { className: 'tile-plus', text: '+' }),
        el('span', { className: 'tile-scratch', text: 'Start from Scratch' }),
      ]),
      el('span', { className: 'tile-name', text: 'Blank Canvas' }),
      el('span', { className: 'tile-desc', text: 'One empty section, ready for anything.' }),
    ],
  );
}

function templateTileButton(template, fontStack, onChoose) {
  const look = templateTile(template);
  return el(
    'button',
    {
      type: 'button',
      className: 'start-tile',
      'data-template': template.key,
      onclick: () => onChoose(template),
    },
    [
      el('span', { className: 'tile-pic', 'aria-hidden': 'true', style: { background: look.background } }, [
        el('span', {
          className: 'tile-biz',
          text: template.bizName,
          style: { color: look.ink, fontFamily: fontStack(look.headingFont) },
        }),
        el('span', { className: 'tile-bar', style: { width: '70%', background: look.bar } }),
        el('span', { className: 'tile-bar', style: { width: '40%', background: look.bar } }),
        el('span', { className: 'tile-btn', style: { background: look.button, borderRadius: look.buttonRadius } }),
      ]),
      el('span', { className: 'tile-name', text: template.name }),
      el('span', { className: 'tile-desc', text: template.desc }),
    ],
  );
}

// `options`:
//   onChoose(template)   a tile was chosen (null: the Blank Canvas)
//   preference           { options(), current(), store(value) } of the start-up choice
//   fontStack(fontId)    the CSS font family list of a font
//   recent               optional: { offered(), list(), open(entry), forget(path) } of the
//                        recent projects (see recent-list.js)
export function createStartScreen({ onChoose, preference, fontStack, recent = null }) {
  const pickHolder = el('span', { className: 'start-pick-holder' });
  const recentList = recent ? createRecentList(recent) : null;
  const panel = el(
    'div',
    {
      className: 'start-panel',
      role: 'dialog',
      'aria-modal': 'true',
      'aria-labelledby': 'startHeading',
    },
    [
      el('button', {
        type: 'button',
        className: 'start-close',
        title: 'Keep the current page',
        'aria-label': 'Keep the current page',
        text: '\u2715',
        onclick: () => hide(),
      }),
      el('h1', { id: 'startHeading', text: 'Tavelune' }),
      el('p', { className: 'start-lead', text: 'Pick a starting point. Everything on it can be changed.' }),
      recentList?.element,
      el('div', { className: 'start-tiles' }, [
        blankTile(onChoose),
        ...TEMPLATES.map((t) => templateTileButton(t, fontStack, onChoose)),
      ]),
      el('p', {
        className: 'start-note',
        text: 'Choosing one replaces the page you have open now. If it has unsaved changes, Tavelune asks first.',
      }),
      el('div', { className: 'start-pref' }, [
        el('label', { for: 'startupPick', text: 'When Tavelune starts' }),
        pickHolder,
      ]),
    ],
  );
  const overlay = el('div', { id: 'galleryOverlay', hidden: true }, [panel]);
  // A click on the dimmed backdrop, outside the panel, keeps the current page.
  overlay.addEventListener('click', (event) => {
    if (event.target === overlay) hide();
  });
  overlay.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      hide();
    }
  });

  function show() {
    pickHolder.replaceChildren(
      startupSelect('startupPick', preference.options(), preference.current(), preference.store),
    );
    if (!overlay.isConnected) document.body.append(overlay);
    overlay.hidden = false;
    document.body.classList.add('start-screen-open');
    panel.querySelector('.start-tile')?.focus();
    recentList?.refresh();
  }

  function hide() {
    overlay.hidden = true;
    document.body.classList.remove('start-screen-open');
  }

  return {
    show,
    hide,
    isShown: () => overlay.isConnected && !overlay.hidden,
    refreshRecent: () => recentList?.refresh(),
    element: overlay,
  };
}
