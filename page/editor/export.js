// Export from the editor: the export dialog for the current project, whose
// credit choice is kept through the change gate without counting as a change.
import { isObject } from '../model/values.js';
import { openExportDialog } from '../export/dialog.js';
import { runAction } from './actions.js';
import { showMessage } from './dialogs/messages.js';
import { withProgress } from './progress.js';

export const exportActions = [
  {
    name: 'export',
    perform: (project) =>
      openExportDialog({
        project,
        showMessage,
        withProgress,
        rememberCredit: (credit) => runAction('rememberCredit', { credit }),
      }),
  },
  {
    name: 'rememberCredit',
    perform(project, state, { credit }) {
      const settings = project?.site?.settings;
      if (isObject(settings)) settings.includeCredit = credit;
    },
  },
];
