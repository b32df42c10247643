// The exported site as an ordered list of files `{name, data}`: the pages in
// page order, the style sheet, then the pictures in the order the pages first
// met them. Text data is written as UTF-8, bytes as they are.
import { pageFileNames } from '../model/links.js';
import { siteStyleSheet } from '../render/styles.js';
import { pageDocument } from './page-document.js';
import { newPhotoCollector, pictureBytes } from './photos.js';
import { sitePages } from './page-data.js';

export const STYLE_SHEET_NAME = 'style.css';

// Every page's document, rendered into one fresh picture collector.
export function exportPages(project, credit) {
  const collector = newPhotoCollector();
  const names = pageFileNames(project);
  const pages = sitePages(project).map((page, i) => ({
    name: i === 0 ? 'index.html' : names.get(page.id),
    data: pageDocument(project, credit, page, collector, STYLE_SHEET_NAME),
  }));
  return { pages, collector };
}

export function exportFileSet(project, credit) {
  const { pages, collector } = exportPages(project, credit);
  return [
    ...pages,
    { name: STYLE_SHEET_NAME, data: siteStyleSheet(project) },
    ...collector.files.map((file) => ({ name: file.name, data: pictureBytes(file.uri) })),
  ];
}
