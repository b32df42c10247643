// The buttons of a button element: adding one beside the others, removing
// one, and writing one key of one button. The first button's fields sit in
// the element's props, the others' in `props.more`.
import { asArray, isObject, writeKey } from './values.js';
import { readButtons, storedButton } from './kinds/button.js';

export const MOST_BUTTONS = 3;
const BUTTON_KEYS = ['text', 'link', 'linkKind', 'style', 'openInNewTab', 'icon', 'look'];

// The index of the button a panel edits: `picked` clamped to the group.
export function clampButton(props, picked) {
  const count = readButtons(props).length;
  return Math.min(Math.max(0, Number.isInteger(picked) ? picked : 0), count - 1);
}

export function writeButtonKey(props, index, key, value, defaultValue) {
  const button = storedButton(props, index);
  return button ? writeKey(button, key, value, defaultValue) : false;
}

// A new button after the last: outline after a solid one, else solid.
// Answers its index, or -1 when the group is full.
export function addButton(props) {
  const buttons = readButtons(props);
  if (buttons.length >= MOST_BUTTONS) return -1;
  const style = buttons[buttons.length - 1].style === 'primary' ? 'secondary' : 'primary';
  props.more = [
    ...asArray(props.more)
      .filter(isObject)
      .slice(0, buttons.length - 1),
  ];
  props.more.push({ text: 'Click Here', link: '', style, openInNewTab: false });
  return buttons.length;
}

// Removes the button at `index` from a group of two or more. The first
// button's place in the props is taken by the second's fields.
export function removeButton(props, index) {
  const count = readButtons(props).length;
  if (count < 2 || index < 0 || index >= count) return false;
  const more = asArray(props.more)
    .filter(isObject)
    .slice(0, count - 1);
  if (index === 0) {
    const next = more.shift();
    for (const key of BUTTON_KEYS) {
      if (key in next) props[key] = next[key];
      else delete props[key];
    }
  } else {
    more.splice(index - 1, 1);
  }
  if (more.length) props.more = more;
  else delete props.more;
  return true;
}
