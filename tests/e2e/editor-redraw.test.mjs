// Drawing the canvas again after a change replaces only the parts of the page
// whose markup changed; the canvas must then hold exactly what drawing the
// whole page afresh gives, after every kind of change.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor, changeProject } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';
import { everyElementProject } from '../fixtures/render/projects.mjs';

// The canvas as drawn, and the page's whole markup drawn afresh into a
// detached box from the same state.
const canvasAndWhole = (page) =>
  page.evaluate(async () => {
    const { renderPage } = await import('/page/render/renderer.js');
    const { canvasState } = await import('/page/editor/canvas/draw.js');
    const { currentPage } = await import('/page/model/walkers.js');
    const state = canvasState();
    const whole = document.createElement('div');
    const markup = renderPage(
      state.project,
      currentPage(state.project, state.pageId),
      !state.preview,
      state,
      state.picturePath,
    );
    whole.innerHTML = markup;
    const { canvasFontRules, canvasShapeRules } = await import('/page/render/styles.js');
    const { withSiteSurvey } = await import('/page/render/site-survey.js');
    const rules = withSiteSurvey(state.project, () => [
      canvasFontRules(state.project),
      canvasShapeRules(state.project),
    ]);
    return {
      canvas: document.getElementById('canvas').innerHTML,
      whole: whole.innerHTML,
      rules: [document.getElementById('fontRules').textContent, document.getElementById('shapeRules').textContent],
      wholeRules: rules,
    };
  });

// Tags every top-level box of the canvas, so a later look tells which boxes
// are the same nodes and which were drawn anew.
const tagBoxes = (page) =>
  page.evaluate(() => {
    for (const node of document.getElementById('canvas').children) node.keptTag = true;
  });

const keptBoxes = (page) =>
  page.evaluate(() =>
    [...document.getElementById('canvas').children].map((node) => [
      node.dataset.sectionId ?? (node.hasAttribute('data-menu-bar') ? 'menu' : node.className),
      node.keptTag === true,
    ]),
  );

const field = (page, name) => page.locator(`#propBody [data-field="${name}"]`);

test('after every kind of change the canvas shows what drawing the whole page shows, and only changed parts are drawn anew', async () => {
  const b = await openEditor();
  const { page } = b;
  const checked = [];
  const same = async (what) => {
    const { canvas, whole, rules, wholeRules } = await canvasAndWhole(page);
    assert.equal(canvas, whole, `after ${what} the canvas differs from the whole page drawn afresh`);
    assert.deepEqual(rules, wholeRules, `after ${what} the canvas's style rules differ from the site's`);
    checked.push(what);
  };
  try {
    await openProject(page, everyElementProject());
    await page.waitForSelector('#canvas [data-el-id="e2"]');
    await same('opening');

    // Selecting a text marks its box and opens its panel.
    await tagBoxes(page);
    await page.click('#canvas [data-el-id="e2"]');
    await page.waitForSelector('#canvas [data-el-id="e2"][data-selected="true"]');
    await same('selecting a text');
    assert.deepEqual(
      await keptBoxes(page),
      [
        ['menu', true],
        ['sec-hero', false],
        ['sec-about', true],
        ['sec-foot', true],
      ],
      'a selection in the first section draws that section alone anew',
    );

    // Typing into the panel's words box changes the text on the canvas.
    await tagBoxes(page);
    await field(page, 'text').focus();
    await page.keyboard.press('End');
    await page.keyboard.type(' Gyere be!');
    await page.waitForFunction(() =>
      document.querySelector('#canvas [data-el-id="e2"]').textContent.includes('Gyere be!'),
    );
    await same('typing words in the panel');
    assert.deepEqual(
      (await keptBoxes(page)).filter(([, kept]) => !kept).map(([name]) => name),
      ['sec-hero'],
      'typing in a text of the first section draws that section alone anew',
    );

    await field(page, 'align').selectOption('right');
    await page.waitForSelector('#canvas [data-el-id="e2"].align-right');
    await same('a style choice');
    await field(page, 'font').selectOption('inter');
    await page.waitForSelector('#canvas [data-el-id="e2"].font-inter');
    await same('a font of its own for a text');
    assert.match(await page.locator('#fontRules').textContent(), /\.font-inter\{/);

    // A font of its own on another page brings in its rule.
    await changeProject(page, (project) => {
      project.site.pages[1].sections[0].rows[0].elements[0].props.font = 'poppins';
    });
    await same('a font of its own on another page');
    assert.match(await page.locator('#fontRules').textContent(), /\.font-poppins\{/);

    await changeProject(page, (project) => {
      project.site.pages[0].sections[1].background = { type: 'color', value: '#203040' };
    });
    await same("a section's background");

    await inEditor(page, ({ actions }) => actions.runAction('addFromPalette', { palette: 'button' }));
    await same('adding a button');

    await changeProject(page, (project) => {
      const [hero, about] = project.site.pages[0].sections;
      const moved = about.rows[0].elements.splice(0, 1);
      hero.rows.push({ id: 'r-moved', elements: moved });
    });
    await same('moving a picture to another section');

    await inEditor(page, ({ actions }) => actions.runAction('deleteElement', { id: 'e5' }));
    await same('deleting an element');

    await inEditor(page, ({ actions }) => actions.runAction('duplicateSection', { id: 'sec-about' }));
    await same('duplicating a section');

    for (let i = 0; i < 3; i++) {
      await page.click('#btnUndo');
      await same(`undo ${i + 1}`);
    }
    await page.click('#btnRedo');
    await same('redo');

    await changeProject(page, (project) => {
      project.site.settings.accent = '#1f6f8b';
      project.site.settings.fonts = { heading: 'oswald', body: 'inter' };
    });
    await same('a new accent colour and fonts');

    await changeProject(page, (project) => {
      project.site.pages[0].sections[0].navLabel = 'Szia';
      project.site.pages[1].navLabel = 'Étlap';
    });
    await page.waitForFunction(() => document.querySelector('#canvas [data-menu-bar]').textContent.includes('Étlap'));
    await same('a change of the menu');
    await changeProject(page, (project) => {
      project.site.settings.nav = { ...project.site.settings.nav, enabled: false };
    });
    await same('switching the menu bar off');

    // Words edited on the canvas itself, then the edit left.
    await page.dblclick('#canvas [data-el-id="e1"]');
    await page.waitForSelector('#canvas [data-el-id="e1"] [contenteditable]');
    await page.keyboard.type(' itt');
    await page.click('#canvas [data-el-id="e12"]');
    await page.waitForSelector('#canvas [data-el-id="e12"][data-selected="true"]');
    await same('editing words on the canvas');
    // An edit that changes no words still changed the drawn nodes by hand.
    await page.dblclick('#canvas [data-el-id="e3"] .qm-btn');
    await page.waitForSelector('#canvas [data-el-id="e3"] [contenteditable]');
    await field(page, 'align').focus();
    await page.waitForSelector('#canvas [data-el-id="e3"] [contenteditable]', { state: 'detached' });
    await same("leaving a button's words unchanged on the canvas");

    await inEditor(page, ({ pages }) => pages.switchPage('menu'));
    await same('switching pages');
    await changeProject(page, (project) => {
      project.site.footer.rows[0].elements[0].props.text = '© 2027';
    });
    await same('a change of the shared footer');
    await page.click('#btnUndo');
    await same('an undo across pages');

    await assertNoSeriousAxeViolations(page, { label: 'the editor after the changes' });
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});
