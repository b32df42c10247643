// Actions on the elements of the canvas.
import { setSelection } from '../state.js';
import { removeElement } from '../../model/element-edits.js';

export const elementActions = [
  {
    name: 'deleteElement',
    step: 'step',
    // The selected element goes, with a row it leaves empty; nothing stays selected.
    perform(project, state) {
      const { selection } = state;
      if (selection?.kind !== 'element' || !removeElement(project, state.currentPageId, selection.id)) return false;
      setSelection(state, null);
      return true;
    },
  },
];
