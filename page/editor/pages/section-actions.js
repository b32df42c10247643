// The section panel's actions and Ctrl+D: copying, deleting, moving a
// section up, down or to another page, and sharing a footer; on `args.id`
// when given, else on the selected section.
import { setSelection, targetId } from '../state.js';
import { revealSelection } from '../canvas/selection.js';
import { flashNote } from '../dialogs/messages.js';
import { pageLabel } from '../../model/readers.js';
import { pageById } from '../../model/walkers.js';
import {
  deleteSection,
  duplicateSection,
  moveSectionStep,
  moveSectionToPage,
  shareFooter,
} from '../../model/section-edits.js';

// After a step up or down the focus stays on the pressed button, or goes to
// the other one once the pressed one can go no further.
function keepMoveFocus(step) {
  const pressed = document.querySelector(`[data-action="section-${step < 0 ? 'up' : 'down'}"]`);
  const other = document.querySelector(`[data-action="section-${step < 0 ? 'down' : 'up'}"]`);
  const target = pressed && !pressed.disabled ? pressed : other;
  if (target && !target.disabled) target.focus();
}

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
  {
    name: 'moveSectionStep',
    step: 'step',
    // `step` is -1 (up) or 1 (down).
    perform(project, state, args) {
      const id = targetId(state, 'section', args);
      return id !== null && moveSectionStep(project, state.currentPageId, id, args.step);
    },
    after(state, args) {
      revealSelection(state);
      keepMoveFocus(args.step);
    },
  },
  {
    name: 'moveSectionToPage',
    step: 'step',
    perform(project, state, args) {
      const id = targetId(state, 'section', args);
      if (id === null || !moveSectionToPage(project, state.currentPageId, id, args.pageId)) return false;
      setSelection(state, null);
      return true;
    },
    after(state, { pageId }) {
      flashNote(`Moved to the page "${pageLabel(pageById(state.project, pageId))}".`);
    },
  },
  {
    name: 'shareFooter',
    step: 'step',
    perform(project, state, args) {
      const id = targetId(state, 'section', args);
      return id !== null && shareFooter(project, state.currentPageId, id);
    },
  },
];
