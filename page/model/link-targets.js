// Where a page or section link leads, for the pickers of the link block and
// the link dialog: the page a link belongs to (and whether its page or
// section is gone), the pages to pick from and the sections of a page.
import { asString, isObject } from './values.js';
import { pageLabel } from './readers.js';
import { currentPage, findSectionAnywhere, ownSections, pageById, pagesOf, sharedFooter } from './walkers.js';
import { sectionDisplayName } from './section-names.js';

const isPageLink = (link) => link.slice(0, 5).toLowerCase() === 'page:';

// `{pageId, missing}` for a link: a `page:` link's page, a `#` link's
// section's page (the shared footer counts as the current page), anything
// else the current page. `missing` is 'page' or 'section' when the target is
// gone (the current page stands in), else ''.
export function linkTarget(project, currentPageId, link) {
  const t = asString(link).trim();
  const here = currentPage(project, currentPageId);
  const hereId = here ? here.id : '';
  if (isPageLink(t)) {
    const page = pageById(project, t.slice(5));
    return page ? { pageId: page.id, missing: '' } : { pageId: hereId, missing: 'page' };
  }
  if (t.startsWith('#')) {
    const found = findSectionAnywhere(project, currentPageId, t.slice(1));
    if (!found) return { pageId: hereId, missing: 'section' };
    return { pageId: found.shared ? hereId : found.page.id, missing: '' };
  }
  return { pageId: hereId, missing: '' };
}

// The pages to pick from: the current page first, marked " (this page)",
// then the others in page order. `[{value: page id, label}]`.
export function pageChoices(project, currentPageId) {
  const pages = pagesOf(project).filter(isObject);
  const here = currentPage(project, currentPageId);
  const choice = (page) => ({ value: page.id, label: pageLabel(page) });
  return [
    ...(here ? [{ ...choice(here), label: `${pageLabel(here)} (this page)` }] : []),
    ...pages.filter((p) => p !== here).map(choice),
  ];
}

// The sections a link can lead to on a page: its own sections by display
// name with position, then the shared footer. `[{value: '#' + id, label}]`.
export function sectionChoices(project, pageId) {
  const choices = ownSections(pageById(project, pageId)).map((section, i) => ({
    value: `#${section.id}`,
    label: sectionDisplayName(section, { position: i + 1 }),
  }));
  const footer = sharedFooter(project);
  if (footer) choices.push({ value: `#${footer.id}`, label: sectionDisplayName(footer, { shared: true }) });
  return choices;
}
