// The exported site as an ordered list of files `{name, data}`: the pages in
// page order, the style sheet, then the pictures in the order the pages first
// met them. Text data is written as UTF-8, bytes as they are.
import { pageFileNames, pageSlug } from '../model/links.js';
import { siteStyleSheet } from '../render/styles.js';
import { pageDocument } from './page-document.js';
import { newPhotoCollector, pictureBytes } from './photos.js';
import { sitePages } from '../model/page-data.js';

export const STYLE_SHEET_NAME = 'style.css';

// The file name of every exported page, in page order. A damaged project
// can hold two pages with one id; the later one then gets a numbered name of
// its own instead of overwriting the earlier page's file.
export function exportPageNames(project) {
  const byId = pageFileNames(project);
  const used = new Set();
  return sitePages(project).map((page, i) => {
    let name = i === 0 ? 'index.html' : byId.get(page.id);
    if (!name || used.has(name)) {
      const stem = pageSlug(page.name);
      name = `${stem}.html`;
      for (let n = 2; used.has(name) || [...byId.values()].includes(name); n++) name = `${stem}-${n}.html`;
    }
    used.add(name);
    return name;
  });
}

// Every page's document, rendered into one fresh picture collector.
export function exportPages(project, credit) {
  const collector = newPhotoCollector();
  const names = exportPageNames(project);
  const pages = sitePages(project).map((page, i) => ({
    name: names[i],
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
