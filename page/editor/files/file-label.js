// What the toolbar's file label and the window title say about the file state.
import { shortFileName } from '../../model/files.js';

const ASK_HINT = 'Save asks where to keep this project.';
const DOWNLOAD_HINT = 'Save downloads a copy, usually into your Downloads folder.';

// file: the editor's file state; canAskWhere: whether Save can ask for a place.
// Answers { text, tooltip, shortName } (shortName null when the row gives none).
export function fileLabelFor(file, canAskWhere) {
  const hint = canAskWhere ? ASK_HINT : DOWNLOAD_HINT;
  if (file.handle && file.name) {
    const shortName = shortFileName(file.name);
    return { text: shortName, tooltip: `Save writes to ${file.name}.`, shortName };
  }
  if (file.downloaded && file.name) {
    const shortName = shortFileName(file.name);
    return {
      text: `Downloaded as ${shortName}`,
      tooltip: `Saved as ${file.name}. Each Save downloads a new copy, usually into your Downloads folder.`,
      shortName,
    };
  }
  if (file.openedFrom) {
    const shortName = shortFileName(file.openedFrom);
    return { text: `Opened from ${shortName}`, tooltip: `Opened from ${file.openedFrom}. ${hint}`, shortName };
  }
  let text;
  let tooltip = hint;
  if (file.template) {
    const name = String(file.template.name ?? '');
    const cut = name.indexOf(' / ');
    text = `${cut === -1 ? name : name.slice(0, cut)} template, not saved yet`;
    tooltip = `Started from the ${name} template. ${hint}`;
  } else {
    text = file.recovered ? 'Recovered work, not saved yet' : 'Not saved yet';
  }
  return { text, tooltip: `${text}. ${tooltip}`, shortName: null };
}

export function windowTitleFor(shortName, dirty, pageTitle) {
  if (!shortName) return pageTitle;
  return `${dirty ? '*' : ''}${shortName} - ${pageTitle}`;
}
