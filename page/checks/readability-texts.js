// The sentences of the readability check: which words, where on the page,
// and what is wrong with them.
import { asObject } from '../model/values.js';
import { sectionName } from '../model/readers.js';
import { sitePages } from '../model/page-data.js';
import { FOOTER, pagePrefix } from './places.js';

// Findings of one kind listed one by one; beyond that, three and a count.
const LISTED = 4;
const LISTED_BEFORE_COUNT = 3;
const QUOTED_WORDS = 6;

// The words in double quotes: six at most, the rest cut with "…".
export function quoteWords(text) {
  const words = String(text).replace(/\s+/g, ' ').trim().split(' ');
  if (words.length <= QUOTED_WORDS) return `"${words.join(' ')}"`;
  const shown = words
    .slice(0, QUOTED_WORDS)
    .join(' ')
    .replace(/[,;:.!?]+$/, '');
  return `"${shown}…"`;
}

// Where a section is on its page; `index` counts the page's sections and
// then the shared footer.
export function placeText(section, index) {
  if (!section) return 'on the page';
  if (index === 0) return 'in the top section';
  if (asObject(section).sectionType === 'footer') return 'in the footer';
  const name = sectionName(section);
  if (name) return `in the ${name} section`;
  return `in section ${index + 1} from the top`;
}

// A finding on a page of a site of several pages names the page first.
function onPage(project, finding, sentence) {
  if (finding.page === FOOTER || sitePages(project).length < 2) return sentence;
  return `${pagePrefix(project, new Set([finding.page]))}, ${sentence.replace(/^The /, 'the ')}`;
}

function contrastSentence(finding) {
  const words = quoteWords(finding.words);
  const place = placeText(finding.section, finding.sectionIndex);
  if (finding.button) return `The ${words} button ${place} is hard to read.`;
  return `${words} ${place} is hard to read ${finding.onPhoto ? 'on the photo behind it' : 'on its background'}.`;
}

function widthSentence(finding) {
  const place = placeText(finding.section, finding.sectionIndex);
  return `The heading ${quoteWords(finding.words)} ${place} is too wide for a phone screen. Try a smaller Text size or a shorter word.`;
}

function listed(project, findings, sentence, rest) {
  const sorted = [...findings].sort((a, b) => a.order - b.order);
  const shown = sorted.length > LISTED ? sorted.slice(0, LISTED_BEFORE_COUNT) : sorted;
  const out = shown.map((finding) => onPage(project, finding, sentence(finding)));
  if (shown.length < sorted.length) out.push(rest(sorted.length - shown.length));
  return out;
}

// The sentences for the findings of a run: contrast first, then width.
// A finding is `{words, section, sectionIndex, page, order}` (page: a page
// or FOOTER), a contrast finding also `{ratio, button, onPhoto}`.
export function readabilityTexts(project, contrast, width) {
  return [
    ...listed(project, contrast, contrastSentence, (n) => `${n} more pieces of text are hard to read too.`),
    ...listed(project, width, widthSentence, (n) => `${n} more headings are too wide for a phone screen too.`),
  ];
}
