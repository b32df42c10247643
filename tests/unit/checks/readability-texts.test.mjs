import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blankProject } from '../../../page/model/factories.js';
import { placeText, quoteWords, readabilityTexts } from '../../../page/checks/readability-texts.js';
import { FOOTER } from '../../../page/checks/places.js';

test('quoteWords quotes six words whole and cuts longer texts after six', () => {
  const cases = [
    ['Fresh bread', '"Fresh bread"'],
    ['  One\ttwo \n three  ', '"One two three"'],
    ['One two three four five six', '"One two three four five six"'],
    ['One two three four five six, seven', '"One two three four five six…"'],
    ['One two three four five six?! seven eight', '"One two three four five six…"'],
    ['One two three four five "six" seven', '"One two three four five "six"…"'],
  ];
  for (const [text, quoted] of cases) assert.equal(quoteWords(text), quoted, text);
});

test('placeText names the section by its place, its kind or its own label', () => {
  const cases = [
    [null, 3, 'on the page'],
    [{ sectionType: 'footer' }, 0, 'in the top section'],
    [{ sectionType: 'about', navLabel: 'Our story' }, 0, 'in the top section'],
    [{ sectionType: 'footer', navLabel: 'Find us' }, 4, 'in the footer'],
    [{ sectionType: 'about', navLabel: ' Our story ' }, 1, 'in the Our story section'],
    [{ sectionType: 'testimonials' }, 2, 'in the Reviews section'],
    [{ sectionType: 'hero' }, 2, 'in the Home section'],
    [{ sectionType: 'custom' }, 2, 'in section 3 from the top'],
    [{ sectionType: 'custom', navLabel: '  ' }, 5, 'in section 6 from the top'],
  ];
  for (const [section, index, text] of cases) assert.equal(placeText(section, index), text);
});

function twoPages() {
  const project = blankProject();
  project.site.pages = [
    { id: 'home', name: 'Home', sections: [] },
    { id: 'pg-menu', name: 'Menu', sections: [] },
  ];
  return project;
}

const contrast = (words, order, extra = {}) => ({
  words,
  order,
  section: { sectionType: 'custom' },
  sectionIndex: 1,
  page: extra.page,
  ratio: 2,
  button: false,
  onPhoto: false,
  ...extra,
});

test('finding texts: buttons, words on colours and on photos, headings too wide', () => {
  const project = blankProject();
  const home = project.site.pages[0];
  const found = readabilityTexts(
    project,
    [
      contrast('On a photo', 2, { page: home, onPhoto: true }),
      contrast('Book now', 1, { page: home, button: true }),
      contrast('Grey words', 3, { page: home, section: { sectionType: 'about' }, sectionIndex: 0 }),
    ],
    [{ words: 'Supercalifragilistic', order: 1, page: home, section: { sectionType: 'hero' }, sectionIndex: 2 }],
  );
  assert.deepEqual(found, [
    'The "Book now" button in section 2 from the top is hard to read.',
    '"On a photo" in section 2 from the top is hard to read on the photo behind it.',
    '"Grey words" in the top section is hard to read on its background.',
    'The heading "Supercalifragilistic" in the Home section is too wide for a phone screen. Try a smaller Text size or a shorter word.',
  ]);
});

test('on a site of several pages a finding names its page, but not in the shared footer', () => {
  const project = twoPages();
  const [home, menu] = project.site.pages;
  const found = readabilityTexts(
    project,
    [
      contrast('Book now', 1, { page: menu, button: true }),
      contrast('Grey words', 2, { page: home }),
      contrast('Footer words', 3, { page: FOOTER, section: { sectionType: 'footer' }, sectionIndex: 4 }),
    ],
    [{ words: 'Supercalifragilistic', order: 1, page: menu, section: null, sectionIndex: 0 }],
  );
  assert.deepEqual(found, [
    'On the Menu page, the "Book now" button in section 2 from the top is hard to read.',
    'On the Home page, "Grey words" in section 2 from the top is hard to read on its background.',
    '"Footer words" in the footer is hard to read on its background.',
    'On the Menu page, the heading "Supercalifragilistic" on the page is too wide for a phone screen. Try a smaller Text size or a shorter word.',
  ]);
});

test('four findings of a kind are listed; beyond four, three and a count, in their order', () => {
  const project = blankProject();
  const home = project.site.pages[0];
  const many = (n) => Array.from({ length: n }, (_, i) => contrast(`Words ${i + 1}`, n - i, { page: home }));
  const heading = (i) => ({ words: `Heading ${i}`, order: i, page: home, section: null, sectionIndex: 0 });
  const sentence = (i) => `"Words ${i}" in section 2 from the top is hard to read on its background.`;
  assert.deepEqual(readabilityTexts(project, many(4), []), [sentence(4), sentence(3), sentence(2), sentence(1)]);
  assert.deepEqual(readabilityTexts(project, many(6), []), [
    sentence(6),
    sentence(5),
    sentence(4),
    '3 more pieces of text are hard to read too.',
  ]);
  const widths = readabilityTexts(project, many(5), [1, 2, 3, 4, 5, 6, 7].map(heading));
  assert.deepEqual(widths.slice(3), [
    '2 more pieces of text are hard to read too.',
    'The heading "Heading 1" on the page is too wide for a phone screen. Try a smaller Text size or a shorter word.',
    'The heading "Heading 2" on the page is too wide for a phone screen. Try a smaller Text size or a shorter word.',
    'The heading "Heading 3" on the page is too wide for a phone screen. Try a smaller Text size or a shorter word.',
    '4 more headings are too wide for a phone screen too.',
  ]);
  assert.deepEqual(readabilityTexts(project, [], []), []);
});
