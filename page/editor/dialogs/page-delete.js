// The question before a page is deleted (#pageDeleteDialog).
import { editor } from '../state.js';
import { runAction } from '../actions.js';
import { pageLabel } from '../../model/readers.js';
import { pageById } from '../../model/walkers.js';

const byId = (id) => document.getElementById(id);
let asked = null;

export function askDeletePage(pageId) {
  const page = pageById(editor.project, pageId);
  if (!page) return;
  asked = pageId;
  byId('pageDeleteText').textContent =
    `The page "${pageLabel(page)}" and everything on it will be deleted. Undo brings it back.`;
  byId('pageDeleteDialog').showModal();
  byId('pageDeleteCancel').focus();
}

export function wirePageDeleteDialog() {
  const dialog = byId('pageDeleteDialog');
  dialog.addEventListener('close', () => (asked = null));
  byId('pageDeleteCancel').addEventListener('click', () => dialog.close());
  byId('pageDeleteConfirm').addEventListener('click', () => {
    const id = asked;
    dialog.close();
    if (id !== null) runAction('deletePage', { id });
  });
}
