// Actions on the elements and rows of the canvas, on `args.id` when given,
// else on the selection.
import { setSelection, targetId } from '../state.js';
import { revealSelection } from './selection.js';
import { duplicateElement, removeElement, removeRow } from '../../model/element-edits.js';

export const elementActions = [
  {
    name: 'deleteElement',
    step: 'step',
    // The element goes, with a row it leaves empty; nothing stays selected.
    perform(project, state, args) {
      const id = targetId(state, 'element', args);
      if (id === null || !removeElement(project, state.currentPageId, id)) return false;
      setSelection(state, null);
      return true;
    },
  },
  {
    name: 'duplicateElement',
    step: 'step',
    // The copy becomes the selection.
    perform(project, state, args) {
      const id = targetId(state, 'element', args);
      const copy = id === null ? null : duplicateElement(project, state.currentPageId, id);
      if (!copy) return false;
      setSelection(state, 'element', copy.id);
      return true;
    },
    after: (state) => revealSelection(state),
  },
  {
    name: 'deleteRow',
    step: 'step',
    perform(project, state, args) {
      const id = targetId(state, 'row', args);
      if (id === null || !removeRow(project, state.currentPageId, id)) return false;
      setSelection(state, null);
      return true;
    },
  },
];
