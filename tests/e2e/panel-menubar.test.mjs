// The menu bar panel in Chromium: switching the bar on fills an empty menu
// by its rule; every look control stores its shortest form, changes the bar
// on the canvas and takes one undo step; the own colour starts at the fill
// shown; the logo through the intake; the call button with its link block;
// the own links; the page and section ticks with their wording and the menu
// note; undo keeping the bar selected; axe-core and the keyboard; and the
// export of a site whose bar and social icons were set in these panels.
import { parseFragment } from '../support/dom.mjs';
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { nuCheckerErrors } from '../support/nu-checker.mjs';
import { exportFileSet } from '../../page/export/fileset.js';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';
import { onePageSite, manyPageSite } from '../fixtures/editor/menu-bar.mjs';

let b;
let page;
let logoPng; // a 1600 by 400 PNG, see-through at its edges
before(async () => {
  b = await openEditor();
  page = b.page;
  logoPng = Buffer.from(
    await page.evaluate(async () => {
      const c = document.createElement('canvas');
      c.width = 1600;
      c.height = 400;
      const x = c.getContext('2d');
      x.fillStyle = '#b3541e';
      x.fillRect(100, 50, 1400, 300);
      const blob = await new Promise((resolve) => c.toBlob(resolve, 'image/png'));
      return [...new Uint8Array(await blob.arrayBuffer())];
    }),
  );
});
after(() => b?.close());

async function fresh(project) {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, project);
  await inEditor(page, async () => (await import('/page/editor/canvas/selection.js')).select('menu'));
}

const nav = () => inEditor(page, ({ state }) => state.editor.project.site.settings.nav);
const pages = () => inEditor(page, ({ state }) => state.editor.project.site.pages);
const footer = () => inEditor(page, ({ state }) => state.editor.project.site.footer);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
const undo = () => inEditor(page, ({ actions }) => actions.runAction('undo'));
const field = (name) => page.locator(`#propBody [data-field="${name}"]`).first();
const bar = () => page.locator('#canvas header.qm-nav');
const barLinks = () =>
  page
    .locator('#canvas .qm-nav-links a')
    .evaluateAll((links) => links.map((a) => [a.textContent, a.getAttribute('href')]));
const namedNote = (name) => page.locator(`#propBody [data-note="${name}"]`).textContent();
const sectionTicks = async () =>
  (await pages()).flatMap((p) => p.sections.filter((s) => s.inNav).map((s) => `${s.id}=${s.navLabel}`));

test('switching the bar on fills an empty menu by its rule, as one undo step', async () => {
  const CASES = [
    {
      name: 'one page: the about and contact sections, not the hero',
      project: () => {
        const p = onePageSite();
        p.site.pages[0].sections = p.site.pages[0].sections.filter((s) => /hero|about|contact/.test(s.id));
        return p;
      },
      ticks: ['sec-about=About', 'sec-contact=Contact'],
      links: [
        ['About', '#sec-about'],
        ['Contact', '#sec-contact'],
      ],
      note: '2 links in the menu. Keep the wording short so it fits on a phone.',
    },
    {
      name: 'one page with a link to another website: the link is no menu item, so the sections still go in',
      project: () =>
        onePageSite({
          nav: { enabled: false, sticky: true, extraLinks: [{ text: 'Shop', link: 'https://shop.example' }] },
        }),
      ticks: ['sec-about=About', 'sec-services=Services', 'sec-contact=Contact'],
      note: '3 links in the menu. Keep the wording short so it fits on a phone.',
    },
    {
      name: 'ten pages, nothing ticked: the first eight pages',
      project: () => manyPageSite(10),
      pages: ['Home', 'Page 2', 'Page 3', 'Page 4', 'Page 5', 'Page 6', 'Page 7', 'Page 8', '-', '-'],
      note: '8 links in the menu. Keep the wording short so it fits on a phone.',
    },
    {
      name: 'a menu with ticks keeps them as they are',
      project: () => {
        const p = onePageSite();
        Object.assign(p.site.pages[0].sections[4], { inNav: true, navLabel: 'Prices' });
        return p;
      },
      ticks: ['sec-plain=Prices'],
      links: [['Prices', '#sec-plain']],
      note: '1 link in the menu. Keep the wording short so it fits on a phone.',
    },
  ];
  for (const c of CASES) {
    await fresh(c.project());
    assert.equal(await page.textContent('#propTitle'), 'Menu bar');
    assert.equal(await field('navsticky').count(), 0, `${c.name}: only the note while the bar is off`);
    const steps = await undoCount();
    await field('navon').check();
    assert.equal((await nav()).enabled, true, c.name);
    assert.equal(await undoCount(), steps + 1, `${c.name}: one undo step`);
    if (c.ticks) assert.deepEqual(await sectionTicks(), c.ticks, c.name);
    if (c.links) assert.deepEqual(await barLinks(), c.links, `${c.name}: the canvas bar`);
    if (c.pages)
      assert.deepEqual(
        (await pages()).map((p) => (p.inNav ? p.navLabel : '-')),
        c.pages,
        c.name,
      );
    assert.equal(await namedNote('menuNote'), c.note, c.name);
  }

  // Off and on again changes no tick.
  const before = await pages();
  await field('navon').uncheck();
  assert.equal((await nav()).enabled, false);
  assert.equal(await bar().count(), 0);
  assert.equal(
    await page.locator('#propBody > .slotNote').last().textContent(),
    'A menu makes a one-page site feel like a proper website.',
  );
  await field('navon').check();
  assert.deepEqual(await pages(), before);
});

// Each case makes one choice and checks what is stored and the bar on the
// canvas; `back` sets the default again, which removes the key.
const LOOKS = [
  {
    field: 'navsticky',
    set: (f) => f.uncheck(),
    stored: (n) => n.sticky === false,
    canvas: (cls) => !/\bsticky\b/.test(cls),
    back: (f) => f.check(),
    gone: (n) => n.sticky === true,
  },
  {
    field: 'navbg',
    set: (f) => f.selectOption('accent'),
    stored: (n) => n.bg === 'accent',
    canvas: (cls, style) => /background-color:#2b6a4f/.test(style),
    back: (f) => f.selectOption('white'),
    gone: (n) => !('bg' in n),
    note: ['navBgNote', 'The bar takes the accent color from Colors, and follows it when it changes.'],
  },
  {
    field: 'navnamesize',
    set: (f) => f.selectOption('large'),
    stored: (n) => n.nameSize === 'large',
    sheet: /\.qm-nav-name\{font-size:1\.6rem;\}/,
    back: (f) => f.selectOption('normal'),
    gone: (n) => !('nameSize' in n),
  },
  {
    field: 'navnamebold',
    set: (f) => f.uncheck(),
    stored: (n) => n.nameBold === false,
    sheet: /\.qm-nav-name\{font-weight:400;\}/,
    back: (f) => f.check(),
    gone: (n) => !('nameBold' in n),
  },
  {
    field: 'navnamefont',
    set: (f) => f.selectOption('cinzel'),
    stored: (n) => n.nameFont === 'cinzel',
    sheet: /\.qm-nav-name\{font-family:[^}]*Cinzel/,
    back: (f) => f.selectOption(''),
    gone: (n) => !('nameFont' in n),
  },
  {
    field: 'navlinkfont',
    set: (f) => f.selectOption('inter'),
    stored: (n) => n.linkFont === 'inter',
    sheet: /\.qm-nav-links,(#canvas )?\.qm-menu-btn\{font-family:[^}]*Inter/,
    back: (f) => f.selectOption(''),
    gone: (n) => !('linkFont' in n),
  },
  {
    field: 'navlinksize',
    set: (f) => f.selectOption('small'),
    stored: (n) => n.linkSize === 'small',
    sheet: /\.qm-nav-links a\{font-size:\.95rem;\}/,
    back: (f) => f.selectOption('normal'),
    gone: (n) => !('linkSize' in n),
  },
  {
    field: 'navlinkline',
    set: (f) => f.selectOption('never'),
    stored: (n) => n.linkUnderline === 'never',
    sheet: /\.qm-nav-links a\[aria-current="page"\]\{font-weight:700;\}/,
    back: (f) => f.selectOption('hover'),
    gone: (n) => !('linkUnderline' in n),
    note: [
      'navLinkNote',
      'With no underline, a visitor sees a link by its place in the bar. The page they are on is in bold.',
    ],
  },
];

// Whether the canvas's style rules hold `rule` (a regular expression's source).
const canvasHasRule = (rule) =>
  page.evaluate(
    (rule) => new RegExp(rule).test([...document.querySelectorAll('style')].map((s) => s.textContent).join('\n')),
    rule.source,
  );

test('each look control stores its shortest form, changes the bar and takes one undo step', async () => {
  await fresh(onePageSite({ nav: { enabled: true, sticky: true } }));
  for (const c of LOOKS) {
    const steps = await undoCount();
    await c.set(field(c.field));
    const stored = await nav();
    assert.ok(c.stored(stored), `${c.field}: stored ${JSON.stringify(stored)}`);
    assert.equal(await undoCount(), steps + 1, `${c.field}: one undo step`);
    if (c.canvas) {
      const [cls, style] = await bar().evaluate((h) => [h.className, h.getAttribute('style') ?? '']);
      assert.ok(c.canvas(cls, style), `${c.field}: the canvas bar ${cls} ${style}`);
    }
    if (c.sheet) assert.ok(await canvasHasRule(c.sheet), `${c.field}: the canvas rules hold ${c.sheet}`);
    if (c.note) assert.equal(await namedNote(c.note[0]), c.note[1]);
    await c.back(field(c.field));
    assert.ok(c.gone(await nav()), `${c.field}: back to the default`);
    assert.equal(await undoCount(), steps + 2);
  }
  assert.deepEqual(await nav(), { enabled: true, sticky: true }, 'nothing left behind');
  const linkFonts = await field('navlinkfont').evaluate((s) => [...s.options].map((o) => o.value));
  assert.ok(!linkFonts.includes('cinzel') && !linkFonts.includes('oswald'), 'no headings-only font for links');
  const nameFonts = await field('navnamefont').evaluate((s) => [...s.options].map((o) => o.textContent));
  assert.ok(nameFonts.includes('Cinzel (headings only)'));
  assert.equal(nameFonts[0], 'Site font (Georgia)');
});

test('the name and link colours: automatic, the accent, a word colour', async () => {
  await fresh(onePageSite({ nav: { enabled: true, sticky: true } }));
  await page.click('#propBody [data-navnamecolor="accent"]');
  assert.equal((await nav()).nameColor, 'accent');
  assert.ok(await canvasHasRule(/\.qm-nav-name,#canvas \.qm-nav-name span\{color:#2b6a4f;\}/));
  await page.click('#propBody [data-navlinkcolor="#8f3b2d"]');
  assert.equal((await nav()).linkColor, '#8f3b2d');
  assert.equal(
    await page.getAttribute('#propBody [data-navlinkcolor="#8f3b2d"]', 'aria-pressed'),
    'true',
    'the swatch is pressed',
  );
  await page.click('#propBody [data-swatches="navnamecolor"] .sw-auto');
  assert.equal('nameColor' in (await nav()), false);
});

test('a fill of its own starts at the colour the bar shows; swatches and the chooser then set it', async () => {
  await fresh(onePageSite({ nav: { enabled: true, sticky: true, bg: 'top' } }));
  assert.equal(
    await namedNote('navBgNote'),
    "The bar takes the color of each page's top section, so the two read as one band.",
  );
  assert.match(await bar().getAttribute('class'), /\btone-light\b/, 'the dark hero makes the bar light on dark');
  await field('navbg').selectOption('own');
  assert.deepEqual(await nav(), { enabled: true, sticky: true, bg: 'own', bgColor: '#1f3a5f' });
  assert.equal(await namedNote('navBgNote'), 'Words on a dark color turn white, as they do in a section.');
  assert.equal(
    await page.getAttribute('#propBody [data-swatches="navcolor"] .sw-custom', 'aria-label'),
    'Any other color',
    "the bar's own colour offers the custom swatch by the background swatches' name",
  );

  const steps = await undoCount();
  await page.click('#propBody [data-navcolor="#8a6a10"]');
  assert.equal((await nav()).bgColor, '#8a6a10');
  assert.equal(await undoCount(), steps + 1);
  const input = page.locator('#propBody .field > input[type="color"][data-field="navcolor"]');
  await input.focus();
  for (const colour of ['#102030', '#203040']) {
    await input.evaluate((node, colour) => {
      node.value = colour;
      node.dispatchEvent(new Event('input', { bubbles: true }));
    }, colour);
  }
  assert.equal((await nav()).bgColor, '#203040');
  assert.equal(await undoCount(), steps + 2, 'the chooser run is one step');
  assert.equal(await bar().getAttribute('style'), 'background-color:#203040');
});

test('the logo through the intake: stored, shown, its look, an unreadable file refused, removed as one step', async () => {
  await fresh(onePageSite({ nav: { enabled: true, sticky: true } }));
  assert.equal(
    await namedNote('navLogoNote'),
    'A picture with a see-through background looks best. A PNG stays see-through.',
  );
  const steps = await undoCount();
  await field('navlogofile').setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: logoPng });
  await page.waitForFunction(
    () => /^(Added|Optimised|Prepared)/.test(document.querySelector('[data-intake="navlogofile"]')?.textContent),
    null,
    { timeout: 60000 },
  );
  const logo = (await nav()).logo;
  assert.match(logo, /^data:image\/png;base64,/);
  assert.equal(await undoCount(), steps + 1);
  const size = await page.evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    return [img.naturalWidth, img.naturalHeight];
  }, logo);
  assert.ok(size[0] <= 800 && size[1] <= 240, `at most 800 by 240: ${size}`);
  assert.ok(
    await page.locator('#canvas .qm-nav-logo').evaluate(async (img) => (await img.decode(), img.naturalWidth > 0)),
    'the bar shows it',
  );
  assert.equal((await page.getAttribute('#propBody .navLogoPreview img', 'src')) === logo, true);
  assert.equal(
    await page.locator('#propBody [data-field="navlogofile"]').evaluate((n) => n.labels[0].textContent),
    'Change the logo',
  );
  assert.equal(await namedNote('navLogoNote'), 'A click on the logo or the name takes a visitor to your home page.');

  await field('navlogomode').selectOption('only');
  assert.equal((await nav()).logoMode, 'only');
  assert.match(await page.getAttribute('#canvas .qm-nav-name', 'class'), /\blogo-only\b/);
  assert.equal(await page.getAttribute('#canvas .qm-nav-logo', 'alt'), 'Corner Café');
  assert.equal(
    await namedNote('navNameNote'),
    "With Logo only, the name is the logo's text and does not show in the bar.",
  );
  await field('navlogosize').selectOption('large');
  assert.equal((await nav()).logoSize, 'large');

  await field('navlogofile').setInputFiles({
    name: 'notes.png',
    mimeType: 'image/png',
    buffer: Buffer.from('no picture'),
  });
  await page.waitForFunction(() => /isn't/.test(document.querySelector('[data-intake="navlogofile"]')?.textContent));
  assert.equal((await nav()).logo === logo, true, 'the old logo stays');

  const before = await undoCount();
  await page.click('#propBody [data-action="nav-logo-remove"]');
  assert.deepEqual(await nav(), { enabled: true, sticky: true });
  assert.equal(await undoCount(), before + 1);
  assert.equal(await page.locator('#canvas .qm-nav-logo').count(), 0);
  await undo();
  assert.equal(await page.textContent('#propTitle'), 'Menu bar', 'undo keeps the bar selected');
  assert.equal((await nav()).logoSize, 'large', 'one undo brings the logo and its look back');
});

test('the call button: its defaults, its words and its link through the link block', async () => {
  await fresh(onePageSite({ nav: { enabled: true, sticky: true } }));
  assert.equal(await field('navbtntext').count(), 0);
  await field('navbtnon').check();
  assert.deepEqual((await nav()).button, { text: 'Call us', linkKind: 'phone', link: '', show: true });
  assert.equal(await page.textContent('#canvas .qm-nav-cta'), 'Call us');
  await field('navbtntext').fill('Book a table');
  assert.equal((await nav()).button.text, 'Book a table');
  assert.equal(await field('linkkind').inputValue(), 'phone', 'the link block shows the stored kind');
  await field('linkkind').selectOption('web');
  await field('linkvalue').fill('booking.example.com/corner');
  assert.equal((await nav()).button.link, 'https://booking.example.com/corner');
  assert.equal(await page.getAttribute('#canvas .qm-nav-cta', 'href'), 'https://booking.example.com/corner');
  await field('navbtnon').uncheck();
  assert.equal((await nav()).button.show, false);
  assert.equal((await nav()).button.text, 'Book a table', 'the words are kept');
  assert.equal(await page.locator('#canvas .qm-nav-cta').count(), 0);
});

test('own links: added with the focus in their words, built as web addresses, four at most, removed', async () => {
  await fresh(onePageSite({ nav: { enabled: true, sticky: true } }));
  const steps = await undoCount();
  await page.click('#propBody [data-action="nav-xadd"]');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'navxtext');
  await page.keyboard.type('Shop');
  assert.equal(await undoCount(), steps + 1, 'adding and typing its words are one step');
  assert.deepEqual((await nav()).extraLinks, [{ text: 'Shop', link: '' }]);
  assert.equal((await barLinks()).length, 0, 'no address, no link in the bar');
  await field('navxlink').fill('shop.example.com');
  assert.deepEqual((await nav()).extraLinks, [{ text: 'Shop', link: 'https://shop.example.com' }]);
  assert.deepEqual(await barLinks(), [['Shop', 'https://shop.example.com']]);
  assert.equal(
    await namedNote('menuNote'),
    'Nothing ticked yet, so the bar will show only your website name.',
    'a link to another website is not counted among the pages and sections',
  );
  await field('navxnewtab').check();
  assert.equal((await nav()).extraLinks[0].newTab, true);
  assert.equal(await page.getAttribute('#canvas .qm-nav-links a', 'target'), '_blank');

  for (let i = 0; i < 3; i++) await page.click('#propBody [data-action="nav-xadd"]');
  assert.equal((await nav()).extraLinks.length, 4);
  assert.equal(await page.locator('#propBody [data-action="nav-xadd"]').count(), 0);
  assert.ok((await page.textContent('#propBody')).includes('Four links of your own is the most the bar holds.'));
  assert.deepEqual(await page.locator('#propBody .navOwnLink').evaluateAll((n) => n.map((x) => x.dataset.i)), [
    '0',
    '1',
    '2',
    '3',
  ]);

  await page.click('#propBody .navOwnLink[data-i="0"] [data-action="nav-xremove"]');
  assert.equal((await nav()).extraLinks.length, 3);
  assert.equal(
    (await nav()).extraLinks.some((l) => l.text === 'Shop'),
    false,
  );
  while ((await nav()).extraLinks) await page.click('#propBody [data-action="nav-xremove"] >> nth=0');
  assert.equal('extraLinks' in (await nav()), false);
  assert.ok(
    (await page.textContent('#propBody')).includes(
      'A booking page, your shop or your Facebook page, beside your own pages.',
    ),
  );
});

test('pages and sections in the menu: ticks, wording, folds, the shared footer and the menu note', async () => {
  await fresh(manyPageSite(3, { nav: { enabled: true, sticky: true } }));
  assert.equal(await namedNote('menuNote'), 'Nothing ticked yet, so the bar will show only your website name.');
  const wording = (id) => page.locator(`#propBody [data-navpagelabel="${id}"]`);
  assert.equal(await wording('pg-2').isDisabled(), true, 'a page out of the menu has its wording disabled');
  assert.equal(await wording('pg-2').inputValue(), 'Page 2');

  const steps = await undoCount();
  await page.locator('#propBody [data-navpage="pg-2"]').check();
  assert.deepEqual(
    (await pages()).map((p) => [p.inNav, p.navLabel]),
    [
      [undefined, undefined],
      [true, 'Page 2'],
      [undefined, undefined],
    ],
  );
  assert.equal(await undoCount(), steps + 1);
  assert.equal(await wording('pg-2').isDisabled(), false);
  await wording('pg-2').fill('Our menu');
  assert.equal((await pages())[1].navLabel, 'Our menu');
  assert.deepEqual(await barLinks(), [['Our menu', 'page-2.html']]);
  assert.equal(await namedNote('menuNote'), '1 link in the menu. Keep the wording short so it fits on a phone.');

  // Only the current page's sections show until a fold is pressed.
  const shownSections = () =>
    page.locator('#propBody [data-navsec]').evaluateAll((n) => n.map((x) => x.dataset.navsec));
  assert.deepEqual(await shownSections(), ['s1-a', 's1-b', 'sec-foot']);
  const fold = page.locator('#propBody .nav-page:has([data-navpage="pg-2"]) [data-action="nav-fold"]');
  assert.equal(await fold.textContent(), '\u25b8 2');
  assert.equal(await fold.getAttribute('title'), "Show this page's sections");
  await fold.click();
  assert.deepEqual(await shownSections(), ['s1-a', 's1-b', 's2-a', 's2-b', 'sec-foot']);
  await page.locator('#propBody [data-navsec="s2-a"]').check();
  assert.equal(await page.locator('#propBody [data-navlabel="s2-a"]').inputValue(), 'About');
  await page.locator('#propBody [data-navsec="sec-foot"]').check();
  assert.deepEqual([(await footer()).inNav, (await footer()).navLabel], [true, '']);
  await page.locator('#propBody [data-navlabel="sec-foot"]').fill('Find us');
  assert.equal((await footer()).navLabel, 'Find us');
  assert.deepEqual(
    (await barLinks()).map(([label]) => label),
    ['Our menu', 'About', 'Find us'],
  );
  assert.equal(await namedNote('menuNote'), '3 links in the menu. Keep the wording short so it fits on a phone.');
  assert.equal(await fold.textContent(), '\u25be 2', 'the fold state lasts across rebuilds');
});

test('one page without sections: the note ends the panel', async () => {
  const project = onePageSite({ nav: { enabled: true, sticky: true } });
  project.site.pages[0].sections = [];
  await fresh(project);
  assert.equal(
    await page.locator('#propBody > .slotNote').last().textContent(),
    "Add some sections and they'll appear here.",
  );
  assert.equal(await page.locator('#propBody [data-note="menuNote"]').count(), 0);
});

test('the menu bar panel passes axe-core and is used by keyboard alone', async () => {
  const project = manyPageSite(2, { nav: { enabled: true, sticky: true, bg: 'own', bgColor: '#1f4e79' } });
  project.site.settings.nav.extraLinks = [{ text: 'Shop', link: 'https://shop.example.com' }];
  project.site.settings.nav.button = { show: true, text: 'Call us', linkKind: 'phone', link: 'tel:+3612345678' };
  await fresh(project);
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the menu bar panel' });

  await page.focus('#propBody [data-navpage="pg-2"]');
  await page.keyboard.press('Space');
  assert.equal((await pages())[1].inNav, true);
  assert.equal(
    await page.evaluate(() => document.activeElement.dataset.navpage),
    'pg-2',
    'the rebuilt panel gives the focus back to the tick',
  );
  await page.keyboard.press('Tab');
  await page.keyboard.press('End');
  await page.keyboard.type(' today');
  assert.equal((await pages())[1].navLabel, 'Page 2 today');
  await page.focus('#propBody [data-field="navlinkline"]');
  await page.keyboard.press('ArrowDown');
  assert.equal((await nav()).linkUnderline, 'hoveroff');
  await page.focus('#propBody [data-navnamecolor="#1f4e79"]');
  await page.keyboard.press('Enter');
  assert.equal((await nav()).nameColor, '#1f4e79');
});

// Every link of every exported page that stays inside the site leads to a
// file of the export and, with a fragment, to an element of that id there:
// answers the links that do not, and how many were followed.
function crawlLinks(entries) {
  const pagesByName = new Map(
    entries.filter((e) => e.name.endsWith('.html')).map((e) => [e.name, parseFragment(String(e.data))]),
  );
  const broken = [];
  let followed = 0;
  for (const [name, doc] of pagesByName) {
    for (const a of doc.querySelectorAll('a[href]')) {
      const href = a.getAttribute('href');
      if (/^(https?:|mailto:|tel:)/i.test(href)) continue;
      followed += 1;
      const [file, fragment] = href.split('#');
      const target = file ? pagesByName.get(file) : doc;
      const found = target && (!fragment || fragment === 'top' || target.querySelector(`[id="${fragment}"]`));
      if (!found) broken.push(`${name}: ${href}`);
    }
  }
  return { broken, followed };
}

test('a site whose menu bar and social icons were set in these panels exports valid pages whose links all resolve', async () => {
  await fresh(onePageSite());
  await field('navon').check();
  await page.click('#ptAdd');
  await inEditor(page, async () => (await import('/page/editor/canvas/selection.js')).select('menu'));
  // The new page is current, so its sections show; the home page's once its
  // fold is opened.
  await page.click('#propBody .nav-page:has([data-navpage="home"]) [data-action="nav-fold"]');
  await page.locator(`#propBody [data-navlabel="${(await pages())[1].sections[0].id}"]`).fill('Prices');
  await page.locator(`#propBody [data-navsec="${(await pages())[1].sections[0].id}"]`).check();
  await page.locator('#propBody [data-navsec="sec-contact"]').check();
  await page.click('#propBody [data-action="nav-xadd"]');
  await page.keyboard.type('Our shop & more');
  await field('navxlink').fill('shop.example.com/corner?x=1&y=2');
  await field('navxnewtab').check();
  await field('navlogofile').setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: logoPng });
  await page.waitForFunction(() => Boolean(document.querySelector('#propBody .navLogoPreview img')), null, {
    timeout: 60000,
  });
  await field('navbg').selectOption('top');
  await field('navbtnon').check();
  await field('linkvalue').fill('+36 1 234 5678');
  await page.click('#propBody [data-navnamecolor="accent"]');
  await field('navlinkline').selectOption('never');

  await inEditor(page, async () => (await import('/page/editor/canvas/selection.js')).select('social'));
  for (const { key, typed } of [
    { key: 'facebook', typed: 'https://www.facebook.com/Corner.Cafe' },
    { key: 'instagram', typed: '@cornercafe' },
    { key: 'whatsapp', typed: '+36 20 123 4567' },
    { key: 'x', typed: 'corner_cafe' },
  ]) {
    await page.locator(`#propBody [data-social="${key}"]`).fill(typed);
  }
  await page.click('#propBody [data-socialcolor="#8f3b2d"]');

  const project = await inEditor(page, ({ state }) => state.editor.project);
  const entries = await exportFileSet(project, true);
  const home = parseFragment(String(entries.find((e) => e.name === 'index.html').data));
  const labels = [...home.querySelectorAll('.qm-nav-links a')].map((a) => a.textContent);
  // The second page set the section ticks aside; Contact was ticked back.
  assert.deepEqual(labels, ['Home', 'Contact', 'New page', 'Prices', 'Our shop & more']);
  assert.equal(home.querySelector('.qm-nav-cta').getAttribute('href'), 'tel:+3612345678');
  assert.ok(home.querySelector('.qm-nav-logo'), 'the logo is in the bar');
  assert.equal(home.querySelectorAll('.qm-social a').length, 4, 'the four networks at the foot of the page');
  const { broken, followed } = crawlLinks(entries);
  assert.deepEqual(broken, []);
  assert.ok(followed >= 12, `the menus of both pages were followed (${followed} links)`);

  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'menubar-export-'));
  try {
    for (const { name, data } of entries) {
      fs.mkdirSync(path.dirname(path.join(root, name)), { recursive: true });
      fs.writeFileSync(path.join(root, name), data);
    }
    const checked = entries.filter((e) => /\.(html|css)$/.test(e.name)).map((e) => path.join(root, e.name));
    assert.deepEqual(nuCheckerErrors(checked, root), []);
  } finally {
    fs.rmSync(root, { recursive: true, force: true });
  }
});
