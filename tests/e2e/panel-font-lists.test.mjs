// The heading and body font lists of the site panel in Chromium: the
// editor's own list (a button and its list box), by keyboard and by mouse.
// Each option is drawn in its own font, a choice stores the same value as
// before in one undo step, Escape and a click outside change nothing, the
// focus comes back to the button, the list never leaves the document while
// its own event runs, and axe-core finds no serious problem with the list
// open or closed.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';
import { selectionProject } from '../fixtures/editor/projects.mjs';
import { FONTS } from '../../page/model/options.js';
import { FONT_CATALOGUE } from '../../page/render/font-catalogue.js';

let b;
let page;
before(async () => {
  b = await openEditor();
  page = b.page;
  // Watches every event in a list box from its start (a capturing listener
  // on the window) to the end of the list's own handlers (a listener on the
  // list added then, which runs after them): a list taken out meanwhile is
  // written down.
  await page.evaluate(() => {
    window.__listsDetached = [];
    for (const type of ['click', 'keydown', 'pointerdown', 'pointerup']) {
      window.addEventListener(
        type,
        (event) => {
          const list = event.target.closest?.('[role="listbox"]');
          if (!list) return;
          const parent = list.parentNode;
          const check = () => {
            if (!list.isConnected || list.parentNode !== parent)
              window.__listsDetached.push(`${type} of ${list.previousElementSibling?.dataset.field}`);
          };
          list.addEventListener(type, check, { once: true });
        },
        true,
      );
    }
  });
});
after(() => b?.close());

const HEADING_IDS = FONTS.map((f) => f.id);
const BODY_IDS = FONTS.filter((f) => f.kind !== 'headings').map((f) => f.id);

async function fresh(fonts) {
  await page.evaluate(() => (window.__listsDetached = []));
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  const project = selectionProject();
  if (fonts) project.site.settings.fonts = fonts;
  await openProject(page, project);
  await inEditor(page, async () => {
    const { panelState } = await import('/page/editor/panel/panel-state.js');
    (await import('/page/editor/canvas/selection.js')).select(null, null);
    for (const key of Object.keys(panelState.open)) panelState.open[key] = key === 'fonts';
    (await import('/page/editor/panel/panel.js')).renderPanel();
  });
}

const button = (field) => page.locator(`#propBody [data-field="${field}"]`);
const listOf = (field) => page.locator(`#propBody [data-field="${field}"] + [role="listbox"]`);
const fonts = () => inEditor(page, ({ state }) => state.editor.project.site.settings.fonts ?? null);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);

// What the person sees of a list: its button's words and state, whether
// the list box is shown, its active option and the focused control.
const shown = (field) =>
  page.evaluate((field) => {
    const button = document.querySelector(`#propBody [data-field="${field}"]`);
    const list = button.nextElementSibling;
    const active = list.getAttribute('aria-activedescendant');
    const focused = document.activeElement;
    return {
      text: button.textContent,
      expanded: button.getAttribute('aria-expanded'),
      open: !list.hidden,
      active: active ? document.getElementById(active).dataset.value : null,
      selected: [...list.querySelectorAll('[aria-selected="true"]')].map((o) => o.dataset.value),
      focus: focused === list ? 'list' : focused.dataset.field || focused.tagName,
    };
  }, field);

test('by keyboard: arrows, Home and End, typed letters, Enter and Space choose; Escape changes nothing', async () => {
  await fresh();
  const steps = await undoCount();
  await button('headfont').focus();
  await page.keyboard.press('ArrowDown');
  let now = await shown('headfont');
  assert.deepEqual(now, {
    text: 'Georgia',
    expanded: 'true',
    open: true,
    active: 'georgia',
    selected: ['georgia'],
    focus: 'list',
  });

  // Moving and finding change nothing until a choice is taken.
  const moves = [
    ['ArrowDown', HEADING_IDS[1]],
    ['ArrowDown', HEADING_IDS[2]],
    ['ArrowUp', HEADING_IDS[1]],
    ['End', HEADING_IDS.at(-1)],
    ['Home', HEADING_IDS[0]],
    ['ArrowUp', HEADING_IDS[0]],
    ['p', 'playfair'],
    ['p', 'poppins'],
  ];
  for (const [key, active] of moves) {
    await page.keyboard.press(key);
    assert.equal((await shown('headfont')).active, active, `after ${key}`);
  }
  assert.equal(await fonts(), null);

  await page.keyboard.press('Escape');
  now = await shown('headfont');
  assert.deepEqual(
    { text: now.text, expanded: now.expanded, open: now.open, focus: now.focus },
    { text: 'Georgia', expanded: 'false', open: false, focus: 'headfont' },
    'Escape closes the list and gives the focus back to the button',
  );
  assert.equal(await undoCount(), steps, 'Escape takes no step');
  assert.equal(await fonts(), null);

  // Enter opens it at the current font; the letters find Cinzel; Enter takes it.
  await page.keyboard.press('Enter');
  assert.equal((await shown('headfont')).active, 'georgia');
  await page.keyboard.type('ci');
  await page.keyboard.press('Enter');
  assert.deepEqual(await fonts(), { heading: 'cinzel', body: 'georgia' });
  assert.equal(await undoCount(), steps + 1, 'one undo step');
  await page.waitForFunction(() => document.activeElement?.dataset.field === 'headfont');
  now = await shown('headfont');
  assert.deepEqual(
    { text: now.text, open: now.open, selected: now.selected },
    { text: 'Cinzel (headings only)', open: false, selected: ['cinzel'] },
  );

  // Space opens the body list and, after a move, takes the option.
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => document.activeElement?.dataset.field === 'bodyfont');
  await page.keyboard.press(' ');
  assert.equal((await shown('bodyfont')).open, true);
  await page.keyboard.type('mo');
  assert.equal((await shown('bodyfont')).active, 'montserrat', 'two letters find the font they start');
  await page.keyboard.press('End');
  assert.equal((await shown('bodyfont')).active, BODY_IDS.at(-1));
  await page.keyboard.press(' ');
  assert.deepEqual(await fonts(), { heading: 'cinzel', body: 'poppins' });
  assert.equal(await undoCount(), steps + 2);
  await page.waitForFunction(() => document.activeElement?.dataset.field === 'bodyfont');

  // The font in use again takes no step.
  await page.keyboard.press('ArrowUp');
  assert.equal((await shown('bodyfont')).active, 'poppins');
  await page.keyboard.press('Enter');
  assert.equal(await undoCount(), steps + 2, 'the same font again takes no step');

  // One undo brings the body font back, and the list shows it.
  await inEditor(page, ({ actions }) => actions.undo());
  assert.deepEqual(await fonts(), { heading: 'cinzel', body: 'georgia' });
  assert.equal((await shown('bodyfont')).text, 'Georgia');
  assert.deepEqual(await page.evaluate(() => window.__listsDetached), []);
});

test('by mouse: a click opens the list and a click on a font takes it; a click outside changes nothing', async () => {
  await fresh({ heading: 'fraunces', body: 'figtree' });
  const steps = await undoCount();
  await button('headfont').click();
  assert.equal((await shown('headfont')).open, true);
  await page.click('#propHead');
  assert.equal((await shown('headfont')).open, false, 'a click outside closes the list');
  assert.deepEqual(await fonts(), { heading: 'fraunces', body: 'figtree' });

  await button('headfont').click();
  await listOf('headfont').locator('[data-value="oswald"]').click();
  assert.deepEqual(await fonts(), { heading: 'oswald', body: 'figtree' });
  assert.equal(await undoCount(), steps + 1);
  await page.waitForFunction(() => document.activeElement?.dataset.field === 'headfont');
  const now = await shown('headfont');
  assert.deepEqual([now.text, now.open], ['Oswald (headings only)', false]);
  assert.equal(
    await page.locator('[data-fontpair="warm"]').getAttribute('aria-pressed'),
    'false',
    'the rebuilt panel shows the new pair',
  );
  // The button draws the chosen font.
  assert.match(await button('headfont').evaluate((n) => getComputedStyle(n).fontFamily), /^"QM Oswald"/);

  await button('bodyfont').click();
  await listOf('bodyfont').locator('[data-value="figtree"]').click();
  assert.equal(await undoCount(), steps + 1, 'the font in use takes no step');
  await inEditor(page, ({ actions }) => actions.undo());
  assert.deepEqual(await fonts(), { heading: 'fraunces', body: 'figtree' });
  assert.deepEqual(await page.evaluate(() => window.__listsDetached), []);
});

test('each option is drawn in its own font, whose face is loaded once the list opens', async () => {
  await fresh();
  for (const [field, ids] of [
    ['headfont', HEADING_IDS],
    ['bodyfont', BODY_IDS],
  ]) {
    await button(field).click();
    const drawn = await listOf(field)
      .locator('[role="option"]')
      .evaluateAll((options) => options.map((o) => [o.dataset.value, getComputedStyle(o).fontFamily]));
    assert.deepEqual(
      drawn.map(([id]) => id),
      ids,
    );
    for (const [id, family] of drawn) {
      const font = FONT_CATALOGUE.find((f) => f.id === id);
      const first = font.family ? `"${font.family}"` : 'Georgia';
      assert.ok(family.startsWith(first), `${id} is drawn in ${family}`);
    }
    await page.keyboard.press('Escape');
  }
  // The embedded upright faces of every font are in use, not their fallbacks.
  const families = FONT_CATALOGUE.filter((f) => f.family).map((f) => f.family);
  const loaded = await page.evaluate(async (families) => {
    await document.fonts.ready;
    return families.filter((family) =>
      [...document.fonts].some((face) => face.family === family && face.style === 'normal' && face.status === 'loaded'),
    );
  }, families);
  assert.deepEqual(loaded, families);
});

test('axe-core finds no serious or critical problem with a font list closed or open, in both themes', async () => {
  await fresh();
  for (const theme of ['light', 'dark']) {
    await page.evaluate((theme) => (document.documentElement.dataset.theme = theme), theme);
    await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: `the Fonts group (${theme})` });
    await button('headfont').click();
    await page.keyboard.press('ArrowDown');
    await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: `an open font list (${theme})` });
    await page.keyboard.press('Escape');
  }
  // The names a screen reader gives the button and the list.
  const names = await page.evaluate(() => {
    const button = document.querySelector('#propBody [data-field="headfont"]');
    const named = (node) =>
      node
        .getAttribute('aria-labelledby')
        .split(' ')
        .map((id) => document.getElementById(id).textContent)
        .join(' ');
    return [named(button), named(button.nextElementSibling), button.getAttribute('aria-haspopup')];
  });
  assert.deepEqual(names, ['Headings Georgia', 'Headings', 'listbox']);
});
