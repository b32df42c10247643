// The words the export says about the files it wrote.

const GUIDE = 'To put it on the internet, open the Start Here guide and read Getting online.';

// Splits a file set into page file names, the style sheet's name, the
// other files at the top (the site map and robots file), the number of font
// files and the number of pictures.
export function fileSetParts(entries) {
  const pages = [];
  const others = [];
  let styleName = '';
  let fonts = 0;
  let pictures = 0;
  for (const { name } of entries) {
    if (name.startsWith('photos/')) pictures++;
    else if (name.startsWith('fonts/')) fonts++;
    else if (name.endsWith('.html')) pages.push(name);
    else if (name.endsWith('.css')) styleName = name;
    else others.push(name);
  }
  return { pages, styleName, others, fonts, pictures };
}

function joinWithAnd(items) {
  if (items.length < 2) return items.join('');
  return `${items.slice(0, -1).join(', ')} and ${items[items.length - 1]}`;
}

function pictureCount(n) {
  return n === 1 ? '1 picture' : `${n} pictures`;
}

function fontFileCount(n) {
  return n === 1 ? '1 font file' : `${n} font files`;
}

// "index.html, menu.html, style.css, sitemap.xml, robots.txt, a fonts folder
// with 2 font files in it and a photos folder with 7 pictures in it"
export function fileSummary(entries) {
  const { pages, styleName, others, fonts, pictures } = fileSetParts(entries);
  const items = pages.length > 6 ? [...pages.slice(0, 5), `${pages.length - 5} more pages`] : [...pages];
  if (styleName) items.push(styleName);
  items.push(...others);
  if (fonts > 0) items.push(`a fonts folder with ${fontFileCount(fonts)} in it`);
  if (pictures > 0) items.push(`a photos folder with ${pictureCount(pictures)} in it`);
  return joinWithAnd(items);
}

// "Upload the fonts and photos folders too, as they are." for the folders
// the export wrote, or ''.
function foldersSentence(fonts, pictures) {
  const folders = [fonts > 0 && 'fonts', pictures > 0 && 'photos'].filter(Boolean);
  if (folders.length === 0) return '';
  if (folders.length === 1) return `Upload the ${folders[0]} folder too, as it is.`;
  return `Upload the ${joinWithAnd(folders)} folders too, as they are.`;
}

// What to upload, for a `zip` or a `folder` export; may be empty.
export function uploadAdvice(kind, entries) {
  const { pages, fonts, pictures } = fileSetParts(entries);
  const sentences = [];
  const folders = foldersSentence(fonts, pictures);
  if (folders) {
    sentences.push(
      kind === 'zip' ? `For your own hosting, unzip it first and upload everything in it. ${folders}` : folders,
    );
  } else if (kind === 'zip') {
    sentences.push('For your own hosting, unzip it first.');
  }
  if (pages.length > 1)
    sentences.push('If you renamed or removed a page since your last upload, delete its old file from your host.');
  return sentences.join(' ');
}

// `folderName` is the name of the folder the files went into ('' when unknown).
export function folderExportMessage(entries, folderName = '') {
  const where = folderName ? ` in the folder “${folderName}”` : '';
  const body = `Your website was saved${where} as ${fileSummary(entries)}. ${uploadAdvice('folder', entries)} ${GUIDE} Netlify Drop takes this folder just as it is.`;
  return body.replace(/ {2,}/g, ' ');
}

export function zipExportMessage(zipName, entries) {
  const body = `Your website was saved as ${zipName}, which holds ${fileSummary(entries)}. ${GUIDE} Netlify Drop takes the zip just as it is. ${uploadAdvice('zip', entries)}`;
  return body.trimEnd();
}

// The notes under the photos and fonts folders in the export dialog's file tree.
export function photosFolderNote(n) {
  return `${pictureCount(n)}. Upload this folder too, as it is.`;
}

export function fontsFolderNote(n) {
  return `${fontFileCount(n)}. Upload this folder too, as it is.`;
}

// The notes under the site map and robots file in the export dialog's file tree.
export const SITEMAP_NOTE = 'Lists every page for search engines such as Google.';
export const ROBOTS_NOTE = 'Tells search engines they may read every page, and where the list is.';
