// The page list in the site settings' Pages group, in Chromium: renaming with
// the menu label following, the file-name buttons, moving by arrows and by
// place, copying with links rewritten, deleting through the dialog, the
// descriptions, the pending notes and the ticks brought back; keyboard use
// and axe-core over the list.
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
const projectOf = (pages, settings = {}, extra = {}) => ({ formatVersion: 2, site: { settings, pages, ...extra } });
const button = (id, link) => ({
  id: `b-${id}`,
  type: 'button',
  colSpan: 12,
  props: { text: 'Go', link, more: [{ text: 'More', link }] },
});
const row = (id, elements) => ({ id, elements });

// Opens the project with the Pages group open and nothing selected.
async function fresh(project) {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, project);
  await inEditor(page, async () => {
    (await import('/page/editor/panel/panel-state.js')).panelState.open.pages = true;
    (await import('/page/editor/panel/panel.js')).renderPanel();
  });
  await page.waitForSelector('.pgList');
}

const project = () => inEditor(page, ({ state }) => state.editor.project);
const current = () => inEditor(page, ({ state }) => state.editor.currentPageId);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
const order = async () => (await project()).site.pages.map((p) => p.id);
const listNotes = () =>
  page.$$eval('.pgList > .slotNote', (n) => n.map((x) => [x.textContent, x.classList.contains('warn')]));
const rowButton = (id, action) => `.pgRow[data-page-row="${id}"] [data-action="${action}"]`;

test('renaming: the name, the tab, the file name and a menu label that was the old name follow each keystroke', async () => {
  await fresh(
    projectOf([
      pageOf('home', 'Home'),
      pageOf('menu', 'Our menu', undefined, { inNav: true, navLabel: 'Our menu' }),
      pageOf('team', 'Team', undefined, { inNav: true, navLabel: 'The people' }),
    ]),
  );
  const field = page.locator('[data-pagename="menu"]');
  await field.fill('');
  await field.pressSequentially('Dinner');
  let p = await project();
  assert.equal(p.site.pages[1].name, 'Dinner');
  assert.equal(p.site.pages[1].navLabel, 'Dinner', 'the menu label followed the name');
  assert.equal(await page.textContent(rowButton('menu', 'page-show')), 'dinner.html');
  assert.equal(await page.textContent('[data-page-tab="menu"]'), 'Dinner');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.pagename), 'menu', 'the field kept the focus');
  assert.equal(await undoCount(), 1, 'one undo step for the run of typing');
  // Another page's field starts a step of its own; a label of its own stays.
  const team = page.locator('[data-pagename="team"]');
  await team.fill('Staff');
  p = await project();
  assert.deepEqual([p.site.pages[2].name, p.site.pages[2].navLabel], ['Staff', 'The people']);
  assert.equal(await undoCount(), 2);
  // Enter leaves the field.
  await team.press('Enter');
  assert.notEqual(await page.evaluate(() => document.activeElement.dataset.pagename), 'team');
  // The group's summary and the canvas follow; undo brings the old name back.
  await page.click('#btnUndo');
  assert.equal((await project()).site.pages[2].name, 'Team');
  // The file-name button shows its page.
  await page.click(rowButton('team', 'page-show'));
  assert.equal(await current(), 'team');
  assert.equal(await page.$eval('.pgRow[data-page-row="team"]', (n) => n.classList.contains('current')), true);
});

test('moving pages by the arrows and the place field: the home page stays first, places are clamped', async () => {
  const pages = () => ['home', 'a', 'b', 'c'].map((id) => pageOf(id, id.toUpperCase()));
  // [what, press, expected order]
  const cases = [
    ['down from the second place', ['a', 'page-down'], ['home', 'b', 'a', 'c']],
    ['up from the last place', ['c', 'page-up'], ['home', 'a', 'c', 'b']],
    ['place 4 of 4', ['a', '4'], ['home', 'b', 'c', 'a']],
    ['place 99 is the last place', ['a', '99'], ['home', 'b', 'c', 'a']],
    ['place 1 is place 2', ['c', '1'], ['home', 'c', 'a', 'b']],
    ['a place of 2.6 rounds to 3', ['a', '2.6'], ['home', 'b', 'a', 'c']],
    ['a negative place is place 2', ['b', '-5'], ['home', 'b', 'a', 'c']],
  ];
  for (const [what, [id, press], expected] of cases) {
    await fresh(projectOf(pages()));
    if (press.startsWith('page-')) await page.click(rowButton(id, press));
    else {
      await page.fill(`[data-pagemove="${id}"]`, press);
      await page.press(`[data-pagemove="${id}"]`, 'Enter');
    }
    assert.deepEqual(await order(), expected, what);
    assert.equal(await undoCount(), 1, `${what}: one undo step`);
  }
  // The home page has no move controls; the second page cannot go up, the
  // last cannot go down; a place that moves nothing takes no step and is
  // shown again as it was.
  await fresh(projectOf(pages()));
  assert.equal(
    await page.$$eval('.pgRow[data-page-row="home"] [data-action="page-up"], [data-pagemove="home"]', (n) => n.length),
    0,
  );
  assert.equal(await page.$eval(rowButton('a', 'page-up'), (n) => n.disabled), true);
  assert.equal(await page.$eval(rowButton('c', 'page-down'), (n) => n.disabled), true);
  await page.fill('[data-pagemove="a"]', '1');
  await page.press('[data-pagemove="a"]', 'Enter');
  assert.equal(await page.inputValue('[data-pagemove="a"]'), '2');
  assert.deepEqual([await order(), await undoCount()], [['home', 'a', 'b', 'c'], 0]);
});

test('copying a page: links to its own sections point at the copies, other links stay, and a one-page site grows', async () => {
  const home = pageOf('home', 'Home', [
    section('hero', {
      sectionType: 'hero',
      inNav: true,
      navLabel: 'Top',
      rows: [
        row('r1', [
          button('own', '#contact'),
          button('out', 'https://example.com/#contact'),
          {
            id: 'card',
            type: 'card',
            colSpan: 6,
            props: {
              children: [
                { id: 'img', type: 'image', props: { src: '', alt: '', link: '#contact' } },
                {
                  id: 't',
                  type: 'text',
                  props: { text: '<p><a href="#contact">Write</a> <a href="#elsewhere">x</a></p>' },
                },
              ],
            },
          },
        ]),
      ],
    }),
    section('contact', { sectionType: 'contact', inNav: true, navLabel: 'Contact' }),
    section('foot', { sectionType: 'footer' }),
  ]);
  await fresh(projectOf([home], { nav: { enabled: true } }));
  await page.click(rowButton('home', 'page-copy'));
  const p = await project();
  assert.equal(p.site.pages.length, 2);
  const copy = p.site.pages[1];
  assert.equal(await current(), copy.id, 'the copy is current');
  assert.equal(copy.name, 'Home copy');
  assert.equal(copy.navLabel, 'Home copy');
  assert.notEqual(copy.inNav, true);
  assert.deepEqual(
    copy.sections.map((s) => s.sectionType),
    ['hero', 'contact'],
    'the footer was shared before the copy was made',
  );
  assert.equal(p.site.footer.id, 'foot');
  const copiedContact = copy.sections[1].id;
  assert.notEqual(copiedContact, 'contact');
  const [own, out, card] = copy.sections[0].rows[0].elements;
  assert.equal(own.props.link, `#${copiedContact}`);
  assert.equal(own.props.more[0].link, `#${copiedContact}`);
  assert.equal(out.props.link, 'https://example.com/#contact');
  assert.equal(card.props.children[0].props.link, `#${copiedContact}`);
  assert.equal(
    card.props.children[1].props.text,
    `<p><a href="#${copiedContact}">Write</a> <a href="#elsewhere">x</a></p>`,
  );
  assert.deepEqual(
    p.site.pages[0].sections[0].rows[0].elements[0].props.link,
    '#contact',
    'the source keeps its links',
  );
  // The ticks were set aside and the home page went into the menu.
  assert.deepEqual(p.site.settings.nav.sectionTicks, ['hero', 'contact']);
  assert.equal(
    [...p.site.pages.flatMap((pg) => pg.sections), p.site.footer].some((s) => s.inNav),
    false,
  );
  assert.deepEqual([p.site.pages[0].inNav, p.site.pages[0].navLabel], [true, 'Home']);
  assert.deepEqual(await listNotes(), [
    [
      'Your menu bar now links to your pages. Your sections are still listed under each page: click Menu bar in the Layout list to tick any of them back in. Your footer now shows at the bottom of every page. Change it on any page and every page changes.',
      true,
    ],
    ['The first page is your home page. It is always first, and it is the one visitors see when they arrive.', false],
  ]);
  // The note shows once.
  await inEditor(page, async () => (await import('/page/editor/panel/panel.js')).renderPanel());
  assert.equal((await listNotes()).length, 1);
  assert.equal(await undoCount(), 1);
  // A copy of a later page goes right after it, with a blank name "Copy".
  await fresh(projectOf([pageOf('home', 'Home'), pageOf('x', '  '), pageOf('y', 'Y')]));
  await page.click(rowButton('x', 'page-copy'));
  const names = (await project()).site.pages.map((pg) => pg.name);
  assert.deepEqual(names, ['Home', '  ', 'Copy', 'Y']);
});

test('deleting a page asks first; the page before becomes current, one page left brings the footer and ticks back', async () => {
  const sections = [section('a', { inNav: true, navLabel: 'About' }), section('f', { sectionType: 'footer' })];
  await fresh(projectOf([pageOf('home', 'Home', sections)], { nav: { enabled: true } }));
  await page.click('[data-action="page-add"]');
  const added = await current();
  await page.click('#pageTabs [data-page-tab="home"]');
  await page.click('#pageTabs [data-page-tab="' + added + '"]');
  // Cancel keeps the page.
  await page.click(rowButton(added, 'page-delete'));
  assert.equal(await page.textContent('#pageDeleteTitle'), 'Delete this page?');
  assert.equal(
    await page.textContent('#pageDeleteText'),
    'The page "New page" and everything on it will be deleted. Undo brings it back.',
  );
  await assertNoSeriousAxeViolations(page, { selector: '#pageDeleteDialog', label: 'the page delete dialog' });
  await page.click('#pageDeleteCancel');
  assert.equal((await project()).site.pages.length, 2);
  const before = await undoCount();
  // Escape closes it too, with nothing deleted.
  await page.click(rowButton(added, 'page-delete'));
  await page.keyboard.press('Escape');
  assert.equal((await project()).site.pages.length, 2);
  await page.click(rowButton(added, 'page-delete'));
  await page.click('#pageDeleteConfirm');
  const p = await project();
  assert.equal(p.site.pages.length, 1);
  assert.equal(await current(), 'home', 'the page before became current');
  assert.equal(p.site.footer, undefined);
  assert.deepEqual(
    p.site.pages[0].sections.map((s) => [s.id, s.inNav === true]),
    [
      ['a', true],
      ['f', false],
    ],
  );
  assert.equal(p.site.settings.nav.sectionTicks, undefined);
  assert.equal(await undoCount(), before + 1);
  assert.deepEqual((await listNotes())[0], [
    'Your menu bar links to your sections again, as it did before you added pages.',
    true,
  ]);
  // Undo brings the page back.
  await page.click('#btnUndo');
  assert.equal((await project()).site.pages.length, 2);
});

test('deleting a page leaves links to it as they are, and never touches the home page', async () => {
  const linked = pageOf('home', 'Home', [section('h', { rows: [row('r', [button('x', 'page:gone')])] })]);
  await fresh(projectOf([linked, pageOf('gone', 'Gone'), pageOf('other', 'Other')]));
  assert.equal(await page.$$eval(rowButton('home', 'page-delete'), (n) => n.length), 0);
  await page.click('#pageTabs [data-page-tab="other"]');
  await page.click(rowButton('gone', 'page-delete'));
  await page.click('#pageDeleteConfirm');
  const p = await project();
  assert.deepEqual(
    p.site.pages.map((pg) => pg.id),
    ['home', 'other'],
  );
  assert.equal(await current(), 'other', 'deleting another page keeps the current one');
  assert.equal(p.site.pages[0].sections[0].rows[0].elements[0].props.link, 'page:gone');
  // The action itself refuses the home page.
  assert.equal(await inEditor(page, ({ actions }) => actions.runAction('deletePage', { id: 'home' })), false);
});

test('page descriptions: typing, the notes of every page, and "Use the home page\'s words"', async () => {
  await fresh(
    projectOf(
      [pageOf('home', 'Home'), pageOf('a', 'A'), pageOf('b', 'B', undefined, { description: 'Fresh bread daily.' })],
      {
        description: 'Fresh bread daily.',
      },
    ),
  );
  assert.equal(
    await page.textContent('.pgRow[data-page-row="home"] .slotNote'),
    'Its description is the Short description in the Website group.',
  );
  assert.equal(await page.getAttribute('[data-pagedesc="a"]', 'placeholder'), 'Fresh bread daily.');
  const noteOf = (id) =>
    page.$eval(
      `.pgRow[data-page-row="${id}"] textarea ~ .slotNote, .pgRow[data-page-row="${id}"] .field:has(textarea) ~ .slotNote`,
      (n) => [n.textContent, n.classList.contains('warn')],
    );
  assert.deepEqual(await noteOf('b'), [
    "18/160. The same as your home page's description. Change it, so Google can tell your pages apart.",
    true,
  ]);
  assert.equal(await page.$$eval(rowButton('b', 'page-desc-from-home'), (n) => n.length), 0);
  // Typing in b refreshes its note in place; a blank description is removed.
  await page.fill('[data-pagedesc="b"]', 'Cakes to order.');
  assert.deepEqual(await noteOf('b'), ['15/160. The grey line under this page in Google results.', false]);
  await page.fill('[data-pagedesc="b"]', '   ');
  assert.equal(Object.hasOwn((await project()).site.pages[2], 'description'), false);
  // The button copies the site's words and leaves the caret at their end.
  await page.click(rowButton('a', 'page-desc-from-home'));
  assert.equal((await project()).site.pages[1].description, 'Fresh bread daily.');
  assert.deepEqual(
    await page.evaluate(() => [document.activeElement.dataset.pagedesc, document.activeElement.selectionStart]),
    ['a', 18],
  );
  // A description longer than 160 characters is cut.
  await page.evaluate(() => {
    const area = document.querySelector('[data-pagedesc="a"]');
    area.removeAttribute('maxlength');
    area.value = 'x'.repeat(200);
    area.dispatchEvent(new Event('input', { bubbles: true }));
  });
  assert.equal((await project()).site.pages[1].description.length, 160);
});

test('the list by keyboard, and axe-core finds no serious problem', async () => {
  await fresh(projectOf([pageOf('home', 'Home'), pageOf('a', 'A'), pageOf('b', 'B')], { description: 'Words.' }));
  await page.focus(rowButton('b', 'page-up'));
  await page.keyboard.press('Enter');
  assert.deepEqual(await order(), ['home', 'b', 'a']);
  assert.equal(
    await page.evaluate(() => document.activeElement.dataset.action + ' ' + document.activeElement.dataset.page),
    'page-down b',
    'the focus went to the other arrow, as the pressed one can go no further',
  );
  await page.focus('[data-action="page-add"]');
  await page.keyboard.press('Enter');
  const added = await current();
  assert.equal(
    await page.evaluate(() => document.activeElement.dataset.pagename),
    added,
    'the new name field has the focus',
  );
  await page.keyboard.type('Prices');
  assert.equal((await project()).site.pages[3].name, 'Prices');
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the page list' });
});
