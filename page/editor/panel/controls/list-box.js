// A list of the editor's own: a button that shows the current choice and
// opens a list box of options `{value, label, style}`, each drawn in its own
// style (a font list draws every font's name in that font, which the
// system's list pop-up cannot); the button takes the chosen option's style. It stores what a self-stepping select
// stores: a choice is one undo step, a value outside the list is written as
// `fallback`, the same choice again changes nothing.
//
// Keys, as a list pop-up has them: on the button, Enter, Space, Up and Down
// open the list; in the list, Up and Down move, Home and End go to the ends,
// typed letters find the next option that starts with them, Enter and Space
// take the option, Escape closes without a change. Closing gives the focus
// back to the button. A click outside closes without a change.
import { el } from '../../../lib/dom.js';
import { pickAllowed } from '../../../model/values.js';
import { live } from '../panel.js';
import { chooseValue, controlId, currentValue } from './edit-rules.js';

// Typed letters within this many milliseconds of each other are one search.
const TYPE_PAUSE_MS = 700;

export function listBox(binding, { label, options, fallback, notes = [] }) {
  const values = options.map((o) => o.value);
  const id = controlId();
  const labelId = `${id}-label`;
  const listId = `${id}-list`;
  const items = options.map((o, i) =>
    el('li', { id: `${id}-${i}`, role: 'option', 'data-value': o.value, style: o.style, text: o.label }),
  );
  const button = el('button', {
    type: 'button',
    id,
    className: 'listButton',
    'data-field': binding.name,
    'aria-haspopup': 'listbox',
    'aria-expanded': 'false',
    'aria-controls': listId,
    'aria-labelledby': `${labelId} ${id}`,
  });
  const list = el(
    'ul',
    { id: listId, role: 'listbox', tabindex: '0', 'aria-labelledby': labelId, hidden: true },
    items,
  );
  const box = el('div', { className: 'listBox' }, [button, list]);

  const shownValue = () => pickAllowed(currentValue(binding), values, fallback ?? values[0]);
  let active = 0;
  let typed = '';
  let typedAt = 0;
  let pointerAt = null;

  live(() => {
    const index = values.indexOf(shownValue());
    button.textContent = options[index]?.label ?? '';
    button.removeAttribute('style');
    Object.assign(button.style, options[index]?.style ?? {});
    items.forEach((item, i) => item.setAttribute('aria-selected', String(i === index)));
  });

  const isOpen = () => !list.hidden;
  const activate = (index, scroll = true) => {
    active = Math.max(0, Math.min(items.length - 1, index));
    items.forEach((item, i) => item.classList.toggle('active', i === active));
    list.setAttribute('aria-activedescendant', items[active].id);
    if (scroll) items[active].scrollIntoView({ block: 'nearest' });
  };
  const onOutside = (event) => {
    if (!box.contains(event.target)) close(false);
  };
  function open(at = values.indexOf(shownValue())) {
    if (isOpen()) return;
    list.hidden = false;
    button.setAttribute('aria-expanded', 'true');
    typed = '';
    pointerAt = null;
    list.focus({ preventScroll: true });
    activate(at < 0 ? 0 : at);
    document.addEventListener('pointerdown', onOutside, true);
  }
  function close(refocus = true) {
    if (!isOpen()) return;
    list.hidden = true;
    button.setAttribute('aria-expanded', 'false');
    list.removeAttribute('aria-activedescendant');
    document.removeEventListener('pointerdown', onOutside, true);
    if (refocus) button.focus({ preventScroll: true });
  }
  // The focus is back on the button before the choice is written, so the
  // panel rebuilt for it gives the focus to the new button.
  function choose(index) {
    close();
    chooseValue(binding, pickAllowed(values[index], values, fallback ?? values[0]));
  }
  // The next option after the active one whose label starts with the typed
  // letters; the same letter again goes on to the next such option.
  function find(key) {
    const now = Date.now();
    typed = now - typedAt > TYPE_PAUSE_MS ? key : typed + key;
    typedAt = now;
    const repeated = [...typed].every((c) => c === typed[0]);
    const wanted = (repeated ? typed[0] : typed).toLowerCase();
    const from = repeated || typed.length === 1 ? active + 1 : active;
    for (let step = 0; step < items.length; step++) {
      const index = (from + step) % items.length;
      if (options[index].label.toLowerCase().startsWith(wanted)) {
        activate(index);
        return;
      }
    }
  }

  button.addEventListener('click', () => (isOpen() ? close() : open()));
  button.addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    if (['ArrowDown', 'ArrowUp', 'Enter', ' '].includes(event.key)) {
      event.preventDefault();
      open();
    }
  });
  list.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.metaKey) return;
    const { key } = event;
    const moves = { ArrowDown: active + 1, ArrowUp: active - 1, Home: 0, End: items.length - 1 };
    const searching = typed !== '' && Date.now() - typedAt <= TYPE_PAUSE_MS;
    if (key in moves && !event.altKey) {
      typed = '';
      activate(moves[key]);
    } else if (key === 'Enter' || (key === ' ' && !searching)) choose(active);
    else if (key === 'Escape' || (key === 'ArrowUp' && event.altKey)) close();
    else if (key.length === 1 && !event.altKey) find(key);
    else {
      // Tab leaves the list closed, the choice as it was.
      if (key === 'Tab') close(false);
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  });
  list.addEventListener('click', (event) => {
    const item = event.target.closest?.('[role="option"]');
    if (item) choose(items.indexOf(item));
  });
  // The pointer marks the option under it only once it really moves: a list
  // that opens under a resting pointer gets a move event from WebKitGTK,
  // which must not take the active option away from the keyboard.
  list.addEventListener('pointermove', (event) => {
    const point = `${event.screenX},${event.screenY}`;
    const moved = pointerAt !== null && pointerAt !== point;
    pointerAt = point;
    const item = event.target.closest?.('[role="option"]');
    if (moved && item && items.indexOf(item) !== active) activate(items.indexOf(item), false);
  });
  box.addEventListener('focusout', (event) => {
    if (isOpen() && !box.contains(event.relatedTarget)) close(false);
  });

  return el('div', { className: 'field' }, [
    el('label', { id: labelId, for: id, text: label }),
    box,
    ...[].concat(notes),
  ]);
}
