// The row's panel: how its elements line up, and deleting the row.
import { findRow } from '../../../model/walkers.js';
import { readRow } from '../../../model/readers.js';
import { setRowAlign } from '../../../model/prop-edits.js';
import { selectControl } from '../controls/select.js';
import { note } from '../controls/note.js';
import { actionButton } from '../controls/action-button.js';

function rowAlignNote(state, id) {
  const found = findRow(state.project, state.currentPageId, id);
  if (!found) return '';
  return readRow(found.row).elements.length > 1
    ? 'Equal height makes everything in this row as tall as the tallest, which is what a row of cards wants.'
    : 'This row holds one thing, so lining up has nothing to work against yet. Put something beside it first.';
}

export function rowPanel(state) {
  const id = state.selection?.id;
  if (!findRow(state.project, state.currentPageId, id)) return [];
  const binding = {
    name: 'rowalign',
    read: (project, s) => readRow(findRow(project, s.currentPageId, id)?.row).align,
    write: (project, s, align) => setRowAlign(project, s.currentPageId, id, align),
  };
  return [
    selectControl(binding, {
      label: 'Line things up',
      options: [
        { value: 'middle', label: 'Middle' },
        { value: 'top', label: 'Top' },
        { value: 'bottom', label: 'Bottom' },
        { value: 'equal', label: 'Equal height' },
      ],
      fallback: 'middle',
      notes: note(rowAlignNote(state, id)),
    }),
    actionButton({
      text: 'Delete this row',
      action: 'deleteRow',
      args: { id },
      dataAction: 'delete-row',
      danger: true,
    }),
  ];
}
