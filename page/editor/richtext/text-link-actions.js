// The actions on a link inside a text: opening the link dialog, changing
// where a picked link goes, removing it (its words stay), taking its own
// look away, and showing the link view of a text or going back to the text.
import { changeTextLink, editTextWords, removeTextLink, setTextLinkLook } from '../../model/text-links.js';
import { editor } from '../state.js';
import { finishInlineEdit } from '../actions.js';
import { markPickedLink } from '../canvas/draw.js';
import { renderPanel } from '../panel/panel.js';
import { panelState } from '../panel/panel-state.js';
import { openLinkDialog } from '../dialogs/link-dialog.js';

function showLinkView(elementId, index) {
  editor.linkSelection = { elementId, index };
  markPickedLink();
  renderPanel();
}

export const textLinkActions = [
  { name: 'openLinkDialog', perform: (project, state, args) => openLinkDialog(args) },
  {
    name: 'changeTextLink',
    step: 'step',
    perform: (project, state, { elementId, index, href }) =>
      editTextWords(project, state.currentPageId, elementId, (words) => changeTextLink(words, index, href)),
  },
  {
    name: 'removeTextLink',
    step: 'step',
    perform(project, state, { elementId, index }) {
      if (!editTextWords(project, state.currentPageId, elementId, (words) => removeTextLink(words, index)))
        return false;
      state.linkSelection = null;
      return true;
    },
  },
  {
    // Removes every look of the link's own and closes its block.
    name: 'clearTextLinkLook',
    step: 'step',
    perform(project, state, { elementId, index }) {
      panelState.linkLook = null;
      if (editTextWords(project, state.currentPageId, elementId, (words) => setTextLinkLook(words, index, {})))
        return true;
      renderPanel();
      return false;
    },
  },
  {
    // The text panel's "Link style…": the link view without a link picked.
    name: 'openLinkStyle',
    perform(project, state, { elementId }) {
      finishInlineEdit();
      showLinkView(elementId, -1);
      return true;
    },
  },
  {
    name: 'linkBack',
    perform() {
      editor.linkSelection = null;
      markPickedLink();
      renderPanel();
      return true;
    },
  },
];
