// Adding a page, from the tab strip's "+ Add page".
import { setSelection } from '../state.js';
import { panelState } from '../panel/panel-state.js';
import { addPage } from '../../model/page-edits.js';

export const pageActions = [
  {
    name: 'addPage',
    step: 'step',
    // The new page becomes current with nothing selected; the Pages group
    // opens to show its name and the note about what changed.
    perform(project, state) {
      const { page, note } = addPage(project);
      state.currentPageId = page.id;
      setSelection(state, null);
      state.pendingPageNote = note;
      panelState.open.pages = true;
      return true;
    },
    // The page list names each page in a field marked with its id.
    after(state) {
      const field = document.querySelector(`[data-pagename="${CSS.escape(state.currentPageId)}"]`);
      if (!field) return;
      field.scrollIntoView({ block: 'nearest' });
      field.focus();
      field.select();
    },
  },
];
