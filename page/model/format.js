// The file format, both ways: the way up (checking and upgrading a parsed
// file before it becomes the current project) and the way down (the lowest
// format version that carries everything a project uses, written on save).
import { replaceUnsafeSvgPictures } from './svg-pictures.js';
import { asArray, asObject, isObject, makeId, pickAllowed, plainToRichText, storeOrRemove } from './values.js';
import { DEFAULT_ACCENT } from './options.js';
import { hasColouredOverlay, readBackground } from './readers.js';
import { readSettings, siteAddress } from './settings.js';
import { allSections, elementsOf, forEachElement, ownSections, pagesOf, rowsOf, sharedFooter } from './walkers.js';
import { kindOf, readElement } from './elements.js';
import { text } from './kinds/text.js';
import { unshareFooterIfOnePage } from './footer.js';

// ---------------------------------------------------------------------------
// The way up: checking and upgrading a file on open

export const NEWEST_FORMAT_VERSION = 6;
// Containers nested deeper than this cannot be written back out (the JSON
// writer runs out of stack long before the reader does), so they are cut.
export const MAX_NESTING = 100;

// Replaces every array or object nested deeper than `MAX_NESTING` with null.
function cutDeepNesting(root) {
  const stack = [[root, 1]];
  while (stack.length) {
    const [node, depth] = stack.pop();
    const keys = Array.isArray(node) ? node.keys() : Object.keys(node);
    for (const key of keys) {
      const item = node[key];
      if (typeof item !== 'object' || item === null) continue;
      if (depth >= MAX_NESTING) node[key] = null;
      else stack.push([item, depth + 1]);
    }
  }
}

function objectsOnly(list) {
  return asArray(list).filter(isObject);
}

// Ids read from a file stay, so links to them keep working; a number is
// read as its text (`5` as "5"), as links hold it.
function ensureId(owner, prefix) {
  if (typeof owner.id === 'number' && Number.isFinite(owner.id)) owner.id = String(owner.id);
  if (typeof owner.id !== 'string' || owner.id === '') owner.id = makeId(prefix);
}

function repairElement(element) {
  ensureId(element, 'el');
  if (!isObject(element.props)) element.props = {};
  if (element.type === 'card') {
    element.props.children = objectsOnly(element.props.children);
    for (const child of element.props.children) {
      ensureId(child, 'el');
      if (!isObject(child.props)) child.props = {};
    }
  }
}

function repairSection(section) {
  ensureId(section, 'sec');
  section.rows = objectsOnly(section.rows);
  for (const row of section.rows) {
    ensureId(row, 'row');
    row.elements = objectsOnly(row.elements);
    row.elements.forEach(repairElement);
  }
}

// Makes the tree walkable by the editor and renderer: every list a list of
// objects, every page, section, row and element with a string id, every
// element with a props object, and at least one page. Values inside the
// parts stay as stored and are read with their fallbacks.
function repairStructure(project) {
  const site = project.site;
  site.pages = objectsOnly(site.pages);
  if (site.pages.length === 0) site.pages.push({ id: 'home', name: 'Home', sections: [] });
  for (const page of site.pages) {
    ensureId(page, 'pg');
    page.sections = objectsOnly(page.sections);
    page.sections.forEach(repairSection);
  }
  if (isObject(site.footer)) repairSection(site.footer);
}

// Older files stored words as plain text in the texts that sit directly in
// the rows of the pages' sections.
function convertPlainTexts(project) {
  for (const page of pagesOf(project)) {
    for (const section of ownSections(page)) {
      for (const row of rowsOf(section)) {
        for (const element of elementsOf(row)) {
          if (element.type === 'text' && isObject(element.props) && typeof element.props.text === 'string') {
            element.props.text = plainToRichText(element.props.text);
          }
        }
      }
    }
  }
}

const BODY_SIZE_STEP = new Map([
  ['small', 'xsmall'],
  ['large', 'normal'],
  ['xlarge', 'large'],
]);

// Body text sizes moved one step down when the sizes were rescaled.
function migrateTextScale(settings, project) {
  if (settings.textScale === 2) return;
  forEachElement(project, (element) => {
    if (element.type !== 'text' || !isObject(element.props)) return;
    const props = element.props;
    if (pickAllowed(props.variant, text.options.variants, 'body') !== 'body') return;
    const size = BODY_SIZE_STEP.get(props.textSize) || 'small';
    storeOrRemove(props, 'textSize', size, 'normal');
  });
  settings.textScale = 2;
}

// Checks and repairs a parsed project document before it becomes the current
// project. Works in place on `value` once it is known to be a project and
// returns `{project, problem}`: problem '' on success, 'not-a-project' for
// anything without a numeric `formatVersion` and a `site` object, 'too-new'
// for a format above the newest this program reads.
export function normaliseOnOpen(value) {
  if (
    !isObject(value) ||
    typeof value.formatVersion !== 'number' ||
    !Number.isFinite(value.formatVersion) ||
    !isObject(value.site)
  ) {
    return { project: null, problem: 'not-a-project' };
  }
  if (value.formatVersion > NEWEST_FORMAT_VERSION) return { project: null, problem: 'too-new' };
  cutDeepNesting(value);
  repairStructure(value);
  replaceUnsafeSvgPictures(value);
  if (value.formatVersion < 2) {
    convertPlainTexts(value);
    value.formatVersion = 2;
  }
  const site = value.site;
  const stored = isObject(site.settings) ? site.settings : {};
  migrateTextScale(stored, value);
  const settings = { includeCredit: true, accent: DEFAULT_ACCENT, siteName: '', description: '', ...stored };
  settings.nav = { enabled: false, sticky: true, ...asObject(stored.nav) };
  if (!isObject(stored.social)) settings.social = {};
  site.settings = settings;
  unshareFooterIfOnePage(value);
  return { project: value, problem: '' };
}

// Parses project file text and normalises it: problem 'not-json' for text
// that is not JSON, else as `normaliseOnOpen`.
export function openProjectText(text) {
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    return { project: null, problem: 'not-json' };
  }
  return normaliseOnOpen(value);
}

// ---------------------------------------------------------------------------
// The way down: the format version written on save

// The column spans rows had before any span could be chosen.
const OLD_ROW_SPANS = [3, 4, 6, 8, 9, 12];

// What the site as a whole needs: 6, 5, or 2 for nothing beyond the oldest format.
function siteFormatVersion(project, settings, rawSettings) {
  const { fonts, nav } = settings;
  const newest =
    pagesOf(project).filter(isObject).length > 1 ||
    sharedFooter(project) !== null ||
    settings.socialColor !== '' ||
    settings.buttonColor !== '' ||
    (nav.enabled &&
      ((nav.nameFont && nav.nameFont !== fonts.heading) || (nav.linkFont && nav.linkFont !== fonts.body))) ||
    settings.buttonSize !== 'normal' ||
    settings.buttonOutline !== 'medium' ||
    (settings.buttonFont !== '' && settings.buttonFont !== fonts.body) ||
    settings.linkColor !== '' ||
    settings.linkColorDark !== '' ||
    settings.linkUnderline !== 'always' ||
    settings.shareMode !== 'auto' ||
    siteAddress(rawSettings) !== '' ||
    settings.lang !== 'en';
  if (newest) return 6;
  if (fonts.heading !== 'georgia' || fonts.body !== 'georgia' || settings.buttonShape !== 'rounded') return 5;
  return 2;
}

// What one read element needs: its place in the row, then its kind's needs.
function elementFormatVersion(element, inCard, fonts) {
  const placed = !inCard && (!OLD_ROW_SPANS.includes(element.colSpan) || element.blockPlace !== 'left');
  const kind = kindOf(element.type);
  return Math.max(placed ? 6 : 2, kind ? kind.formatVersion(element, { inCard, fonts }) : 2);
}

// Each element that sits directly in a row of the section, then the children
// of its card, read with their fallbacks.
function readSectionElements(section) {
  const found = [];
  for (const row of asArray(section.rows)) {
    for (const raw of asArray(asObject(row).elements)) {
      if (!isObject(raw)) continue;
      const element = readElement(raw, false);
      found.push({ element, inCard: false });
      if (element.type === 'card') {
        for (const child of element.props.children) found.push({ element: readElement(child, true), inCard: true });
      }
    }
  }
  return found;
}

// The lowest format version that carries everything the project uses.
export function formatVersionFor(project) {
  const rawSettings = asObject(asObject(asObject(project).site).settings);
  const settings = readSettings(rawSettings);
  let version = siteFormatVersion(project, settings, rawSettings);
  for (const section of allSections(project)) {
    if (hasColouredOverlay(readBackground(section.background, false))) version = Math.max(version, 4);
    for (const { element, inCard } of readSectionElements(section)) {
      version = Math.max(version, elementFormatVersion(element, inCard, settings.fonts));
    }
  }
  return version;
}
