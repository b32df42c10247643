// The checks before export: things worth fixing before the site goes online,
// as plain sentences in a fixed order. They read the project and never block
// the export.
import { asObject, asString } from '../model/values.js';
import { readSettings, siteAddress } from '../model/settings.js';
import { safeHref } from '../model/links.js';
import { TEMPLATES } from '../model/templates.js';
import { ownDescription, sharePicture, sitePages } from '../model/page-data.js';
import { colourContrast } from '../lib/colour.js';
import { barColour, barTextColour } from '../render/menubar.js';
import { buttonProblem, countProblems, knownTargets } from './counting.js';
import { placedFinding, tallyTotal } from './places.js';

// The least contrast the menu bar's name and links need on the bar's fill.
const BAR_CONTRAST = 3;

// Each counted kind's sentence for `n` of them; text links say `where`.
const COUNTED = {
  noLink: (n) =>
    n === 1
      ? "1 button has no link set. It won't go anywhere when clicked."
      : `${n} buttons have no link set. They won't go anywhere when clicked.`,
  deletedPage: (n) =>
    n === 1
      ? '1 button points at a page that has been deleted.'
      : `${n} buttons point at pages that have been deleted.`,
  deletedSection: (n) =>
    n === 1
      ? '1 button points at a section that has been deleted.'
      : `${n} buttons point at sections that have been deleted.`,
  templateAddress: (n) =>
    n === 1
      ? '1 Directions button still leads to "123 Your Street, Your Town". Type your own address in its Link box, and Google gets it too.'
      : `${n} Directions buttons still lead to "123 Your Street, Your Town". Type your own address in their Link boxes, and Google gets it too.`,
  brokenTextLink: (n, where) =>
    n === 1
      ? `1 link in your text points at a section that isn't ${where}. It won't go anywhere when clicked.`
      : `${n} links in your text point at sections that aren't ${where}. They won't go anywhere when clicked.`,
  pictureLinkUnset: (n) =>
    n === 1
      ? '1 picture is meant to be a link but has no link set yet. A click on it goes nowhere.'
      : `${n} pictures are meant to be links but have no link set yet. A click on them goes nowhere.`,
  pictureLinkDeleted: (n) =>
    n === 1
      ? '1 picture links to a section or page that has been deleted.'
      : `${n} pictures link to sections or pages that have been deleted.`,
  noDescription: (n) =>
    n === 1
      ? '1 picture has no description. Screen readers and Google both rely on it.'
      : `${n} pictures have no description. Screen readers and Google both rely on them.`,
  emptyPicture: (n) =>
    n === 1
      ? '1 picture has no photo yet, so your website shows a grey "Add a photo" box in its place. Double-click it to add a photo, or delete it.'
      : `${n} pictures have no photo yet, so your website shows grey "Add a photo" boxes in their place. Double-click each to add a photo, or delete them.`,
  emptySection: (n) =>
    n === 1
      ? '1 section is empty, so your website shows a blank band there. Add something to it, or delete it.'
      : `${n} sections are empty, so your website shows blank bands there. Add something to them, or delete them.`,
  sampleWords: (n, where, sample) =>
    n === 1
      ? `1 text still holds the template's sample words, such as "${sample}". Put your own words in their place before your website goes online.`
      : `${n} texts still hold the template's sample words, such as "${sample}". Put your own words in their place before your website goes online.`,
};

// Sample words quoted in a finding: at most about 40 characters, cut
// between words, and without a closing full stop (the finding's own follows).
const SAMPLE_QUOTE = 40;

function quotedSample(sample) {
  if (sample.length <= SAMPLE_QUOTE) return sample.replace(/\.$/, '');
  const cut = sample.slice(0, SAMPLE_QUOTE + 1);
  const space = cut.lastIndexOf(' ');
  return `${(space > 0 ? cut.slice(0, space) : cut.slice(0, SAMPLE_QUOTE)).replace(/[\s,.;:]+$/u, '')}\u2026`;
}

function countedFindings(project, counts, kinds) {
  const where = sitePages(project).length > 1 ? 'on the site' : 'on the page';
  const sample = quotedSample(counts.firstSample);
  const out = [];
  for (const kind of kinds) {
    const n = tallyTotal(counts[kind]);
    if (n > 0) out.push(placedFinding(project, counts[kind], COUNTED[kind](n, where, sample)));
  }
  return out;
}

const MENU_BUTTON = {
  noLink: "The button in the menu bar has no link set. It won't go anywhere when clicked.",
  deletedPage: 'The button in the menu bar points at a page that has been deleted.',
  deletedSection: 'The button in the menu bar points at a section that has been deleted.',
};

function menuBarFindings(project, settings, rawSettings) {
  const nav = settings.nav;
  if (!nav.enabled) return [];
  const out = [];
  const button = nav.button && nav.button.show && nav.button.text.trim() ? nav.button : null;
  if (button) {
    const text = MENU_BUTTON[buttonProblem(button, knownTargets(project))];
    if (text) out.push(text);
  }
  const incomplete = nav.extraLinks.filter((link) => !link.text.trim() || !safeHref(link.link)).length;
  if (incomplete === 1)
    out.push('A link of your own in the menu bar has no words or no web address, so the bar leaves it out.');
  else if (incomplete > 1)
    out.push(
      `${incomplete} links of your own in the menu bar have no words or no web address, so the bar leaves them out.`,
    );
  const pages = sitePages(project);
  const hardToRead = (which) =>
    pages.some(
      (page) => colourContrast(barTextColour(rawSettings, page, which), barColour(rawSettings, page)) < BAR_CONTRAST,
    );
  if (nav.linkColor && hardToRead('link'))
    out.push(
      "The links in the menu bar are hard to read on the bar's color. Pick another color under Links in the bar.",
    );
  const logoAlone = nav.logo && nav.logoMode === 'only';
  if (nav.nameColor && settings.siteName.trim() && !logoAlone && hardToRead('name'))
    out.push("The name in the menu bar is hard to read on the bar's color. Pick another color under Name in the bar.");
  return out;
}

function siteNameFindings(settings) {
  const name = settings.siteName.trim();
  const out = [];
  if (!name) out.push('Your website has no name yet. Google and the browser tab will show nothing useful.');
  else if (TEMPLATES.some((template) => template.bizName === name))
    out.push(`Your website is still named "${name}". That is what people will see in Google.`);
  if (!settings.description.trim())
    out.push('No short description yet. Google will pick its own text for the grey line under your name.');
  return out;
}

const quotedName = (page) => `"${asString(page.name).trim() || 'Untitled'}"`;

function pageDescriptionFindings(project, settings) {
  const pages = sitePages(project);
  if (pages.length < 2) return [];
  const out = [];
  const siteDescription = settings.description.trim();
  const missing = siteDescription ? pages.slice(1).filter((page) => !ownDescription(page)) : [];
  if (missing.length === 1) {
    out.push(
      `The page ${quotedName(missing[0])} has no description of its own, so it uses your home page's. Give it its own under Pages, so Google can tell your pages apart.`,
    );
  } else if (missing.length > 1) {
    out.push(
      `${missing.length} pages have no description of their own, so they use your home page's: ${missing.map(quotedName).join(', ')}. Give each its own under Pages, so Google can tell your pages apart.`,
    );
  }
  const byDescription = new Map();
  pages.forEach((page, i) => {
    const description = i === 0 ? siteDescription : ownDescription(page);
    if (!description) return;
    if (!byDescription.has(description)) byDescription.set(description, []);
    byDescription.get(description).push(page);
  });
  for (const same of byDescription.values()) {
    if (same.length < 2) continue;
    out.push(
      `${same.map(quotedName).join(' and ')} have the same description. Change it on all but one under Pages, so Google can tell them apart.`,
    );
  }
  return out;
}

function shareFindings(project, rawSettings) {
  if (!sharePicture(project) || siteAddress(rawSettings)) return [];
  return [
    "Your website's address is not filled in, so Facebook and WhatsApp may show your link without its picture. Type it under Website once your website is online, then export again.",
  ];
}

// Every finding of the checks before export, in their order.
export function exportChecks(project) {
  const rawSettings = asObject(asObject(asObject(project).site).settings);
  const settings = readSettings(rawSettings);
  const counts = countProblems(project);
  return [
    ...countedFindings(project, counts, ['noLink', 'deletedPage', 'deletedSection', 'templateAddress']),
    ...menuBarFindings(project, settings, rawSettings),
    ...countedFindings(project, counts, [
      'brokenTextLink',
      'pictureLinkUnset',
      'pictureLinkDeleted',
      'noDescription',
      'emptyPicture',
      'emptySection',
      'sampleWords',
    ]),
    ...siteNameFindings(settings),
    ...pageDescriptionFindings(project, settings),
    ...shareFindings(project, rawSettings),
  ];
}
