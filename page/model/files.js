// Project files: the file text, file names, and the checks that decide
// whether a file can be opened. Pure functions over the
// project document; the Save and Open commands live in the editor.
import { formatVersionFor, normaliseOnOpen, openProjectText } from './format.js';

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
// error text carrying the system's EACCES (13), EPERM (1) or EROFS (30): the
// file, or the disk it is on, may not be changed.
export function isPermissionRefusal(error) {
  if (!error) return false;
  if (error.name === 'NotAllowedError' || error.name === 'SecurityError') return true;
  const text = typeof error === 'string' ? error : String(error.message ?? '');
  return /\(os error (1|13|30)\)/.test(text) || /\b(EACCES|EPERM|EROFS)\b/.test(text);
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
  return checked(openProjectText(String(text ?? '')));
}

// The same checks for a document already parsed (a restored backup).
export function checkProjectDocument(value) {
  return checked(normaliseOnOpen(value));
}

function checked({ project, problem }) {
  if (project) return { project };
  return { message: problem === 'too-new' ? MESSAGES.newer : MESSAGES.notProject };
}

// --- serialising ----------------------------------------------------------

export function serialiseProject(project) {
  return JSON.stringify({ ...project, formatVersion: formatVersionFor(project) }, null, 2);
}
