// What every element panel ends with: the element's place in the row (for
// elements directly in a row, spacers aside), and its copy and delete
// buttons.
import { selectControl } from '../controls/select.js';
import { note } from '../controls/note.js';
import { actionButton } from '../controls/action-button.js';
import { placeInRow } from '../../../model/prop-edits.js';
import { targetBinding } from './element-bindings.js';

export const PLACE_NOTE =
  'Middle gives the block a line of its own. A block as wide as the row becomes half as wide, so it has room to move. Drag its handle to change the width.';

// `panel` is what every element panel is built from: `{target, element,
// inCard}` (the target `{id, type}`, the element as read, and whether it
// sits in a card).
export function placeField({ target, inCard }) {
  if (inCard || target.type === 'spacer') return null;
  const binding = targetBinding(target, 'blockplace', {
    read: (element) => element.blockPlace,
    write: (found, place) => !found.card && placeInRow(found.element, place),
    fallback: 'left',
  });
  return selectControl(binding, {
    label: 'Place in the row',
    options: [
      { value: 'left', label: 'Left' },
      { value: 'middle', label: 'Middle' },
      { value: 'right', label: 'Right' },
    ],
    fallback: 'left',
    notes: note(PLACE_NOTE),
  });
}

export function copyAndDelete({ target }) {
  const card = target.type === 'card';
  return [
    actionButton({
      text: card ? "Copy this card and what's in it" : 'Copy this element',
      action: 'duplicateElement',
      args: { id: target.id },
      dataAction: 'duplicate-element',
      title: 'Ctrl+D',
    }),
    actionButton({
      text: card ? "Delete this card and what's in it" : 'Delete this element',
      action: 'deleteElement',
      args: { id: target.id },
      dataAction: 'delete-element',
      danger: true,
    }),
  ];
}

// The usual ending: place in the row, copy, delete.
export function elementTail(panel) {
  return [placeField(panel), ...copyAndDelete(panel)];
}
