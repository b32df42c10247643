// Copying and deleting a section (Ctrl+D and the section panel's buttons),
// on `args.id` when given, else on the selected section.
import { setSelection, targetId } from '../state.js';
import { revealSelection } from '../canvas/selection.js';
import { deleteSection, duplicateSection } from '../../model/section-edits.js';

export const sectionActions = [
  {
    name: 'duplicateSection',
    step: 'step',
    // The copy becomes the selection; the shared footer is not copied.
    perform(project, state, args) {
      const id = targetId(state, 'section', args);
      const copy = id === null ? null : duplicateSection(project, state.currentPageId, id);
      if (!copy) return false;
      setSelection(state, 'section', copy.id);
      return true;
    },
    after: (state) => revealSelection(state),
  },
  {
    name: 'deleteSection',
    step: 'step',
    // A section of the page, or the shared footer from every page.
    perform(project, state, args) {
      const id = targetId(state, 'section', args);
      if (id === null || !deleteSection(project, state.currentPageId, id)) return false;
      setSelection(state, null);
      return true;
    },
  },
];
