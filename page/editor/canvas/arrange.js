// Alt and the arrow keys move the selected section, row or element one place
// (an element left and right within its row), for people who cannot drag.
// The flash note says what moved, so a screen reader hears it.
import { revealSelection } from './selection.js';
import { flashNote } from '../dialogs/messages.js';
import { moveElement, moveRow, moveSection } from '../../model/arrange.js';
import { findElement } from '../../model/walkers.js';
import { kindOf } from '../../model/elements.js';

const MOVES = { section: moveSection, row: moveRow, element: moveElement };

const HOW = {
  moved: '',
  'own-row': ', onto a row of its own',
  'out-of-card': ', out of the card',
  'other-section': { up: ', into the section above', down: ', into the section below' },
};

function thingName(project, state) {
  const { kind, id } = state.selection;
  if (kind !== 'element') return kind;
  const type = findElement(project, state.currentPageId, id)?.element.type;
  return kindOf(type)?.title.toLowerCase() ?? 'element';
}

export const arrangeActions = [
  {
    name: 'moveSelection',
    step: 'step',
    // `direction`: 'up', 'down', 'left' or 'right'.
    perform(project, state, { direction }) {
      const move = MOVES[state.selection?.kind];
      if (!move || state.previewMode) return false;
      const name = thingName(project, state);
      const how = move(project, state.currentPageId, state.selection.id, direction);
      if (!how) {
        flashNote(`The ${name} can't move further ${direction}.`);
        return false;
      }
      const words = HOW[how];
      flashNote(`Moved the ${name} ${direction}${typeof words === 'string' ? words : words[direction]}.`);
      return true;
    },
    after: (state) => revealSelection(state),
  },
];
