// The palette: a click (or Enter or Space) on an item adds it below the
// selection; dragging an item starts the drag its kind gives.
import { setSelection } from '../state.js';
import { revealSelection } from './selection.js';
import { addFromPalette } from '../../model/palette-add.js';

// The drag a palette item starts (see model/drops.js).
export function paletteDrag(item) {
  if (item === 'menu') return { kind: 'palette-menu' };
  if (item === 'section') return { kind: 'palette-section' };
  return { kind: 'palette-element', elType: item };
}

export const paletteActions = [
  {
    name: 'addFromPalette',
    step: 'step',
    // `palette`: the item ('section' or an element type). The new thing is selected.
    perform(project, state, { palette }) {
      if (state.previewMode) return false;
      const added = addFromPalette(project, state.currentPageId, state.selection, palette);
      if (!added) return false;
      setSelection(state, added.kind, added.id);
      return true;
    },
    after: (state) => revealSelection(state),
  },
];
