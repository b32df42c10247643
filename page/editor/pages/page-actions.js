// The page actions of the tab strip and the page list: adding, moving,
// copying and deleting a page, and a page's description taken from the home
// page's words.
import { setSelection } from '../state.js';
import { panelState } from '../panel/panel-state.js';
import { addPage, copyPageAfter, deletePage, movePage, setPageDescription } from '../../model/page-edits.js';
import { pageById, pagesOf } from '../../model/walkers.js';
import { siteSettings } from '../panel/panels/site-bindings.js';

// The page list names each page in a field marked with its id.
const pageField = (kind, pageId) => document.querySelector(`[data-${kind}="${CSS.escape(pageId)}"]`);

// Scrolls `node` into view and keeps it there while the rows of the page
// list around it are laid out: rows out of view are drawn with an estimated
// height, and their real heights, known only once they come into view, would
// push it out again. Done once it stayed in view for a few frames.
function keepInView(node, frames = 60) {
  let steady = 0;
  const check = () => {
    const panel = document.getElementById('propPanel').getBoundingClientRect();
    const box = node.getBoundingClientRect();
    const shown = box.top >= panel.top - 1 && box.bottom <= Math.min(panel.bottom, window.innerHeight) + 1;
    steady = shown ? steady + 1 : 0;
    if (!shown) node.scrollIntoView({ block: 'center' });
    if (steady < 3 && --frames > 0 && node.isConnected) requestAnimationFrame(check);
  };
  check();
}

// A page that became current shows with nothing selected.
function showPage(state, pageId) {
  state.currentPageId = pageId;
  setSelection(state, null);
}

export const pageActions = [
  {
    name: 'addPage',
    step: 'step',
    // The new page becomes current; the Pages group opens to show its name
    // and the note about what changed.
    perform(project, state) {
      const { page, note } = addPage(project);
      showPage(state, page.id);
      state.pendingPageNote = note;
      panelState.open.pages = true;
      return true;
    },
    after(state) {
      const field = pageField('pagename', state.currentPageId);
      if (!field) return;
      field.focus({ preventScroll: true });
      field.select();
      keepInView(field);
    },
  },
  {
    name: 'movePage',
    step: 'step',
    // `place` is the 1-based place typed or stepped to.
    perform: (project, state, { id, place }) => movePage(project, id, place),
  },
  {
    name: 'copyPage',
    step: 'step',
    perform(project, state, { id }) {
      const done = copyPageAfter(project, id);
      if (!done) return false;
      showPage(state, done.copy.id);
      state.pendingPageNote = done.note;
      if (done.note) panelState.open.pages = true;
      return true;
    },
  },
  {
    name: 'deletePage',
    step: 'step',
    // A current page that is deleted gives way to the page before it.
    perform(project, state, { id }) {
      const wasCurrent = state.currentPageId === id;
      const done = deletePage(project, id);
      if (!done) return false;
      if (wasCurrent) state.currentPageId = pagesOf(project)[done.index - 1].id;
      setSelection(state, null);
      state.pendingPageNote = done.note;
      return true;
    },
  },
  {
    name: 'pageDescriptionFromHome',
    step: 'step',
    perform(project, state, { id }) {
      if (!pageById(project, id)) return false;
      return setPageDescription(project, id, siteSettings(project).description);
    },
    // The caret goes to the end of the words.
    after(state, { id }) {
      const area = pageField('pagedesc', id);
      if (!area) return;
      area.focus();
      area.setSelectionRange(area.value.length, area.value.length);
    },
  },
];
