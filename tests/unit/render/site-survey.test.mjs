// The style sheet of a large site keeps each section's survey between calls:
// whatever changes in place in any section must show in the next sheet, as a
// sheet made from a fresh copy of the project shows it.
import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteStyleSheet } from '../../../page/render/styles.js';
import { usedFontFaces } from '../../../page/render/font-rules.js';
import { everyElementProject } from '../../fixtures/render/projects.mjs';

// A site of 40 pages, each a copy of the fixture's sections with ids of its own.
function bigSite() {
  const project = everyElementProject();
  const sections = project.site.pages.flatMap((page) => page.sections);
  project.site.pages = Array.from({ length: 40 }, (_, p) => ({
    id: `pg${p}`,
    name: p === 0 ? 'Home' : `Page ${p + 1}`,
    sections: structuredClone(sections).map((section, s) => ({ ...section, id: `s${p}-${s}` })),
  }));
  return project;
}

const elementsOf = (section) =>
  section.rows.flatMap((row) => row.elements.flatMap((e) => [e, ...(e.type === 'card' ? e.props.children : [])]));
const first = (section, type) => elementsOf(section).find((e) => e.type === type);
// Page 37's first section (texts and buttons) and its second (pictures and a card).
const on37 = (project) => project.site.pages[36].sections[0];
const about37 = (project) => project.site.pages[36].sections[1];

// Each change is made in place, on page 37 unless it says otherwise, and
// says whether the sheet must show it (some change nothing the sheet says).
const words = (p) => first(on37(p), 'text');
const CHANGES = [
  ['a text takes a font of its own', (p) => (words(p).props.font = 'inter'), true],
  ['its words become italic', (p) => (words(p).props.text = 'Now <em>slanted</em>'), true],
  ['it becomes a subheading', (p) => (words(p).props.variant = 'subheading'), false],
  [
    'a link gets an underline mode',
    (p) => (words(p).props.text = '<a href="https://x.example" data-line="never">x</a>'),
    true,
  ],
  [
    'a section moves to another page',
    (p) => p.site.pages[2].sections.push(...p.site.pages[35].sections.splice(0, 1)),
    false,
  ],
  ['the text is removed', (p) => on37(p).rows[0].elements.shift(), true],
  ['pictures get square corners', (p) => elementsOf(about37(p)).forEach(square), true],
  ['every picture takes a shape', (p) => p.site.pages.forEach((page) => page.sections.forEach(shapeAll)), true],
  ['a button look takes a font', (p) => buttonsOf(p).forEach((b) => (b.props.look = { font: 'poppins' })), true],
  ['the site fonts change', (p) => (p.site.settings.fonts = { heading: 'inter', body: 'playfair' }), true],
  ['an element is replaced by a new one', (p) => (on37(p).rows[0].elements[0] = textOf('cormorant')), true],
  ['a text in a card takes a font', (p) => cardTexts(p).forEach((t) => (t.props.font = 'mulish')), true],
];

function square(element) {
  if (element.type === 'image') element.props.corners = 'square';
}
function shapeAll(section) {
  for (const element of elementsOf(section)) if (element.type === 'image') element.props.shape = 'wide';
}
const buttonsOf = (p) =>
  p.site.pages.flatMap((page) => page.sections.flatMap(elementsOf)).filter((e) => e.type === 'button');
const cardTexts = (p) =>
  elementsOf(about37(p))
    .filter((e) => e.type === 'card')
    .flatMap((card) => card.props.children.filter((c) => c.type === 'text'));
const textOf = (font) => ({ id: 'new', type: 'text', colSpan: 12, props: { text: 'New <em>words</em>', font } });

test('the site sheet follows every change made in place, as a fresh copy gives it', () => {
  const project = bigSite();
  let before = siteStyleSheet(project);
  assert.ok(siteStyleSheet(project) === before, 'the same sheet twice');
  for (const [what, change, shows] of CHANGES) {
    change(project);
    const sheet = siteStyleSheet(project);
    assert.ok(sheet === siteStyleSheet(structuredClone(project)), `the sheet after: ${what}`);
    assert.deepEqual(
      usedFontFaces(project).map((f) => f.file),
      usedFontFaces(structuredClone(project)).map((f) => f.file),
      what,
    );
    if (shows) assert.ok(sheet !== before, `the sheet shows: ${what}`);
    before = sheet;
  }
});

test('a font chosen for one text on page 37 adds its rule and faces, and goes again when taken back', () => {
  const project = bigSite();
  const plain = siteStyleSheet(project);
  assert.ok(!plain.includes('font-inter'), 'no Inter before');
  const words = first(on37(project), 'text');
  words.props.font = 'inter';
  const withFont = siteStyleSheet(project);
  assert.ok(withFont.includes('.qm-el-text.font-inter{'), 'the rule of the text in Inter');
  assert.ok(withFont.includes('@font-face{font-family:"QM Inter"'), 'the faces of Inter');
  delete words.props.font;
  assert.ok(siteStyleSheet(project) === plain, 'the sheet as before');
});
