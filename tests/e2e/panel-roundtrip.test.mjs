// Every option of every element and row panel, and the site's font lists,
// chosen through the panels themselves, stores the value it stands for in the saved file; the file
// opens as the project the panels made and saves again to the same bytes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import { isDeepStrictEqual } from 'node:util';
import { openEditor, openProject, inEditor, withoutPickers } from '../support/editor-page.mjs';
import { elementsProject } from '../fixtures/editor/elements.mjs';

const field = (page, name) => page.locator(`#propBody [data-field="${name}"]`).first();
const choose = (name, value) => (page) => field(page, name).selectOption(value);
const click = (selector) => (page) => page.click(`#propBody ${selector}`);
// A font from the site's own font list: its button opens it, a click takes the font.
const pickFont = (name, value) => async (page) => {
  const group = page.locator('#propBody [data-group="fonts"]');
  if ((await group.getAttribute('aria-expanded')) !== 'true') await group.click();
  await page.click(`#propBody [data-field="${name}"]`);
  await page.click(`#propBody [data-field="${name}"] + [role="listbox"] [data-value="${value}"]`);
};

// Each option: what is selected, how the person chooses, and where in the
// saved file the choice must land with its stored value. A place is the id of
// an element or row followed by the keys below it, or 'settings' and a key.
const OPTIONS = [
  ['element', 'el-text', 'Style: Subheading', choose('variant', 'subheading'), 'el-text props variant', 'subheading'],
  ['element', 'el-text', 'Line up: Right', choose('align', 'right'), 'el-text props align', 'right'],
  ['element', 'el-text', 'Text size: Large', choose('textsize', 'large'), 'el-text props textSize', 'large'],
  ['element', 'el-text', 'Font: Poppins', choose('font', 'poppins'), 'el-text props font', 'poppins'],
  ['element', 'el-text', 'Line length: Narrow', choose('textwidth', 'narrow'), 'el-text props textWidth', 'narrow'],
  ['element', 'el-text', 'Place: Middle', choose('blockplace', 'middle'), 'el-text props blockPlace', 'middle'],
  ['element', 'el-text', 'Text colour swatch', click('[data-textcolor="#5b3a7a"]'), 'el-text props color', '#5b3a7a'],

  ['element', 'el-img', 'Shape: Wide', click('[data-imgshape="wide"]'), 'el-img props shape', 'wide'],
  [
    'element',
    'el-img',
    'Focus: bottom left',
    click('[data-action="img-focal"][data-spot="left bottom"]'),
    'el-img props focal',
    'left bottom',
  ],
  ['element', 'el-img', 'Corners: Square', click('[data-imgcorners="square"]'), 'el-img props corners', 'square'],
  ['element', 'el-img', 'Fit: Contain', choose('fit', 'contain'), 'el-img props fit', 'contain'],
  [
    'element',
    'el-img',
    'Description',
    (page) => field(page, 'alt').fill('Loaves on a board'),
    'el-img props alt',
    'Loaves on a board',
  ],
  ['element', 'el-small', 'Corners: Circle', click('[data-imgcorners="circle"]'), 'el-small props corners', 'circle'],
  ['element', 'el-small', 'Place: Right', choose('blockplace', 'right'), 'el-small props blockPlace', 'right'],

  [
    'element',
    'el-btn',
    'Add a button, typed words',
    async (page) => {
      await page.click('#propBody [data-action="btn-add"]');
      await page.keyboard.type('Write to us');
    },
    'el-btn props more 0 text',
    'Write to us',
  ],
  ['element', 'el-btn', 'Own look opened', click('[data-action="btn-own-open"]'), null, null],
  ['element', 'el-btn', 'Own size: Small', choose('ownsize', 'small'), 'el-btn props more 0 look size', 'small'],
  ['element', 'el-btn', 'Own outline: Thin', choose('ownoutline', 'thin'), 'el-btn props more 0 look outline', 'thin'],
  [
    'element',
    'el-btn',
    'Own colour swatch',
    click('[data-btnowncolor="#2b2924"]'),
    'el-btn props more 0 look color',
    '#2b2924',
  ],
  ['element', 'el-btn', 'Line up: Centre', choose('align', 'center'), 'el-btn props align', 'center'],
  [
    'element',
    'el-btn',
    'Full width on phones',
    (page) => field(page, 'phonefull').check(),
    'el-btn props phoneFull',
    true,
  ],
  ['element', 'el-btn', 'Every button: Pill', click('[data-btnshape="pill"]'), 'settings buttonShape', 'pill'],
  ['element', 'el-btn', 'Every button: colour', click('[data-btncolor="#2b2924"]'), 'settings buttonColor', '#2b2924'],
  ['element', 'el-btn', 'Every button: Figtree', choose('btnfont', 'figtree'), 'settings buttonFont', 'figtree'],
  ['element', 'el-btn', 'Every button: Extra large', choose('btnsize', 'xlarge'), 'settings buttonSize', 'xlarge'],
  ['element', 'el-btn', 'Every button: Thick', choose('btnoutline', 'thick'), 'settings buttonOutline', 'thick'],

  ['element', 'el-social', 'Line up: Right', choose('align', 'right'), 'el-social props align', 'right'],
  ['element', 'el-social', 'Icon size: Large', choose('iconsize', 'large'), 'el-social props size', 'large'],
  [
    'element',
    'el-social',
    'Icon colour swatch',
    click('[data-iconcolor="#1f4e79"]'),
    'el-social props color',
    '#1f4e79',
  ],

  ['element', 'el-spacer', 'Height: Small', choose('height', 'small'), 'el-spacer props height', 'small'],

  ['element', 'el-card', 'Background: Colour', choose('bgtype', 'color'), 'el-card props background type', 'color'],
  [
    'element',
    'el-card',
    'Background colour swatch',
    click('[data-bgcolor="#2b6a4f"]'),
    'el-card props background value',
    '#2b6a4f',
  ],
  ['element', 'el-card', 'Text tone: Light', choose('texttone', 'light'), 'el-card props textTone', 'light'],
  [
    'element',
    'el-card',
    'Contents placed bottom centre',
    click('[data-action="card-place"][data-spot="center bottom"]'),
    'el-card props place',
    'center bottom',
  ],
  ['element', 'el-card', 'Padding: None', choose('padding', 'none'), 'el-card props padding', 'none'],
  ['element', 'el-card', 'Corners: Round', choose('radius', 'round'), 'el-card props radius', 'round'],

  ['row', 'row-card', 'Line things up: Bottom', choose('rowalign', 'bottom'), 'row-card align', 'bottom'],

  [null, null, 'Headings: Cinzel', pickFont('headfont', 'cinzel'), 'settings fonts heading', 'cinzel'],
  [null, null, 'Body text: Mulish', pickFont('bodyfont', 'mulish'), 'settings fonts body', 'mulish'],
];

// The value at a place of a project (see OPTIONS), or undefined.
function storedAt(project, place) {
  const [head, ...keys] = place.split(' ');
  let at = head === 'settings' ? project.site.settings : findById(project.site, head);
  for (const key of keys) at = at?.[key];
  return at;
}

function findById(node, id) {
  if (Array.isArray(node)) {
    for (const item of node) {
      const found = findById(item, id);
      if (found) return found;
    }
    return undefined;
  }
  if (node === null || typeof node !== 'object') return undefined;
  if (node.id === id) return node;
  for (const value of Object.values(node)) {
    const found = findById(value, id);
    if (found) return found;
  }
  return undefined;
}

test('every panel option stores its value; saved and opened, the file gives the same bytes', async () => {
  const b = await openEditor({ before: withoutPickers });
  const { page } = b;
  const select = (kind, id) =>
    inEditor(page, async (m, { kind, id }) => (await import('/page/editor/canvas/selection.js')).select(kind, id), {
      kind,
      id,
    });
  try {
    const fixture = elementsProject();
    await openProject(page, fixture);
    for (const [kind, id, name, act, place, value] of OPTIONS) {
      if (place) assert.notDeepEqual(storedAt(fixture, place), value, `${name}: the fixture already holds ${place}`);
      await select(kind, id);
      await act(page);
    }

    const first = await save(page);
    const saved = JSON.parse(first.toString('utf8'));
    const missed = OPTIONS.filter(
      ([, , , , place, value]) => place && !isDeepStrictEqual(storedAt(saved, place), value),
    ).map(
      ([, id, name, , place, value]) =>
        `${id} ${name}: ${place} is ${JSON.stringify(storedAt(saved, place))}, not ${JSON.stringify(value)}`,
    );
    assert.deepEqual(missed, [], 'options whose value the saved file does not hold');
    const made = await inEditor(page, ({ state }) => state.editor.project);
    assert.deepEqual(saved.site, made.site, 'the file holds what the panels made');
    assert.equal(saved.formatVersion, 6);

    await openProject(page, saved, 'Everything.tavelune');
    const second = await save(page);
    assert.ok(second.equals(first), 'the second save differs from the first');
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});

async function save(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btnSave')]);
  return fs.readFile(await download.path());
}
