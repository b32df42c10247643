// The counting pass of the checks before export: one walk over every element
// of the site that counts, per kind of problem and per place, the buttons,
// text links and pictures that lead nowhere or lack a description, the
// pictures without a photo and the texts that still hold a template's sample
// words; and a walk over the sections for those with nothing to show.
import { asObject, asString, isObject, readPicture } from '../model/values.js';
import {
  allSections,
  elementsOf,
  forEachElement,
  ownSections,
  pagesOf,
  rowsOf,
  sharedFooter,
} from '../model/walkers.js';
import { readBackground } from '../model/readers.js';
import { readSettings } from '../model/settings.js';
import { heldSample, plainWords, sampleWordsOf } from '../model/sample-words.js';
import { SOCIAL_NETWORKS, socialAddress } from '../render/social.js';
import { hasLink, isDirectionsLink, linkDisplayValue } from '../model/links.js';
import { TEMPLATE_ADDRESS, sitePages } from '../model/page-data.js';
import { readButtons } from '../model/kinds/button.js';
import { unescapeHtml } from '../lib/html.js';
import { cleanedText } from '../render/text-content.js';
import { FOOTER, addTo } from './places.js';

export const PROBLEM_KINDS = [
  'noLink',
  'deletedPage',
  'deletedSection',
  'templateAddress',
  'brokenTextLink',
  'pictureLinkUnset',
  'pictureLinkDeleted',
  'noDescription',
  'emptyPicture',
  'emptySection',
  'sampleWords',
];

// The ids links may lead to: every section of every page and the shared
// footer, and every page.
export function knownTargets(project) {
  return {
    sections: new Set(allSections(project).map((s) => s.id)),
    pages: new Set(sitePages(project).map((p) => p.id)),
  };
}

// `#top` is the top of any page, even without a section of that id.
function leadsToMissingSection(id, known) {
  return id.toLowerCase() !== 'top' && !known.sections.has(id);
}

// What is wrong with the link of a button: 'noLink', 'deletedSection',
// 'deletedPage', 'templateAddress' (directions to the template's made-up
// address) or '' for nothing. Only a text counts as a link.
export function buttonProblem(owner, known) {
  const link = asString(asObject(owner).link).trim();
  if (!link) return 'noLink';
  if (link.startsWith('#')) return leadsToMissingSection(link.slice(1), known) ? 'deletedSection' : '';
  if (/^page:/i.test(link)) return known.pages.has(link.slice(5)) ? '' : 'deletedPage';
  if (isDirectionsLink(link) && linkDisplayValue(link, 'directions').replace(/\s+/g, ' ').trim() === TEMPLATE_ADDRESS)
    return 'templateAddress';
  return '';
}

// In the text as the site shows it, every link to a section or a page that
// is not there. The page's own links are `page:<id>`; section links `#<id>`.
const TEXT_LINK = /<a href="([^"]*)"/g;

function brokenTextLinks(text, known) {
  let broken = 0;
  for (const [, escaped] of cleanedText(text).matchAll(TEXT_LINK)) {
    const href = unescapeHtml(escaped);
    if (href.length > 1 && href.startsWith('#') && leadsToMissingSection(href.slice(1), known)) broken++;
    else if (href.startsWith('page:') && !known.pages.has(href.slice(5))) broken++;
  }
  return broken;
}

function pictureLinkProblem(props, known) {
  if (!hasLink(props)) return '';
  const link = asString(props.link).trim();
  if (!link) return 'pictureLinkUnset';
  if (link.length > 1 && link.startsWith('#') && leadsToMissingSection(link.slice(1), known))
    return 'pictureLinkDeleted';
  if (/^page:/i.test(link) && !known.pages.has(link.slice(5))) return 'pictureLinkDeleted';
  return '';
}

function isDescribedOrDrawing(props) {
  const picture = readPicture(props.src);
  return !picture || /^data:image\/svg\+xml/i.test(picture) || asString(props.alt).trim() !== '';
}

// The bottom icons show in every footer section while they are on and at
// least one address gives an icon.
function bottomIconsShow(project) {
  const settings = readSettings(asObject(asObject(project).site).settings);
  return settings.socialBottom && SOCIAL_NETWORKS.some((n) => socialAddress(n.key, settings.social[n.key]) !== '');
}

// A section with nothing to show: no element but spacers, no photo behind
// it, and not a footer that shows the bottom icons.
function isEmptySection(section, iconsInFooter) {
  if (iconsInFooter && asObject(section).sectionType === 'footer') return false;
  const background = readBackground(asObject(section).background, false);
  if (background.type === 'image' && background.image) return false;
  return rowsOf(section).every((row) => elementsOf(row).every((element) => element.type === 'spacer'));
}

function countEmptySections(project, tally) {
  const iconsInFooter = bottomIconsShow(project);
  for (const page of pagesOf(project)) {
    if (!isObject(page)) continue;
    for (const section of ownSections(page)) if (isEmptySection(section, iconsInFooter)) addTo(tally, page);
  }
  const footer = sharedFooter(project);
  if (footer && isEmptySection(footer, iconsInFooter)) addTo(tally, FOOTER);
}

// `{kind: Map(place -> count)}` for every kind of PROBLEM_KINDS, where a
// place is a page or FOOTER; `firstSample` is the first of the template's
// sample words found, in site order ('' for none).
export function countProblems(project) {
  const known = knownTargets(project);
  const samples = sampleWordsOf(project);
  const counts = Object.fromEntries(PROBLEM_KINDS.map((kind) => [kind, new Map()]));
  counts.firstSample = '';
  forEachElement(project, (element, row, section, card, page) => {
    const place = page ?? FOOTER;
    const props = asObject(element.props);
    if (element.type === 'button') {
      for (const button of readButtons(props)) {
        const problem = buttonProblem(button, known);
        if (problem) addTo(counts[problem], place);
      }
    } else if (element.type === 'text') {
      const broken = brokenTextLinks(props.text, known);
      if (broken) addTo(counts.brokenTextLink, place, broken);
      const sample = heldSample(plainWords(cleanedText(props.text)), samples);
      if (sample) {
        addTo(counts.sampleWords, place);
        counts.firstSample ||= sample;
      }
    } else if (element.type === 'image') {
      const problem = pictureLinkProblem(props, known);
      if (problem) addTo(counts[problem], place);
      if (!isDescribedOrDrawing(props)) addTo(counts.noDescription, place);
      if (!readPicture(props.src)) addTo(counts.emptyPicture, place);
    }
  });
  countEmptySections(project, counts.emptySection);
  return counts;
}
