// The words the export says about the files it wrote.

const GUIDE = 'To put it on the internet, open the Start Here guide and read Getting online.';

// Splits a file set into page file names, the style sheet's name and the
// number of pictures.
export function fileSetParts(entries) {
  const pages = [];
  let styleName = '';
  let pictures = 0;
  for (const { name } of entries) {
    if (name.startsWith('photos/')) pictures++;
    else if (name.endsWith('.html')) pages.push(name);
    else styleName = name;
  }
  return { pages, styleName, pictures };
}

function joinWithAnd(items) {
  if (items.length < 2) return items.join('');
  return `${items.slice(0, -1).join(', ')} and ${items[items.length - 1]}`;
}

function pictureCount(n) {
  return n === 1 ? '1 picture' : `${n} pictures`;
}

// "index.html, menu.html, style.css and a photos folder with 7 pictures in it"
export function fileSummary(entries) {
  const { pages, styleName, pictures } = fileSetParts(entries);
  const items = pages.length > 6 ? [...pages.slice(0, 5), `${pages.length - 5} more pages`] : [...pages];
  if (styleName) items.push(styleName);
  if (pictures > 0) items.push(`a photos folder with ${pictureCount(pictures)} in it`);
  return joinWithAnd(items);
}

// What to upload, for a `zip` or a `folder` export; may be empty.
export function uploadAdvice(kind, entries) {
  const { pages, pictures } = fileSetParts(entries);
  const sentences = [];
  if (pictures > 0) {
    sentences.push(
      kind === 'zip'
        ? 'For your own hosting, unzip it first and upload everything in it. Upload the photos folder too, as it is.'
        : 'Upload the photos folder too, as it is.',
    );
  } else if (kind === 'zip') {
    sentences.push('For your own hosting, unzip it first.');
  }
  if (pages.length > 1)
    sentences.push('If you renamed or removed a page since your last upload, delete its old file from your host.');
  return sentences.join(' ');
}

export function folderExportMessage(entries) {
  const body = `Your website was saved as ${fileSummary(entries)}. ${uploadAdvice('folder', entries)} ${GUIDE} Netlify Drop takes this folder just as it is.`;
  return body.replace(/ {2,}/g, ' ');
}

export function zipExportMessage(zipName, entries) {
  const body = `Your website was saved as ${zipName}, which holds ${fileSummary(entries)}. ${GUIDE} Netlify Drop takes the zip just as it is. ${uploadAdvice('zip', entries)}`;
  return body.trimEnd();
}

// The note under the photos folder in the export dialog's file tree.
export function photosFolderNote(n) {
  return `${pictureCount(n)}. Upload this folder too, as it is.`;
}
