// The page tab strip and adding a page in Chromium: cut labels, switching by
// click and keyboard, the scrolling arrows, "+ Add page" with the generic-name
// rule, the section ticks, the shared footer and the menu's limit, and
// axe-core over the strip.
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

const section = (id, extra = {}) => ({ id, sectionType: 'custom', padding: 'medium', rows: [], ...extra });
const pageOf = (id, name, sections = [section(`s-${id}`)], extra = {}) => ({ id, name, sections, ...extra });
const projectOf = (pages, settings = {}, extra = {}) => ({
  formatVersion: 2,
  site: { settings, pages, ...extra },
});

async function fresh(project) {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, project);
}

const project = () => inEditor(page, ({ state }) => state.editor.project);
const current = () => inEditor(page, ({ state }) => state.editor.currentPageId);
// The pending page note, as the page list shows it once the page is added.
const shownPageNote = () => page.$$eval('.pgList > .slotNote.warn', (n) => n.map((x) => x.textContent).join(''));
// The strip places its tabs in the frame after a change: waits for that frame to be done.
const nextFrame = () =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
const tabs = () =>
  page.$$eval('#pageTabs .pTab', (nodes) =>
    nodes.map((n) => ({
      id: n.dataset.pageTab,
      text: n.textContent,
      title: n.title,
      selected: n.getAttribute('aria-selected'),
    })),
  );

test('tab labels: long names are cut to 19 characters and an ellipsis, the full name is the tooltip', async () => {
  const cases = [
    ['Über uns und mehr über unsere Geschichte', 'Über uns und mehr ü…'],
    ['Exactly twenty chars', 'Exactly twenty chars'],
    ['Eighteen letters w  and more', 'Eighteen letters w…'],
    ['😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀', '😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀…'],
    ['   ', 'Untitled page'],
  ];
  await fresh(projectOf(cases.map(([name], i) => pageOf(`p${i}`, name))));
  const shown = await tabs();
  assert.deepEqual(
    shown.map((t) => t.text),
    cases.map(([, text]) => text),
  );
  assert.equal(shown[0].title, 'Über uns und mehr über unsere Geschichte');
  assert.equal(
    await page.getAttribute('#pageTabs [data-page-tab="p0"]', 'aria-label'),
    'Über uns und mehr über unsere Geschichte',
    'a cut tab is still named in full',
  );
});

test('switching pages by click and by keyboard marks the current tab and draws that page', async () => {
  await fresh(projectOf([pageOf('home', 'Home'), pageOf('about', 'About us'), pageOf('shop', 'Shop')]));
  assert.deepEqual(
    (await tabs()).map((t) => t.selected),
    ['true', 'false', 'false'],
  );
  await page.click('#pageTabs [data-page-tab="about"]');
  assert.equal(await current(), 'about');
  await page.waitForSelector('#canvas [data-section-id="s-about"]');
  assert.deepEqual(
    (await tabs()).map((t) => t.selected),
    ['false', 'true', 'false'],
  );
  // Only the current tab is in the Tab order; the arrows move between tabs.
  const tabStops = await page.$$eval('#pageTabs .pTab', (n) => n.map((t) => t.tabIndex));
  assert.deepEqual(tabStops, [-1, 0, -1]);
  await page.focus('#pageTabs [data-page-tab="about"]');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.pageTab), 'shop');
  await page.keyboard.press('Enter');
  assert.equal(await current(), 'shop');
  assert.equal(
    await page.evaluate(() => document.activeElement.dataset.pageTab),
    'shop',
    'the focus stays on the chosen tab after the strip is rebuilt',
  );
  await page.keyboard.press('Home');
  await page.keyboard.press(' ');
  assert.equal(await current(), 'home');
  assert.equal(await undoCount(), 0, 'switching pages is no change');
});

// What the strip and the page list show, beside what they should show for
// the project as it is: tabs and rows in page order with their words, the
// current page marked once, and each row's label, arrows and place.
async function stripAndList() {
  return page.evaluate(async () => {
    const { editor } = await import('/page/editor/state.js');
    const { pageTabLabel } = await import('/page/editor/pages/page-tabs.js');
    const pages = editor.project.site.pages;
    const count = pages.length;
    const tabs = [...document.querySelectorAll('#pageTabs .pTab')];
    const rows = [...document.querySelectorAll('.pgList > .pgRow')];
    return {
      shown: {
        tabs: tabs.map((t) => [t.dataset.pageTab, t.textContent, t.getAttribute('aria-selected'), t.tabIndex]),
        rows: rows.map((r) => [
          r.dataset.pageRow,
          r.querySelector('.field > label').textContent,
          r.querySelector('[data-pagename]').value,
          r.classList.contains('current'),
          r.getAttribute('aria-current'),
          r.querySelector('[data-action="page-up"]')?.disabled ?? null,
          r.querySelector('[data-action="page-down"]')?.disabled ?? null,
          r.querySelector('.pgPlace')?.value ?? null,
          r.querySelector('.pgPlace')?.max ?? null,
        ]),
      },
      wanted: {
        tabs: pages.map((p) => {
          const on = p.id === editor.currentPageId;
          return [p.id, pageTabLabel(p.name.trim() || 'Untitled page'), String(on), on ? 0 : -1];
        }),
        rows: pages.map((p, i) => {
          const on = p.id === editor.currentPageId;
          const first = i === 0;
          return [
            p.id,
            first ? 'Home page' : `Page ${i + 1}`,
            p.name,
            on,
            on ? 'page' : null,
            first ? null : i === 1,
            first ? null : i === count - 1,
            first ? null : String(i + 1),
            first ? null : String(count),
          ];
        }),
      },
      kept: {
        tabs: tabs.filter((t) => t.hasAttribute('data-kept')).map((t) => t.dataset.pageTab),
        rows: rows.filter((r) => r.hasAttribute('data-kept')).map((r) => r.dataset.pageRow),
      },
    };
  });
}

const markAll = () =>
  page.evaluate(() => {
    for (const node of document.querySelectorAll('#pageTabs .pTab, .pgList > .pgRow'))
      node.setAttribute('data-kept', '');
  });

test('the strip and the page list follow add, copy, delete, rename and reorder in place', async () => {
  await fresh(projectOf(['Home', 'About', 'Menu', 'Shop', 'Contact'].map((name, i) => pageOf(`p${i}`, name))));
  await inEditor(page, async () => {
    (await import('/page/editor/panel/panel-state.js')).panelState.open.pages = true;
    (await import('/page/editor/panel/panel.js')).renderPanel();
  });
  await page.waitForSelector('.pgList');
  const run = (name, args) => inEditor(page, ({ actions }, [n, a]) => actions.runAction(n, a), [name, args]);
  const steps = [
    ['add a page', () => run('addPage')],
    ['copy a page in the middle', () => run('copyPage', { id: 'p2' })],
    ['delete the last page', async () => run('deletePage', { id: (await project()).site.pages.at(-1).id })],
    ['move a page up to place 2', () => run('movePage', { id: 'p4', place: 2 })],
    ['move a page down to the end', () => run('movePage', { id: 'p1', place: 6 })],
    ['switch pages', () => inEditor(page, ({ pages }) => pages.switchPage('p3'))],
    ['delete the current page', () => run('deletePage', { id: 'p3' })],
    [
      'rename a page',
      async () => {
        await page.fill('[data-pagename="p2"]', 'Our lunch menu, all of it');
        await page.press('[data-pagename="p2"]', 'Enter');
      },
    ],
    ['add a page after the rename', () => run('addPage')],
    ['undo', () => run('undo')],
    ['redo', () => run('redo')],
  ];
  for (const [what, step] of steps) {
    const before = (await project()).site.pages.map((p) => p.id);
    await markAll();
    await step();
    const { shown, wanted, kept } = await stripAndList();
    assert.deepEqual(shown, wanted, `after: ${what}`);
    if (what === 'undo' || what === 'redo') continue;
    // Tabs and rows of pages that were there before stay; the renamed
    // page's row is made again once the panel is rebuilt.
    const stayed = wanted.tabs.map(([id]) => id).filter((id) => before.includes(id));
    assert.deepEqual(kept.tabs, stayed, `tabs kept after: ${what}`);
    const rowsKept = what === 'add a page after the rename' ? stayed.filter((id) => id !== 'p2') : stayed;
    assert.deepEqual(kept.rows, rowsKept, `rows kept after: ${what}`);
  }
});

test('the arrows show while tabs are hidden on either side and scroll by most of the strip', async () => {
  const many = Array.from({ length: 40 }, (_, i) => pageOf(`p${i}`, `A page called ${i + 1}`));
  await fresh(projectOf(many));
  const state = () =>
    page.evaluate(() => {
      const strip = document.getElementById('pageTabs');
      return {
        prev: !document.getElementById('ptPrev').classList.contains('off'),
        next: !document.getElementById('ptNext').classList.contains('off'),
        left: strip.scrollLeft,
        width: strip.clientWidth,
      };
    });
  await nextFrame();
  const start = await state();
  assert.deepEqual([start.prev, start.next, start.left], [false, true, 0]);
  await page.click('#ptNext');
  const moved = await state();
  assert.ok(Math.abs(moved.left - 0.7 * moved.width) <= 2, `scrolled ${moved.left} of ${moved.width}`);
  assert.equal(moved.prev, true);
  await page.click('#ptPrev');
  assert.deepEqual(await state(), start);
  // Switching to the last page brings its tab into view.
  await inEditor(page, ({ pages }) => pages.switchPage('p39'));
  await nextFrame();
  const seen = await page.evaluate(() => {
    const strip = document.getElementById('pageTabs').getBoundingClientRect();
    const tab = document.querySelector('[data-page-tab="p39"]').getBoundingClientRect();
    return {
      inside: tab.left >= strip.left - 1 && tab.right <= strip.right + 1,
      next: !document.getElementById('ptNext').classList.contains('off'),
    };
  });
  assert.deepEqual(seen, { inside: true, next: false });
  await assertNoSeriousAxeViolations(page, { selector: '#pageStrip', label: 'the page tab strip' });
});

test('adding a page: a generic home page name becomes "Home", other names stay', async () => {
  const cases = [
    ['My Site', {}, 'Home'],
    ['', {}, 'Home'],
    ['Home', {}, 'Home'],
    ['Lunas Bakery', { siteName: 'Lunas Bakery' }, 'Home'],
    ["Your Café's Name", {}, 'Home'],
    ['Lunas Bakery', {}, 'Lunas Bakery'],
  ];
  for (const [name, settings, expected] of cases) {
    await fresh(projectOf([pageOf('home', name)], settings));
    await page.click('#ptAdd');
    const p = await project();
    assert.equal(p.site.pages[0].name, expected, `a home page named "${name}"`);
  }
});

test('adding a page takes one undo step, makes the new page current and puts both pages in the menu', async () => {
  await fresh(projectOf([pageOf('home', 'My Site')]));
  await page.click('#ptAdd');
  const p = await project();
  assert.equal(p.site.pages.length, 2);
  const added = p.site.pages[1];
  assert.match(added.id, /^pg/);
  assert.equal(added.name, 'New page');
  assert.deepEqual(
    added.sections.map((s) => [s.sectionType, s.rows.length]),
    [['custom', 0]],
  );
  assert.deepEqual(
    p.site.pages.map((pg) => [pg.inNav, pg.navLabel]),
    [
      [true, 'Home'],
      [true, 'New page'],
    ],
  );
  assert.equal(await current(), added.id);
  assert.deepEqual(
    (await tabs()).map((t) => [t.text, t.selected]),
    [
      ['Home', 'false'],
      ['New page', 'true'],
    ],
  );
  assert.equal(await undoCount(), 1);
  await page.click('#btnUndo');
  assert.equal((await project()).site.pages.length, 1);
  assert.deepEqual(
    (await tabs()).map((t) => t.text),
    ['My Site'],
  );
});

test('the second page sets the section ticks aside and shares the footer, with the notes', async () => {
  const cases = [
    {
      what: 'ticked sections with the menu bar on, and a footer',
      menuOn: true,
      sections: [
        section('a', { inNav: true, navLabel: 'About' }),
        section('c', { inNav: true, navLabel: 'Contact' }),
        section('f', { sectionType: 'footer' }),
      ],
      ticks: ['a', 'c'],
      note: [
        'Your menu bar now links to your pages. Your sections are still listed under each page: click Menu bar in the Layout list to tick any of them back in.',
        'Your footer now shows at the bottom of every page. Change it on any page and every page changes.',
      ].join(' '),
      footer: 'f',
    },
    {
      what: 'ticked sections with the menu bar off',
      menuOn: false,
      sections: [section('a', { inNav: true, navLabel: 'About' })],
      ticks: ['a'],
      note: '',
      footer: undefined,
    },
    {
      what: 'nothing ticked',
      menuOn: true,
      sections: [section('a')],
      ticks: undefined,
      note: '',
      footer: undefined,
    },
  ];
  for (const c of cases) {
    await fresh(projectOf([pageOf('home', 'Home', c.sections)], { nav: { enabled: c.menuOn } }));
    await page.click('#ptAdd');
    const p = await project();
    const sections = [...p.site.pages.flatMap((pg) => pg.sections), ...(p.site.footer ? [p.site.footer] : [])];
    assert.deepEqual(p.site.settings.nav.sectionTicks, c.ticks, c.what);
    assert.equal(
      sections.some((s) => s.inNav),
      false,
      `${c.what}: no section is left in the menu`,
    );
    assert.equal(p.site.footer?.id, c.footer, c.what);
    assert.equal(await shownPageNote(), c.note, c.what);
  }
});

test('the menu holds eight items: a page added to a full menu stays out of it, with the note', async () => {
  const eight = Array.from({ length: 8 }, (_, i) =>
    pageOf(`p${i}`, `Page ${i}`, undefined, { inNav: true, navLabel: `Page ${i}` }),
  );
  for (const [menuOn, note] of [
    [true, 'The menu bar is full, so this page is not in it. Click Menu bar in the Layout list to tick it in.'],
    [false, ''],
  ]) {
    await fresh(projectOf(structuredClone(eight), { nav: { enabled: menuOn } }));
    await page.click('#ptAdd');
    const p = await project();
    const added = p.site.pages[8];
    assert.equal(added.inNav, undefined);
    assert.equal(added.navLabel, 'New page');
    assert.equal(await shownPageNote(), note);
  }
  // Seven items leave room for the eighth.
  await fresh(projectOf(structuredClone(eight).slice(0, 7), { nav: { enabled: true } }));
  await page.click('#ptAdd');
  assert.equal((await project()).site.pages[7].inNav, true);
});
