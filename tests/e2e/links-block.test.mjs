// The link block of the button and image panels in Chromium: every kind of
// link typed or picked stores its form, the notes and hints follow the
// typing, the pickers show deleted targets, and undo takes a kind change
// with its typing as one step; keyboard use and axe-core over the block.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor, changeProject } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';
import { linksProject, onePageProject } from '../fixtures/editor/links.mjs';

const CHAT = 'https://wa.me/';
const DIRECTIONS = 'https://www.google.com/maps/dir/?api=1&destination=';

let b;
let page;
before(async () => {
  b = await openEditor();
  page = b.page;
});
after(() => b?.close());

async function fresh(id, project = linksProject()) {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, project);
  await inEditor(
    page,
    async ({ state }, id) => {
      (await import('/page/editor/canvas/selection.js')).select('element', id);
      state.editor.currentPageId = state.editor.currentPageId || 'home';
    },
    id,
  );
}

const reselect = (id) =>
  inEditor(page, async (_, id) => (await import('/page/editor/canvas/selection.js')).select('element', id), id);
const props = (id) =>
  inEditor(page, ({ state, walkers }, id) => walkers.findElement(state.editor.project, 'home', id).element.props, id);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
const field = (name) => page.locator(`#propBody [data-block="link"] [data-field="${name}"]`);
const block = () => page.locator('#propBody [data-block="link"]');
const options = (name) =>
  field(name).evaluate((s) => [...s.options].map((o) => `${o.selected ? '*' : ''}${o.textContent}`));
const warnings = () => block().locator('.slotNote.warn').allTextContents();
const linkOf = (p) => ({ link: p.link, linkKind: p.linkKind, openInNewTab: p.openInNewTab });

// A kind chosen in "Link to", then words typed into its field.
const KINDS = [
  {
    kind: 'web',
    typed: 'harbourbakery.hu',
    link: 'https://harbourbakery.hu',
    shown: 'https://harbourbakery.hu',
    label: 'Web address',
    note: 'Just the address is enough. The https:// is added for you.',
    icon: null,
  },
  {
    kind: 'phone',
    typed: '+36 (1) 234-5678',
    link: 'tel:+3612345678',
    shown: '+3612345678',
    label: 'Phone number',
    note: 'On a phone, tapping this starts a call.',
    icon: 'Show a phone before the words',
  },
  {
    kind: 'whatsapp',
    typed: '06 20 123 4567',
    link: `${CHAT}36201234567`,
    shown: '+36201234567',
    label: 'WhatsApp number',
    note: 'Opens a WhatsApp chat with +36\u00a020\u00a0123\u00a04567.',
    icon: 'Show the WhatsApp mark before the words',
  },
  {
    kind: 'email',
    typed: ' hello@harbour.hu ',
    link: 'mailto:hello@harbour.hu',
    shown: 'hello@harbour.hu',
    label: 'Email address',
    note: "Tapping this opens the visitor's email program.",
    icon: 'Show an envelope before the words',
  },
  {
    kind: 'directions',
    typed: 'Fő utca   12, Budapest',
    link: `${DIRECTIONS}${encodeURIComponent('Fő utca 12, Budapest')}`,
    shown: 'Fő utca 12, Budapest',
    label: 'Address',
    note: "Opens the visitor's maps app with the way to this address. Check it on Google Maps",
    icon: 'Show a map pin before the words',
  },
];

test('every typed kind of link stores its form, with its note, and one undo takes kind and words', async () => {
  for (const c of KINDS) {
    await fresh('el-btn');
    await field('linkkind').selectOption(c.kind);
    assert.equal(await undoCount(), 1, `${c.kind}: the kind is a step`);
    assert.equal(
      await page.locator(`#propBody label[for="${await field('linkvalue').getAttribute('id')}"]`).textContent(),
      c.label,
    );
    await field('linkvalue').fill(c.typed);
    const p = await props('el-btn');
    assert.equal(p.link, c.link, c.kind);
    assert.equal(p.linkKind, c.kind);
    assert.equal(await undoCount(), 1, `${c.kind}: the typing joins the kind's step`);
    assert.ok((await block().textContent()).includes(c.note), `${c.kind} note: ${await block().textContent()}`);
    await page.click('#btnUndo');
    assert.deepEqual(linkOf(await props('el-btn')), { link: '', linkKind: undefined, openInNewTab: false });
    await page.click('#btnRedo');
    assert.equal((await props('el-btn')).link, c.link);
    await reselect('el-btn');
    assert.equal(await field('linkvalue').inputValue(), c.shown, 'the field shows the link as it would be typed');
    const icon = field('btnicon');
    if (c.icon) {
      assert.equal(await icon.isChecked(), true);
      assert.equal(await page.locator('#propBody [data-block="link"] .check label').last().textContent(), ` ${c.icon}`);
      await icon.uncheck();
      assert.equal((await props('el-btn')).icon, false);
      await icon.check();
      assert.equal('icon' in (await props('el-btn')), false, 'ticking removes the key');
    } else {
      assert.equal(await icon.count(), 0);
    }
  }
});

test('web links open in a new tab when asked; other kinds drop the choice and carry the number over', async () => {
  await fresh('el-btn');
  await field('linkvalue').fill('example.org/menu');
  await field('newtab').check();
  assert.deepEqual(linkOf(await props('el-btn')), {
    link: 'https://example.org/menu',
    linkKind: undefined,
    openInNewTab: true,
  });
  await field('linkkind').selectOption('phone');
  assert.equal(await field('newtab').count(), 0);
  const phone = await props('el-btn');
  assert.equal(phone.linkKind, 'phone');
  assert.equal(phone.openInNewTab, false, 'only web links open in a new tab');
  await field('linkvalue').fill('06 30 111 2222');
  await field('linkkind').selectOption('whatsapp');
  assert.equal((await props('el-btn')).link, `${CHAT}36301112222`, 'the phone number carries over to WhatsApp');
  assert.equal(await field('linkvalue').inputValue(), '+36301112222');
  await field('linkvalue').fill('+06 30');
  assert.deepEqual(await warnings(), ['WhatsApp needs the country code at the front, such as +36 for Hungary.']);
  await field('linkvalue').fill('');
  assert.match(await block().textContent(), /Type your number with its country code/);
  assert.deepEqual(await warnings(), []);
  await field('linkkind').selectOption('directions');
  assert.equal((await props('el-btn')).link, '', 'directions start empty');
  assert.match(await block().textContent(), /Write the address as you would on an envelope/);
  await field('linkvalue').fill('x'.repeat(250));
  assert.equal(await field('linkvalue').inputValue(), 'x'.repeat(200), 'the address field takes 200 characters');
  const check = block().locator('a', { hasText: 'Check it on Google Maps' });
  assert.equal(await check.getAttribute('href'), `${DIRECTIONS}${'x'.repeat(200)}`);
  assert.equal(await check.getAttribute('target'), '_blank');
  assert.equal(await field('linkvalue').getAttribute('maxlength'), '200');
});

test('images offer "No link", which removes the link and its keys', async () => {
  await fresh('el-img2');
  assert.deepEqual((await options('linkkind'))[0], '*No link');
  assert.match(await block().textContent(), /A click on the picture can take a visitor/);
  await fresh('el-img');
  assert.equal(
    (await options('linkkind')).find((o) => o.startsWith('*')),
    '*A web page',
  );
  assert.equal(await field('linkvalue').inputValue(), 'https://example.com');
  assert.equal(await field('btnicon').count(), 0, 'pictures show no icon');
  await field('linkkind').selectOption('none');
  const p = await props('el-img');
  assert.equal(
    ['link', 'linkKind', 'openInNewTab'].some((k) => k in p),
    false,
    JSON.stringify(p),
  );
  await page.click('#btnUndo');
  assert.equal((await props('el-img')).link, 'https://example.com');
  await reselect('el-img');
  await field('linkkind').selectOption('email');
  await field('linkvalue').fill('a@b.hu');
  assert.equal((await props('el-img')).link, 'mailto:a@b.hu');
});

test('the section pickers: pages and sections by name and place, the top of a page, the footer', async () => {
  await fresh('el-btn');
  await field('linkkind').selectOption('section');
  assert.equal(
    (await options('linkkind')).find((o) => o.startsWith('*')),
    '*A page on this site',
  );
  assert.deepEqual(await options('linkpage'), ['*Home (this page)', 'About us']);
  assert.deepEqual(await options('linkvalue'), [
    '*Choose a section…',
    'Top of the page',
    'Home (Hero)',
    'Our bread',
    'Section 3',
    'Footer (every page)',
  ]);
  await field('linkvalue').selectOption({ label: 'Section 3' });
  assert.equal((await props('el-btn')).link, '#sec-plain');
  assert.equal((await options('linkvalue'))[0], 'Top of the page', '"Choose a section…" goes once a link is set');
  await field('linkpage').selectOption({ label: 'About us' });
  assert.deepEqual(linkOf(await props('el-btn')), { link: 'page:about', linkKind: 'section', openInNewTab: false });
  assert.deepEqual(await options('linkvalue'), ['*Top of the page', 'About', 'Section 2', 'Footer (every page)']);
  await field('linkvalue').selectOption({ label: 'Footer (every page)' });
  assert.equal((await props('el-btn')).link, '#sec-foot');
  assert.deepEqual(await options('linkpage'), ['*Home (this page)', 'About us'], 'the shared footer is on this page');
  await field('linkvalue').selectOption({ label: 'Top of the page' });
  assert.equal((await props('el-btn')).link, 'page:home');
});

test('deleted targets are shown as deleted with a warning until another is chosen', async () => {
  const project = linksProject();
  project.site.pages[0].sections[1].rows[0].elements[0].props.link = 'page:gone';
  await fresh('el-btn', project);
  assert.deepEqual(await options('linkpage'), ['*That page has been deleted', 'Home (this page)', 'About us']);
  assert.equal(await field('linkvalue').count(), 0, 'no section list for a deleted page');
  assert.deepEqual(await warnings(), ['This button points at a page that no longer exists. Pick another one.']);
  await field('linkpage').selectOption({ label: 'About us' });
  assert.equal((await props('el-btn')).link, 'page:about');
  assert.deepEqual(await warnings(), []);

  await changeProject(page, (p) => {
    p.site.pages[0].sections[1].rows[0].elements[0].props.link = '#sec-gone';
  });
  assert.deepEqual(await options('linkvalue'), [
    '*That section has been deleted',
    'Top of the page',
    'Home (Hero)',
    'Our bread',
    'Section 3',
    'Footer (every page)',
  ]);
  assert.deepEqual(await warnings(), ['This button points at a section that no longer exists. Pick another one.']);

  await fresh('el-img', onePageProject());
  await changeProject(page, (p) => {
    p.site.pages[0].sections[1].rows[1].elements[0].props.link = 'page:gone';
  });
  assert.equal(await field('linkpage').count(), 0);
  assert.deepEqual(await options('linkvalue'), [
    '*That page has been deleted',
    'Home (Hero)',
    'Our bread',
    'Section 3',
  ]);
  assert.deepEqual(await warnings(), ['This picture points at a page that no longer exists. Pick another one.']);
});

test('with one page the kind reads "A section on this page"; adding a page brings the Page picker', async () => {
  await fresh('el-btn', onePageProject());
  await field('linkkind').selectOption('section');
  assert.equal(
    (await options('linkkind')).find((o) => o.startsWith('*')),
    '*A section on this page',
  );
  assert.equal(await field('linkpage').count(), 0);
  assert.deepEqual(await options('linkvalue'), ['*Choose a section…', 'Home (Hero)', 'Our bread', 'Section 3']);
  await changeProject(page, (p) => {
    p.site.pages.push({ id: 'p2', name: 'Prices', sections: [] });
  });
  assert.equal(
    (await options('linkkind')).find((o) => o.startsWith('*')),
    '*A page on this site',
  );
  assert.deepEqual(await options('linkpage'), ['*Home (this page)', 'Prices']);
});

test('the block works by keyboard and passes axe-core', async () => {
  await fresh('el-btn');
  await field('linkkind').focus();
  await page.keyboard.press('ArrowDown');
  // Chromium's closed select changes its value with the arrow keys.
  assert.equal((await props('el-btn')).linkKind, 'section');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'linkkind', 'the focus stays');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'linkpage');
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the link block' });
  await field('linkkind').selectOption('whatsapp');
  await field('linkvalue').fill('+06 30');
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the link block' });
  await fresh('el-img2');
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the link block' });
});
