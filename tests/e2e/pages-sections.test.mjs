// The section panel in Chromium: the name with the panel title and the menu
// note, the type changes among plain, hero and footer with their notes,
// moving up, down and to another page, sharing a footer, copying and
// deleting; keyboard use and axe-core over the panel.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';

let b;
let page;
before(async () => {
  b = await openEditor();
  page = b.page;
});
after(() => b?.close());

const text = (id) => ({ id, type: 'text', colSpan: 12, props: { text: '<p>Words</p>' } });
const section = (id, extra = {}) => ({ id, sectionType: 'custom', padding: 'medium', rows: [], ...extra });
const full = (id, extra = {}) => section(id, { rows: [{ id: `r-${id}`, elements: [text(`t-${id}`)] }], ...extra });
const footer = (id, extra = {}) => section(id, { sectionType: 'footer', ...extra });
const pageOf = (id, name, sections) => ({ id, name, sections });
const projectOf = (pages, settings = {}, extra = {}) => ({ formatVersion: 2, site: { settings, pages, ...extra } });

async function open(project, selected, pageId) {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, project);
  if (pageId) await inEditor(page, ({ pages }, id) => pages.switchPage(id), pageId);
  await select(selected);
}

async function select(id) {
  await inEditor(
    page,
    async ({ state }, id) => {
      state.setSelection(state.editor, 'section', id);
      (await import('/page/editor/panel/panel.js')).renderPanel();
    },
    id,
  );
}

const project = () => inEditor(page, ({ state }) => state.editor.project);
const selection = () => inEditor(page, ({ state }) => state.editor.selection);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
const title = () => page.textContent('#propTitle');
const panelNotes = () =>
  page.$$eval('#propBody .slotNote', (n) => n.filter((x) => !x.hidden).map((x) => x.textContent));
const ids = (sections) => sections.map((s) => s.id);

test('the name: typed into navLabel in one step, with the panel title and the menu note following', async () => {
  await open(
    projectOf([pageOf('home', 'Home', [section('hero', { sectionType: 'hero' }), section('plain')])], {
      nav: { enabled: true },
    }),
    'hero',
  );
  assert.equal(await title(), 'Home (Hero)');
  assert.equal(await page.inputValue('[data-navlabel="hero"]'), 'Home', "the field shows the kind's name");
  assert.ok(
    (await panelNotes()).includes(
      'Only you see this name, in the builder. If you put the section in the menu, the menu shows it.',
    ),
  );
  await page.fill('[data-navlabel="hero"]', 'Welcome');
  assert.equal(await title(), 'Welcome (Hero)');
  assert.equal((await project()).site.pages[0].sections[0].navLabel, 'Welcome');
  await page.fill('[data-navlabel="hero"]', '');
  assert.equal(await title(), 'Home (Hero)', 'a hero without a name of its own is called by its kind');
  assert.equal((await project()).site.pages[0].sections[0].navLabel, '', 'an empty name stays stored');
  assert.equal(await undoCount(), 1);
  // In the menu, with the bar on, the note says the menu follows.
  const cases = [
    [true, true, 'The menu shows this name. Changing it here changes it in the menu bar too.'],
    [false, true, 'Only you see this name, in the builder. If you put the section in the menu, the menu shows it.'],
    [true, false, 'Only you see this name, in the builder. If you put the section in the menu, the menu shows it.'],
  ];
  for (const [menuOn, inNav, expected] of cases) {
    await open(
      projectOf([pageOf('home', 'Home', [section('s', { inNav, navLabel: 'Prices' })])], { nav: { enabled: menuOn } }),
      's',
    );
    assert.ok((await panelNotes()).includes(expected), `menu ${menuOn}, in the menu ${inNav}`);
    assert.equal(await title(), 'Prices');
  }
});

test('the text colour and spacing are one undo step each; the text colour is then kept by hand', async () => {
  await open(projectOf([pageOf('home', 'Home', [section('s')])]), 's');
  await page.selectOption('[data-field="texttone"]', 'light');
  await page.selectOption('[data-field="padding"]', 'large');
  const s = (await project()).site.pages[0].sections[0];
  assert.deepEqual([s.textTone, s.toneManual, s.padding], ['light', true, 'large']);
  assert.equal(await undoCount(), 2);
  assert.ok(await page.$('#propBody [data-field="bgtype"]'), 'the background block is there');
});

test('type changes among plain, hero and footer', async () => {
  const cases = [
    {
      what: 'an empty section becomes a hero with a headline and a short line',
      pages: [pageOf('home', 'Home', [section('s')])],
      pick: 's',
      to: 'hero',
      check(p) {
        const s = p.site.pages[0].sections[0];
        assert.equal(s.sectionType, 'hero');
        assert.equal(s.padding, 'large');
        assert.equal(s.rows.length, 2);
        assert.equal(s.navLabel, undefined);
      },
    },
    {
      what: 'a hero with elements becomes a section and keeps them',
      pages: [pageOf('home', 'Home', [full('h', { sectionType: 'hero' })])],
      pick: 'h',
      to: 'custom',
      check(p) {
        const s = p.site.pages[0].sections[0];
        assert.deepEqual([s.sectionType, s.rows[0].elements[0].id, s.navLabel], ['custom', 't-h', undefined]);
      },
    },
    {
      what: 'an about section keeps its name as a hero',
      pages: [pageOf('home', 'Home', [full('a', { sectionType: 'about' })])],
      pick: 'a',
      to: 'hero',
      check(p) {
        const s = p.site.pages[0].sections[0];
        assert.deepEqual([s.sectionType, s.navLabel, s.rows.length], ['hero', 'About', 1]);
      },
    },
    {
      what: 'on one page a new footer goes to the end and the old footer becomes a section',
      pages: [pageOf('home', 'Home', [full('a'), full('b'), footer('f')])],
      pick: 'a',
      to: 'footer',
      check(p) {
        assert.deepEqual(
          p.site.pages[0].sections.map((s) => [s.id, s.sectionType]),
          [
            ['b', 'custom'],
            ['f', 'custom'],
            ['a', 'footer'],
          ],
        );
      },
    },
    {
      what: "on two pages a new footer is every page's, and another page's footer becomes a section",
      pages: [pageOf('home', 'Home', [full('a')]), pageOf('two', 'Two', [full('c'), footer('f')])],
      pick: 'a',
      to: 'footer',
      check(p) {
        assert.equal(p.site.footer.id, 'a');
        assert.deepEqual(p.site.pages[0].sections, []);
        assert.deepEqual(
          p.site.pages[1].sections.map((s) => s.sectionType),
          ['custom', 'custom'],
        );
      },
    },
    {
      what: 'a new footer replaces the shared footer, which comes onto this page as a section',
      pages: [pageOf('home', 'Home', [full('a')]), pageOf('two', 'Two', [full('c')])],
      extra: { footer: footer('f') },
      pick: 'a',
      to: 'footer',
      check(p) {
        assert.equal(p.site.footer.id, 'a');
        assert.deepEqual(
          p.site.pages[0].sections.map((s) => [s.id, s.sectionType]),
          [['f', 'custom']],
        );
      },
    },
    {
      what: 'the shared footer made a section comes back onto the current page only',
      pages: [pageOf('home', 'Home', [full('a')]), pageOf('two', 'Two', [full('c')])],
      extra: { footer: footer('f') },
      onPage: 'two',
      pick: 'f',
      to: 'custom',
      check(p) {
        assert.equal(p.site.footer, undefined);
        assert.deepEqual(ids(p.site.pages[0].sections), ['a']);
        assert.deepEqual(
          p.site.pages[1].sections.map((s) => [s.id, s.sectionType]),
          [
            ['c', 'custom'],
            ['f', 'custom'],
          ],
        );
      },
    },
  ];
  for (const c of cases) {
    await open(projectOf(c.pages, {}, c.extra), c.pick, c.onPage);
    await page.selectOption('[data-field="sectype"]', c.to);
    c.check(await project());
    assert.deepEqual(await selection(), { kind: 'section', id: c.pick }, `${c.what}: still selected`);
    assert.equal(await undoCount(), 1, c.what);
    assert.equal(await page.inputValue('[data-field="sectype"]'), c.to, c.what);
  }
});

test('the type note says what another type would do', async () => {
  const two = (sections, extra) => projectOf([pageOf('home', 'Home', sections), pageOf('b', 'B', [])], {}, extra);
  const cases = [
    [
      two([full('a')], { footer: footer('f') }),
      'f',
      'Choose Section or Hero to bring it back onto this page. Your other pages will then have no footer.',
    ],
    [
      projectOf([pageOf('home', 'Home', [footer('f')])]),
      'f',
      'Choose Section or Hero to make it an ordinary part of the page again.',
    ],
    [
      projectOf([pageOf('home', 'Home', [full('h', { sectionType: 'hero' })])]),
      'h',
      'New text in a hero starts centered. Footer moves it to the bottom of the page.',
    ],
    [
      projectOf([pageOf('home', 'Home', [section('e'), footer('f')])]),
      'e',
      'Hero turns this empty section into an opening band, with a headline and a short line to type over. Footer moves it to the bottom of the page, and the footer you have now becomes an ordinary section.',
    ],
    [
      two([full('a')], { footer: footer('f') }),
      'a',
      'Footer moves it to the bottom of every page, and the footer you have now becomes an ordinary section.',
    ],
    [two([full('a')]), 'a', 'Footer moves it to the bottom of every page.'],
  ];
  for (const [p, pick, expected] of cases) {
    await open(p, pick);
    assert.ok((await panelNotes()).includes(expected), `${pick}: ${JSON.stringify(await panelNotes())}`);
  }
});

test('moving up and down: only past sections that are not footers, the focus stays on a usable button', async () => {
  const sections = () => [full('a'), full('b'), footer('f1'), full('c'), full('d'), footer('f2')];
  // [section, up enabled, down enabled]
  const states = [
    ['a', false, true],
    ['b', true, false],
    ['c', false, true],
    ['d', true, false],
  ];
  for (const [id, up, down] of states) {
    await open(projectOf([pageOf('home', 'Home', sections())]), id);
    assert.deepEqual(
      await page.$$eval('[data-action="section-up"], [data-action="section-down"]', (n) => n.map((x) => !x.disabled)),
      [up, down],
      id,
    );
  }
  await open(projectOf([pageOf('home', 'Home', sections())]), 'f1');
  assert.equal(await page.$$eval('[data-action="section-up"]', (n) => n.length), 0, 'a footer has no move buttons');
  await open(projectOf([pageOf('home', 'Home', [full('a'), full('b'), full('c')])]), 'a');
  await page.focus('[data-action="section-down"]');
  await page.keyboard.press('Enter');
  assert.deepEqual(ids((await project()).site.pages[0].sections), ['b', 'a', 'c']);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.action), 'section-down');
  await page.keyboard.press('Enter');
  assert.deepEqual(ids((await project()).site.pages[0].sections), ['b', 'c', 'a']);
  assert.equal(
    await page.evaluate(() => document.activeElement.dataset.action),
    'section-up',
    'the pressed button is disabled now, so the other one has the focus',
  );
  assert.deepEqual(await selection(), { kind: 'section', id: 'a' });
  assert.equal(await undoCount(), 2);
});

test('moving a section to another page: above its first footer, a footer to the end, with the flash note', async () => {
  const cases = [
    [full('a'), ['x', 'a', 'fx']],
    [footer('a'), ['x', 'fx', 'a']],
  ];
  for (const [moved, expected] of cases) {
    await open(
      projectOf([pageOf('home', 'Home', [moved, full('b')]), pageOf('two', 'Two & more', [full('x'), footer('fx')])]),
      'a',
    );
    await page.selectOption('[data-field="movetopage"]', 'two');
    const p = await project();
    assert.deepEqual(ids(p.site.pages[0].sections), ['b']);
    assert.deepEqual(ids(p.site.pages[1].sections), expected);
    assert.equal(await selection(), null);
    await page.waitForFunction(() => document.getElementById('flashNote').textContent !== '');
    assert.equal(await page.textContent('#flashNote'), 'Moved to the page "Two & more".');
    assert.equal(await undoCount(), 1);
  }
  // One page: nowhere to move to.
  await open(projectOf([pageOf('home', 'Home', [full('a')])]), 'a');
  assert.equal(await page.$$eval('[data-field="movetopage"]', (n) => n.length), 0);
});

test('sharing a footer, copying and deleting sections', async () => {
  await open(projectOf([pageOf('home', 'Home', [full('a'), footer('f')]), pageOf('two', 'Two', [full('x')])]), 'f');
  assert.ok(
    (await panelNotes()).includes(
      'It moves to the bottom of every page, and a change on one page shows on all of them.',
    ),
  );
  await page.click('[data-action="share-footer"]');
  let p = await project();
  assert.equal(p.site.footer.id, 'f');
  assert.deepEqual(ids(p.site.pages[0].sections), ['a']);
  assert.equal(await title(), 'Footer, every page');
  assert.equal((await panelNotes())[0], 'This footer shows on every page. A change here shows everywhere.');
  assert.deepEqual(
    await page.$$eval('#propBody button.danger, #propBody button.copyBtn', (n) => n.map((x) => x.textContent)),
    ['Delete this footer from every page'],
    'the shared footer is only deleted, never copied or moved',
  );
  await page.click('#propBody button.danger');
  p = await project();
  assert.equal(p.site.footer, undefined);
  assert.deepEqual(
    p.site.pages.map((pg) => ids(pg.sections)),
    [['a'], ['x']],
  );
  assert.equal(await selection(), null);
  // A footer's copy is a plain section above it; another copy goes after its
  // source and is selected, out of the menu.
  const cases = [
    ['f', ['a', 'COPY', 'f'], 'custom'],
    ['a', ['a', 'COPY', 'f'], 'custom'],
  ];
  for (const [pick, expected, type] of cases) {
    await open(projectOf([pageOf('home', 'Home', [full('a', { inNav: true, navLabel: 'A' }), footer('f')])]), pick);
    assert.equal(await page.getAttribute('[data-action="duplicateSection"]', 'title'), 'Ctrl+D');
    await page.click('[data-action="duplicateSection"]');
    p = await project();
    const sectionsNow = p.site.pages[0].sections;
    const copy = sectionsNow.find((s) => !['a', 'f'].includes(s.id));
    assert.deepEqual(
      sectionsNow.map((s) => (s === copy ? 'COPY' : s.id)),
      expected,
      pick,
    );
    assert.deepEqual([copy.sectionType, copy.inNav], [type, undefined]);
    assert.deepEqual(await selection(), { kind: 'section', id: copy.id });
  }
  await page.click('text=Delete this section');
  assert.deepEqual(ids((await project()).site.pages[0].sections), ['a', 'f']);
});

test('the panel by keyboard, and axe-core finds no serious problem', async () => {
  await open(projectOf([pageOf('home', 'Home', [full('a'), full('b')]), pageOf('two', 'Two', [])]), 'a');
  await page.focus('[data-field="movetopage"]');
  assert.equal(await page.evaluate(() => document.activeElement.labels[0].textContent), 'Move to page');
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the section panel' });
  await open(
    projectOf([pageOf('home', 'Home', [full('a')]), pageOf('two', 'Two', [])], {}, { footer: footer('f') }),
    'f',
  );
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the shared footer panel' });
});
