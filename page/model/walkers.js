// Walking the document: pages, sections, rows and elements, and finding a
// part by its id. None of them fails on a malformed document: parts that are
// not objects are skipped. Functions that need "the current page" take the
// project and the editor's current page id explicitly:
// `findElement(project, pageId, id)`.
import { asArray, asObject, isObject } from './values.js';

export function pagesOf(project) {
  return asArray(asObject(asObject(project).site).pages);
}

export function sharedFooter(project) {
  const footer = asObject(asObject(project).site).footer;
  return isObject(footer) ? footer : null;
}

// A page's own sections, without the shared footer.
export function ownSections(page) {
  return asArray(asObject(page).sections).filter(isObject);
}

// Every page's sections in page order, then the shared footer.
export function allSections(project) {
  const out = [];
  for (const page of pagesOf(project)) out.push(...ownSections(page));
  const footer = sharedFooter(project);
  if (footer) out.push(footer);
  return out;
}

// A page's own sections, then the shared footer.
export function sectionsOfPage(project, page) {
  const out = ownSections(page);
  const footer = sharedFooter(project);
  if (footer) out.push(footer);
  return out;
}

// The page whose id is `pageId`, or null.
export function pageById(project, pageId) {
  return pagesOf(project).find((page) => isObject(page) && page.id === pageId) ?? null;
}

// The page whose id is `pageId`, else the first page (null when there is none).
export function currentPage(project, pageId) {
  const pages = pagesOf(project).filter(isObject);
  return pages.find((p) => p.id === pageId) || pages[0] || null;
}

// On the current page: `{section, index, shared: false}`; else the shared
// footer `{section, index: -1, shared: true}`; else null.
export function findSection(project, pageId, id) {
  const sections = ownSections(currentPage(project, pageId));
  const index = sections.findIndex((s) => s.id === id);
  if (index >= 0) return { section: sections[index], index, shared: false };
  const footer = sharedFooter(project);
  if (footer && footer.id === id) return { section: footer, index: -1, shared: true };
  return null;
}

// On any page: `{section, index, page, shared: false}`; else the shared footer
// with the current page; else null.
export function findSectionAnywhere(project, pageId, id) {
  for (const page of pagesOf(project)) {
    const sections = ownSections(page);
    const index = sections.findIndex((s) => s.id === id);
    if (index >= 0) return { section: sections[index], index, page, shared: false };
  }
  const footer = sharedFooter(project);
  if (footer && footer.id === id) {
    return { section: footer, index: -1, page: currentPage(project, pageId), shared: true };
  }
  return null;
}

export function rowsOf(section) {
  return asArray(asObject(section).rows).filter(isObject);
}

export function elementsOf(row) {
  return asArray(asObject(row).elements).filter(isObject);
}

export function childrenOf(card) {
  return asArray(asObject(asObject(card).props).children).filter(isObject);
}

// On the current page and the shared footer: `{section, row, index}` or null.
export function findRow(project, pageId, id) {
  for (const section of sectionsOfPage(project, currentPage(project, pageId))) {
    const rows = asArray(section.rows);
    const index = rows.findIndex((r) => isObject(r) && r.id === id);
    if (index >= 0) return { section, row: rows[index], index };
  }
  return null;
}

// On the current page and the shared footer, among row elements and card
// children: `{section, row, rowIndex, list, element, index, card}` (card is
// null for an element directly in a row), or null.
export function findElement(project, pageId, id) {
  for (const section of sectionsOfPage(project, currentPage(project, pageId))) {
    const rows = asArray(section.rows);
    for (let rowIndex = 0; rowIndex < rows.length; rowIndex++) {
      const row = rows[rowIndex];
      if (!isObject(row)) continue;
      const list = asArray(row.elements);
      for (let index = 0; index < list.length; index++) {
        const element = list[index];
        if (!isObject(element)) continue;
        if (element.id === id) return { section, row, rowIndex, list, element, index, card: null };
        if (element.type !== 'card') continue;
        const children = asArray(asObject(element.props).children);
        const childIndex = children.findIndex((c) => isObject(c) && c.id === id);
        if (childIndex >= 0) {
          return {
            section,
            row,
            rowIndex,
            list: children,
            element: children[childIndex],
            index: childIndex,
            card: element,
          };
        }
      }
    }
  }
  return null;
}

// The element `id` wherever it is (any page, the shared footer, a card):
// `{element, row, section, card, page}`, `page` null in the shared footer and
// `card` null outside a card; null when there is none.
export function findElementAnywhere(project, id) {
  let found = null;
  forEachElement(project, (element, row, section, card, page) => {
    if (!found && element.id === id) found = { element, row, section, card, page };
  });
  return found;
}

// Visits every element of the site (pages in order, then the shared footer),
// row elements and card children: visitor(element, row, section, card, page).
// `page` is null in the shared footer, `card` null outside a card.
export function forEachElement(project, visitor) {
  for (const page of pagesOf(project)) {
    if (!isObject(page)) continue;
    forEachSectionElement(ownSections(page), visitor, page);
  }
  const footer = sharedFooter(project);
  if (footer) forEachSectionElement([footer], visitor, null);
}

// As forEachElement, over the elements of `sections` (of `page`).
export function forEachSectionElement(sections, visitor, page = null) {
  for (const section of sections) {
    for (const row of rowsOf(section)) {
      for (const element of elementsOf(row)) {
        visitor(element, row, section, null, page);
        if (element.type === 'card') {
          for (const child of childrenOf(element)) visitor(child, row, section, element, page);
        }
      }
    }
  }
}
