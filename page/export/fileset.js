// The exported site as an ordered list of files `{name, data}`: the pages in
// page order, the style sheet, the site map and robots file when the site's
// address is known, the font files the sheet names, then the pictures in
// the order the pages first met them. Text data is written as UTF-8, bytes
// as they are.
import { siteLinks } from '../model/links.js';
import { isObject } from '../model/values.js';
import { pagesOf } from '../model/walkers.js';
import { siteStyleSheet } from '../render/styles.js';
import { fontFilePath, usedFontFaces } from '../render/font-rules.js';
import { exportShared, pageDocument } from './page-document.js';
import { base64Bytes, newPhotoCollector, pictureBytes } from './photos.js';
import { sitePages } from '../model/page-data.js';
import { searchFiles } from './search-files.js';

export const STYLE_SHEET_NAME = 'style.css';

// The file name of every exported page, in page order (see `siteLinks`).
export function exportPageNames(project, links = siteLinks(project)) {
  return pagesOf(project)
    .map((page, i) => (isObject(page) ? links.byIndex[i] : null))
    .filter((name) => name !== null);
}

// Every page's document, rendered into one fresh picture collector. What the
// pages share (their files, used for file names, sharing addresses, menu
// links and the menu's current page) is worked out once.
export async function exportPages(project, credit) {
  const collector = newPhotoCollector();
  const shared = await exportShared(project);
  const names = exportPageNames(project, shared.links);
  const pages = sitePages(project).map((page, i) => ({
    name: names[i],
    data: pageDocument(project, credit, page, collector, STYLE_SHEET_NAME, shared),
  }));
  return { pages, collector };
}

// The font files of an export: each face the style sheet uses, once.
export function fontFiles(project) {
  return usedFontFaces(project).map((face) => ({ name: fontFilePath(face), data: base64Bytes(face.data) }));
}

export async function exportFileSet(project, credit) {
  const { pages, collector } = await exportPages(project, credit);
  return [
    ...pages,
    { name: STYLE_SHEET_NAME, data: siteStyleSheet(project, fontFilePath) },
    ...searchFiles(
      project,
      pages.map((page) => page.name),
    ),
    ...fontFiles(project),
    ...collector.files.map((file) => ({ name: file.name, data: pictureBytes(file.uri) })),
  ];
}
