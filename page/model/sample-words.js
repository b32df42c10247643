// The words a template writes for the person until they write their own:
// its business name and the sentences of its texts (the tagline, the about
// text, the menu lines, the reviews, the address line). Which texts of a
// project still hold them, and putting the website's name in place of the
// template's name in one go.
import { asString, isObject } from './values.js';
import { cleanRichText, parseStoredText } from './richtext.js';
import { forEachElement, pagesOf } from './walkers.js';
import { projectTemplates, templateSampleTexts } from './templates.js';

// A text's words as lines of plain text, from its cleaned markup (where
// words are escaped and lines end in <br> or a closing block tag).
const LINE_ENDS = /<br>|<\/(?:p|li|h1|h2|h3|div)>/g;
const ENTITIES = new Map([
  ['&amp;', '&'],
  ['&lt;', '<'],
  ['&gt;', '>'],
  ['&quot;', '"'],
  ['&#39;', "'"],
  ['&nbsp;', '\u00a0'],
]);

export function plainWords(cleaned) {
  return asString(cleaned)
    .replace(LINE_ENDS, '\n')
    .replace(/<[^>]*>/g, '')
    .replace(/&(?:amp|lt|gt|quot|#39|nbsp);/g, (entity) => ENTITIES.get(entity));
}

// The sentences of plain words: each line, split after a full stop, a
// question or exclamation mark (and a closing quote) that a blank follows;
// blanks run together. "Espresso · 2.20" stays whole.
export function sentencesOf(plain) {
  return asString(plain)
    .split(/\n|(?<=[.!?\u2026]["'\u201d\u2019)]?)\s+/u)
    .map((s) => s.replace(/\s+/g, ' ').trim())
    .filter(Boolean);
}

const oneLine = (text) => asString(text).replace(/\s+/g, ' ');

// What counts as sample words for `project`: the templates' business names
// and a set of their sample sentences.
export function sampleWordsOf(project) {
  const templates = projectTemplates(project);
  const sentences = new Set();
  for (const template of templates) {
    for (const text of templateSampleTexts(template)) for (const s of sentencesOf(text)) sentences.add(s);
  }
  return { names: templates.map((t) => t.bizName), sentences };
}

// The first sample words that the plain words hold, or ''.
export function heldSample(plain, samples) {
  const line = oneLine(plain);
  const name = samples.names.find((n) => line.includes(n));
  if (name) return name;
  return sentencesOf(plain).find((s) => samples.sentences.has(s)) ?? '';
}

// Cleaning parses HTML, so the plain words of each stored text are kept
// while the person types in the panel; the memo is emptied when it grows.
const plainMemo = new Map();
const MEMO_LIMIT = 5000;

function storedPlainWords(stored) {
  const text = asString(stored);
  let plain = plainMemo.get(text);
  if (plain === undefined) {
    plain = plainWords(cleanRichText(text));
    if (plainMemo.size >= MEMO_LIMIT) plainMemo.clear();
    plainMemo.set(text, plain);
  }
  return plain;
}

function textsHolding(project, name) {
  const found = [];
  forEachElement(project, (element) => {
    if (element.type !== 'text' || !isObject(element.props)) return;
    if (oneLine(storedPlainWords(element.props.text)).includes(name)) found.push(element.props);
  });
  return found;
}

function pagesHolding(project, name) {
  return pagesOf(project).filter(
    (page) => isObject(page) && (asString(page.name).includes(name) || asString(page.navLabel).includes(name)),
  );
}

// While the website has a name of its own and texts or page names still
// hold the name of its template: `{name, texts, pages}` (the template's name
// and how many texts and pages hold it); else null.
export function templateNameLeft(project, siteName) {
  const own = asString(siteName).trim();
  if (!own) return null;
  for (const template of projectTemplates(project)) {
    const name = template.bizName;
    if (own === name) continue;
    const texts = textsHolding(project, name).length;
    const pages = pagesHolding(project, name).length;
    if (texts || pages) return { name, texts, pages };
  }
  return null;
}

// Writes `siteName` wherever texts and page names still hold the template's
// name (in the words only, their looks kept). Answers whether anything changed.
export function putSiteNameForTemplateName(project, siteName) {
  const left = templateNameLeft(project, siteName);
  if (!left) return false;
  const own = asString(siteName).trim();
  let changed = false;
  for (const props of textsHolding(project, left.name)) {
    const holder = parseStoredText(cleanRichText(asString(props.text)));
    const walker = holder.ownerDocument.createTreeWalker(holder, 4 /* NodeFilter.SHOW_TEXT */);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.data.includes(left.name)) node.data = node.data.split(left.name).join(own);
    }
    const text = cleanRichText(holder.innerHTML);
    if (text !== props.text) {
      props.text = text;
      changed = true;
    }
  }
  for (const page of pagesHolding(project, left.name)) {
    for (const key of ['name', 'navLabel']) {
      if (typeof page[key] === 'string' && page[key].includes(left.name)) {
        page[key] = page[key].split(left.name).join(own);
        changed = true;
      }
    }
  }
  return changed;
}
