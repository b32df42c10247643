// Entry point of the editor page: wires the parts together and starts. It
// runs the same in the desktop host and in a plain browser (see platform/).
import { platform } from './platform/platform.js';
import { defaultProject } from './model/factories.js';
import { configureBackup } from './model/backup.js';
import { BASE_SHEET } from './render/base-sheet.js';
import { startPage } from './start/start-page.js';
import { editor, useProject } from './editor/state.js';
import { defineActions, historyActions } from './editor/actions.js';
import { refreshStatus } from './editor/status.js';
import { showMessageIfFree, wireMessages } from './editor/dialogs/messages.js';
import { wireUnsavedQuestion } from './editor/dialogs/unsaved-question.js';
import { drawCanvas, followCanvas } from './editor/canvas/draw.js';
import { wireCanvas } from './editor/canvas/clicks.js';
import { selectionActions } from './editor/canvas/selection.js';
import { elementActions } from './editor/canvas/element-actions.js';
import { paletteActions } from './editor/canvas/palette.js';
import { dropActions, wireDragAndDrop } from './editor/canvas/drag.js';
import { resizeActions, wireResize } from './editor/canvas/resize.js';
import { arrangeActions } from './editor/canvas/arrange.js';
import { sectionActions } from './editor/pages/section-actions.js';
import { pageActions } from './editor/pages/page-actions.js';
import { wirePageTabs } from './editor/pages/page-tabs.js';
import { pageListBody } from './editor/pages/page-list.js';
import { wirePageDeleteDialog } from './editor/dialogs/page-delete.js';
import { definePanels, renderPanel } from './editor/panel/panel.js';
import { fieldActions } from './editor/panel/field-actions.js';
import { pictureActions } from './editor/pictures.js';
import { pageListPart, sitePanel } from './editor/panel/panels/site.js';
import { tabIconActions } from './editor/panel/panels/site-tab-icon.js';
import { websiteActions } from './editor/panel/panels/site-website.js';
import { saveActions, saveProject } from './editor/files/save.js';
import { openActions } from './editor/files/open.js';
import { exportActions } from './editor/export.js';
import { themeActions, wireTheme } from './editor/theme.js';
import { startActions, editorStartOps } from './editor/start-ops.js';
import { wireKeys } from './editor/keys.js';
import { wireToolbar } from './editor/toolbar.js';
import { richTextActions, wireRichText } from './editor/richtext/wiring.js';
import { elementPanel } from './editor/panel/panels/element.js';
import { rowPanel } from './editor/panel/panels/row.js';
import { bottomSocialPanel } from './editor/panel/panels/social-addresses.js';
import { sectionPanel } from './editor/panel/panels/section.js';
import { menuBarActions, menuBarPanel } from './editor/panel/panels/menu-bar.js';
import { buttonActions } from './editor/panel/panels/button.js';
import { previewActions, wirePreview } from './editor/preview/preview.js';
import { textLinkActions } from './editor/richtext/text-link-actions.js';
import { linkViewPanel } from './editor/panel/panels/link-view.js';

defineActions([
  ...historyActions,
  ...saveActions,
  ...openActions,
  ...exportActions,
  ...startActions,
  ...themeActions,
  ...selectionActions,
  ...elementActions,
  ...fieldActions,
  ...richTextActions,
  ...pictureActions,
  ...tabIconActions,
  ...websiteActions,
  ...paletteActions,
  ...dropActions,
  ...resizeActions,
  ...arrangeActions,
  ...sectionActions,
  ...pageActions,
  ...buttonActions,
  ...menuBarActions,
  ...previewActions,
  ...textLinkActions,
]);
definePanels({
  site: sitePanel,
  element: elementPanel,
  row: rowPanel,
  section: sectionPanel,
  social: bottomSocialPanel,
  menu: menuBarPanel,
  link: linkViewPanel,
});

document.documentElement.dataset.host = platform.kind;
document.getElementById('siteCss').textContent = BASE_SHEET;
useProject(defaultProject());
configureBackup({
  currentProject: () => editor.project,
  history: () => editor.history,
  announceStopped: showMessageIfFree,
});

wireMessages();
wirePageDeleteDialog();
pageListPart.body = pageListBody;
refreshStatus();
wireTheme();
wireToolbar();
wireCanvas();
wireDragAndDrop();
wireResize();
wireKeys();
wireRichText();
wirePreview();
wirePageTabs(followCanvas);
wireUnsavedQuestion(() => saveProject(false));
drawCanvas();
renderPanel();

// The start-up flow: the page's global object, the restore question, the file
// the program was started with or the start screen, and the ready signal.
startPage(editorStartOps()).bootPage();
