// Project files: the file text, the format version written, file names, and
// the checks that decide whether a file can be opened. Pure functions over the
// project document; the Save and Open commands live in the editor.
import {
  allSections,
  asArray,
  asObject,
  forEachElement,
  isObject,
  openProjectText,
  pagesOf,
  readBackground,
  readElement,
  readSettings,
  sharedFooter,
} from './document.js';
import { cleanRichText } from './richtext.js';
import { siteAddress } from './document.js';

export const FILE_EXTENSION = '.tavelune';
export const OLD_FILE_EXTENSION = '.quillmere';
export const FILE_TYPE = 'application/json';
export const FILE_TYPE_NAME = 'Tavelune project';

export const MESSAGES = Object.freeze({
  notProject: { title: "That file doesn't open", body: "This doesn't look like a Tavelune project file." },
  newer: {
    title: 'Newer version needed',
    body: 'This project was made with a newer version of Tavelune. Please use the latest edition to open it.',
  },
  unreadable: { title: "That file doesn't open", body: "Tavelune couldn't read that file. Is it still there?" },
  saveFailed: { title: "Couldn't save", body: 'Something went wrong saving your project. Please try again.' },
});

export function saveRefusedMessage(fileName) {
  return {
    title: "Couldn't save",
    body: `Tavelune wasn't allowed to change \u201c${fileName}\u201d. Press Save As to keep your changes in a file you choose.`,
  };
}

// A refused permission: the browser's own refusal, or the desktop host's
// error text carrying the system's EACCES (error 13).
export function isPermissionRefusal(error) {
  if (!error) return false;
  if (error.name === 'NotAllowedError' || error.name === 'SecurityError') return true;
  const text = typeof error === 'string' ? error : String(error.message ?? '');
  return /\(os error 13\)/.test(text) || /\bEACCES\b/.test(text);
}

// The message for a failed write of the named file.
export function saveFailureMessage(error, fileName) {
  return isPermissionRefusal(error) && fileName ? saveRefusedMessage(fileName) : MESSAGES.saveFailed;
}

export function replaceSentence(fileName) {
  return `Opening \u201c${fileName}\u201d replaces the page, and Undo can't bring it back.`;
}

// --- names ------------------------------------------------------------------

// Letters lose their accents; anything outside printable ASCII and the
// characters that file systems refuse are dropped.
export function safeFileName(text) {
  return String(text ?? '')
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^\x20-\x7e]/g, '')
    .replace(/[\\/:*?"<>|]/g, '')
    .replace(/\s+/g, ' ')
    .trim();
}

// The name offered for a first save. A project started from a template whose
// business name was never changed is offered under the template's name.
export function suggestedFileName(project, template = null) {
  const settings = project?.site?.settings ?? {};
  let name = typeof settings.siteName === 'string' ? settings.siteName : '';
  if (template && typeof template.bizName === 'string' && name === template.bizName) name = template.name;
  return (safeFileName(name) || 'My Site') + FILE_EXTENSION;
}

const endsWithIgnoringCase = (text, ending) => typeof text === 'string' && text.toLowerCase().endsWith(ending);

export const isProjectFileName = (name) => endsWithIgnoringCase(name, FILE_EXTENSION);

// An older file's name with the current extension in its place.
export function currentFileName(name) {
  if (endsWithIgnoringCase(name, OLD_FILE_EXTENSION)) return name.slice(0, -OLD_FILE_EXTENSION.length) + FILE_EXTENSION;
  return name;
}

// The name shown in the file label: the file name less a final ".tavelune".
export function shortFileName(name) {
  return isProjectFileName(name) ? name.slice(0, -FILE_EXTENSION.length) : name;
}

// --- opening ------------------------------------------------------------------

// Parses and checks file text. Answers { project } for a document that can be
// opened (normalised, ready to load), or { message } saying why not.
export function parseProjectFile(text) {
  const { project, problem } = openProjectText(String(text ?? ''));
  if (project) return { project };
  return { message: problem === 'too-new' ? MESSAGES.newer : MESSAGES.notProject };
}

// --- serialising ----------------------------------------------------------

export function serialiseProject(project) {
  return JSON.stringify({ ...project, formatVersion: formatVersionFor(project) }, null, 2);
}

// --- format version on save ---------------------------------------------------

const OLD_ROW_SPANS = [3, 4, 6, 8, 9, 12];
const LINK_WITH_LOOK = /<a\b[^>]*\sdata-(?:color|line|weight)\s*=/i;

// Each element that sits directly in a row of the given sections, then the
// children of its card, read with their fallbacks.
function readRowElements(sections) {
  const found = [];
  for (const section of sections) {
    for (const row of asArray(section.rows)) {
      for (const raw of asArray(asObject(row).elements)) {
        if (!isObject(raw)) continue;
        const element = readElement(raw, false);
        found.push({ element, raw, inCard: false });
        if (element.type === 'card') {
          for (const child of element.props.children)
            found.push({ element: readElement(child, true), raw: child, inCard: true });
        }
      }
    }
  }
  return found;
}

function needsNewestFormat({ element, inCard }) {
  const props = element.props;
  if (!inCard && (!OLD_ROW_SPANS.includes(element.colSpan) || element.blockPlace !== 'left')) return true;
  switch (element.type) {
    case 'button':
      return (
        props.buttons.length > 1 ||
        props.phoneFull ||
        props.buttons.some((b) => b.link.startsWith('page:') || b.style === 'link' || Object.keys(b.look).length > 0)
      );
    case 'text': {
      const heading = props.variant !== 'body';
      return (
        props.text.includes('href="page:') ||
        props.textWidth !== 'full' ||
        props.align === 'justify' ||
        !['normal', 'small'].includes(props.textSize) ||
        (heading && props.textSize === 'small')
      );
    }
    case 'image':
      return props.shape !== 'auto' || props.link.trim() !== '';
    case 'social':
      return true;
    case 'card':
      return props.padding === 'none' || props.padding === 'xsmall';
    default:
      return false;
  }
}

function textFont(props, fonts) {
  return props.font || (props.variant === 'body' ? fonts.body : fonts.heading);
}

function hasColouredOverlay(background) {
  return (
    background.type === 'image' &&
    background.image !== '' &&
    background.overlay.color !== 'dark' &&
    background.overlay.color !== 'light'
  );
}

function hasColouredWordsOrList(props) {
  if (props.color) return true;
  const cleaned = cleanRichText(props.text);
  return /<span style="[^"]*color:/.test(cleaned) || /<(?:ul|ol)>/.test(cleaned);
}

// The lowest format version that carries everything the project uses.
export function formatVersionFor(project) {
  const rawSettings = asObject(asObject(asObject(project).site).settings);
  const settings = readSettings(rawSettings);
  const { fonts, nav } = settings;
  const pages = pagesOf(project).filter(isObject);
  const sections = allSections(project);
  const everywhere = readRowElements(sections);
  const texts = [];
  forEachElement(project, (element) => {
    if (element.type === 'text') texts.push(readElement(element, true).props);
  });

  const newest =
    pages.length > 1 ||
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
    texts.some((props) => LINK_WITH_LOOK.test(props.text)) ||
    settings.shareMode !== 'auto' ||
    siteAddress(rawSettings) !== '' ||
    settings.lang !== 'en' ||
    everywhere.some(needsNewestFormat);
  if (newest) return 6;

  const fontsOrShapes =
    fonts.heading !== 'georgia' ||
    fonts.body !== 'georgia' ||
    texts.some((props) => textFont(props, fonts) !== 'georgia') ||
    settings.buttonShape !== 'rounded';
  let imageCorners = false;
  forEachElement(project, (element) => {
    if (element.type === 'image' && readElement(element, true).props.corners !== 'rounded') imageCorners = true;
  });
  if (fontsOrShapes || imageCorners) return 5;

  const pageSections = pages.flatMap((page) => asArray(page.sections).filter(isObject));
  const inPages = readRowElements(pageSections);
  const colours =
    inPages.some(({ element }) => element.type === 'text' && hasColouredWordsOrList(element.props)) ||
    pageSections.some((section) => hasColouredOverlay(readBackground(section.background, false))) ||
    inPages.some(
      ({ element, inCard }) => !inCard && element.type === 'card' && hasColouredOverlay(element.props.background),
    );
  if (colours) return 4;

  return inPages.some(({ element, inCard }) => !inCard && element.type === 'card') ? 3 : 2;
}
