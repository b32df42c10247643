// Export from the editor: the export dialog for the current project, whose
// credit choice is kept through the change gate without counting as a change;
// and, where the desktop host offers it, publishing straight to a web host,
// whose place (never its password) is kept in the project as a change.
import { isObject } from '../model/values.js';
import { setPublishPlace } from '../model/publish-place.js';
import { openExportDialog } from '../export/dialog.js';
import { openPublishDialog } from '../export/publish-dialog.js';
import { platform } from '../platform/platform.js';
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
  {
    name: 'publish',
    perform(project) {
      const publisher = platform.publisher();
      if (!publisher) return;
      openPublishDialog({
        project,
        publisher,
        rememberPlace: (place) => runAction('rememberPublishPlace', { place }),
      });
    },
  },
  {
    name: 'rememberPublishPlace',
    step: 'step',
    perform: (project, state, { place }) => setPublishPlace(project, place),
  },
];
