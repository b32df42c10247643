import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blankProject, defaultProject } from '../../../page/model/factories.js';
import { buildLink } from '../../../page/model/links.js';
import fs from 'node:fs';
import zlib from 'node:zlib';
import { exportShared, pageDocument } from '../../../page/export/page-document.js';
import { siteStyleSheet } from '../../../page/render/styles.js';
import { exportFileSet, exportPageNames } from '../../../page/export/fileset.js';
import { newPhotoCollector, photoHash, pictureBytes } from '../../../page/export/photos.js';
import { madeTabIcon } from '../../../page/export/tab-icon.js';
import { everyFeatureProject, pngPicture, BMP } from '../../fixtures/export/every-feature.mjs';

const RED = pngPicture(4, 4, [200, 0, 0], [255, 80, 80]);
const BLUE = pngPicture(4, 4, [0, 0, 200], [80, 80, 255]);
const GREEN = pngPicture(4, 4, [0, 160, 0], [80, 255, 80]);

function project({ settings = {}, pages }) {
  const p = blankProject();
  Object.assign(p.site.settings, settings);
  p.site.pages = pages.map(([name, elements, extra], i) => ({
    id: i ? `pg-${i}` : 'home',
    name,
    ...extra,
    sections: [{ id: `sec-${i}`, sectionType: 'custom', rows: elements.length ? [{ id: `row-${i}`, elements }] : [] }],
  }));
  return p;
}
// The file of the tab icon made for a project without one of its own.
const iconPath = async (p) => `photos/${photoHash(await madeTabIcon(p.site.settings))}.png`;
// The exported document of `page` (the home page when not given), its
// pictures going into `collector` (inline without one).
const documentOf = async (p, credit, page = p.site.pages[0], collector = null, styleName = 'style.css') =>
  pageDocument(p, credit, page, collector, styleName, await exportShared(p));
const image = (src, alt = '') => ({
  id: `el-${Math.random().toString(36).slice(2)}`,
  type: 'image',
  colSpan: 6,
  props: { src, alt },
});
const lines = (doc) => doc.split('\n');
const head = (doc) => doc.slice(0, doc.indexOf('</head>'));

test('the page document is written line by line', async () => {
  const p = project({ settings: { siteName: 'Café Luna', lang: 'hu' }, pages: [['Home', []]] });
  const withCredit = lines(await documentOf(p, true));
  assert.deepEqual(withCredit.slice(0, 8), [
    '<!DOCTYPE html>',
    '<html lang="hu">',
    '<head>',
    '<!-- Made with Tavelune -->',
    '<meta charset="UTF-8">',
    '<meta name="viewport" content="width=device-width, initial-scale=1">',
    '<title>Café Luna</title>',
    '<meta property="og:type" content="website">',
  ]);
  const withoutCredit = lines(await documentOf(p, false));
  assert.equal(withoutCredit[3], '<meta charset="UTF-8">');
  const end = withoutCredit.slice(-4);
  assert.deepEqual(end, ['</div>', '</body>', '</html>', '']);
  const body = withoutCredit.indexOf('<body>');
  assert.match(withoutCredit[body + 1], /^<div class="qm-site" style="--qm-accent:#[0-9a-f]+[^"]*">$/);
  assert.equal(withoutCredit[body - 2], '<link rel="stylesheet" href="style.css">');
  assert.equal(
    lines(await documentOf(p, false, p.site.pages[0], null, 'site.css')).includes(
      '<link rel="stylesheet" href="site.css">',
    ),
    true,
  );
  assert.match(
    await documentOf(project({ settings: { lang: 'xx' }, pages: [['Home', []]] }), false),
    /^<!DOCTYPE html>\n<html lang="en">/,
  );
});

test('titles, descriptions and Open Graph lines of the home page and another page', async () => {
  const p = project({
    settings: { siteName: 'Café <Luna>', description: 'Coffee & cake', siteUrl: 'cafe-luna.hu/' },
    pages: [
      ['Home', [image(RED, ' Red cup ')]],
      ['Menu', [], { description: 'm'.repeat(170) }],
    ],
  });
  const collector = newPhotoCollector();
  const redPath = `photos/${photoHash(RED)}.png`;
  const home = head(await documentOf(p, false, p.site.pages[0], collector));
  assert.equal(home.split('<title>')[1].split('\n')[0], 'Café &lt;Luna&gt;</title>');
  const homeMeta = home
    .split('\n')
    .filter((l) => l.startsWith('<meta') && !l.includes('charset') && !l.includes('viewport'));
  assert.deepEqual(homeMeta, [
    '<meta name="description" content="Coffee &amp; cake">',
    '<meta property="og:type" content="website">',
    '<meta property="og:title" content="Café &lt;Luna&gt;">',
    '<meta property="og:site_name" content="Café &lt;Luna&gt;">',
    '<meta property="og:description" content="Coffee &amp; cake">',
    '<meta property="og:url" content="https://cafe-luna.hu/">',
    `<meta property="og:image" content="https://cafe-luna.hu/${redPath}">`,
    '<meta property="og:image:alt" content="Red cup">',
    '<meta name="twitter:card" content="summary_large_image">',
  ]);
  const menu = head(await documentOf(p, false, p.site.pages[1], collector));
  assert.match(menu, /<title>Menu \| Café &lt;Luna&gt;<\/title>/);
  assert.match(menu, new RegExp(`<meta name="description" content="${'m'.repeat(160)}">`));
  assert.match(menu, /<meta property="og:url" content="https:\/\/cafe-luna\.hu\/menu\.html">/);
  assert.match(menu, new RegExp(`<meta property="og:image" content="https://cafe-luna.hu/${redPath}">`));
  assert.deepEqual(
    collector.files.map((f) => f.name),
    [await iconPath(p), redPath],
  );
});

test('share pictures: own picture sizes, relative paths without an address, none without a collector', async () => {
  const p = project({
    settings: { siteName: 'X', shareMode: 'own', shareImage: BLUE, siteUrl: 'localhost' },
    pages: [['Home', []]],
  });
  const doc = head(await documentOf(p, false, p.site.pages[0], newPhotoCollector()));
  const bluePath = `photos/${photoHash(BLUE)}.png`;
  assert.match(
    doc,
    new RegExp(
      `<meta property="og:image" content="${bluePath}">\\n<meta property="og:image:width" content="1200">\\n<meta property="og:image:height" content="630">\\n<meta name="twitter:card" content="summary_large_image">`,
    ),
  );
  assert.doesNotMatch(doc, /og:url|og:image:alt/);
  const inline = head(await documentOf(p, false, p.site.pages[0], null));
  assert.doesNotMatch(inline, /og:image|twitter:card/);
  const none = project({ settings: { shareMode: 'none' }, pages: [['Home', [image(RED)]]] });
  assert.doesNotMatch(head(await documentOf(none, false, none.site.pages[0], newPhotoCollector())), /og:image/);
});

test('pictures are collected favicon first, then the share picture, then the markup', async () => {
  const p = project({
    settings: { favicon: GREEN, shareMode: 'own', shareImage: BLUE },
    pages: [['Home', [image(RED), image(GREEN)]]],
  });
  const collector = newPhotoCollector();
  const doc = await documentOf(p, false, p.site.pages[0], collector);
  const paths = [GREEN, BLUE, RED].map((uri) => `photos/${photoHash(uri)}.png`);
  assert.deepEqual(
    collector.files.map((f) => f.name),
    paths,
  );
  assert.match(doc, new RegExp(`<link rel="icon" href="${paths[0]}">\\n<link rel="stylesheet" href="style.css">`));
  assert.equal(doc.split(paths[2]).length, 2);
  assert.doesNotMatch(doc, /data:image\/png/);
  assert.match(
    await documentOf(p, false, p.site.pages[0]),
    /data:image\/png/,
    'without a collector pictures stay inline',
  );
  const unsupported = project({ settings: { favicon: BMP }, pages: [['Home', []]] });
  assert.doesNotMatch(
    await documentOf(unsupported, false, unsupported.site.pages[0], newPhotoCollector()),
    /image\/bmp/,
  );
});

test('the business data block goes after the share card line', async () => {
  const p = project({
    settings: { siteName: 'Café Luna', siteUrl: 'cafe-luna.hu' },
    pages: [
      [
        'Home',
        [
          image(RED),
          { id: 'b', type: 'button', colSpan: 6, props: { text: 'Call', link: buildLink('phone', '+36 1 234 5678') } },
        ],
      ],
    ],
  });
  const docLines = lines(await documentOf(p, false, p.site.pages[0], newPhotoCollector()));
  const card = docLines.indexOf('<meta name="twitter:card" content="summary_large_image">');
  assert.match(
    docLines[card + 1],
    /^<script type="application\/ld\+json">\{"@context":"https:\/\/schema.org".*"telephone":"\+3612345678","image":"https:\/\/cafe-luna.hu\/photos\/[0-9a-f]{10}\.png"\}<\/script>$/,
  );
  assert.equal(docLines[card + 2], `<link rel="icon" href="${await iconPath(p)}">`);
  assert.equal(docLines[card + 3], '<link rel="stylesheet" href="style.css">');
});

test('the file set: pages in order, the style sheet, then pictures as first met', async () => {
  const p = project({
    pages: [
      ['Home', [image(RED)]],
      ['Contact', [image(BLUE), image(RED)]],
      ['Contact', [image(RED), image(GREEN)]],
      ['Gallery', []],
    ],
  });
  p.site.pages[0].name = 'Renamed home';
  const entries = await exportFileSet(p, false);
  const [red, blue, green] = [RED, BLUE, GREEN].map((uri) => `photos/${photoHash(uri)}.png`);
  assert.deepEqual(
    entries.map((e) => e.name),
    ['index.html', 'contact.html', 'contact-2.html', 'gallery.html', 'style.css', await iconPath(p), red, blue, green],
  );
  for (const page of entries.slice(0, 3)) assert.match(page.data, new RegExp(`src="${red}"`));
  assert.deepEqual(entries[6].data, pictureBytes(RED));
  assert.equal(typeof entries[4].data, 'string');
  assert.ok(entries[4].data.length > 1000);
});

const text = (variant, words, font) => ({
  id: `el-${Math.random().toString(36).slice(2)}`,
  type: 'text',
  colSpan: 12,
  props: { variant, text: words, ...(font ? { font } : {}) },
});
const preloads = (doc) =>
  lines(doc)
    .filter((line) => line.includes('rel="preload"'))
    .map((line) => /href="([^"]+)"/.exec(line)[1]);

test('the fonts: each used face once as a file of the fonts folder, named by the sheet, with the bytes of the face', async () => {
  const p = project({
    settings: { fonts: { heading: 'poppins', body: 'figtree' } },
    pages: [
      ['Home', [text('heading', 'Fresh <em>every</em> day'), text('body', 'Coffee and cake')]],
      ['Menu', [text('body', 'Cakes')]],
    ],
  });
  const entries = await exportFileSet(p, false);
  const fonts = entries.filter((e) => e.name.startsWith('fonts/'));
  const faces = [
    'figtree-normal-400-700.woff2',
    'poppins-normal-400.woff2',
    'poppins-normal-600.woff2',
    'poppins-normal-700.woff2',
    'poppins-italic-400.woff2',
    'poppins-italic-600.woff2',
    'poppins-italic-700.woff2',
  ];
  assert.deepEqual(
    fonts.map((e) => e.name),
    faces.map((file) => `fonts/${file}`),
  );
  assert.deepEqual(
    entries.map((e) => e.name).slice(0, 3),
    ['index.html', 'menu.html', 'style.css'],
    'the font files follow the style sheet',
  );
  for (const [i, file] of faces.entries())
    assert.deepEqual(
      Buffer.from(fonts[i].data),
      fs.readFileSync(new URL(`../../../page/fonts/${file}`, import.meta.url)),
    );
  const sheet = entries.find((e) => e.name === 'style.css').data;
  assert.doesNotMatch(sheet, /data:font/);
  const sources = [...sheet.matchAll(/src:url\(([^)]+)\) format\("woff2"\)/g)].map((m) => m[1]);
  assert.deepEqual(
    sources,
    fonts.map((e) => e.name),
  );
  assert.ok(zlib.gzipSync(sheet).length < 14 * 1024, `style.css is ${zlib.gzipSync(sheet).length} bytes compressed`);
  // The preview and the readability check keep the faces inside the sheet.
  assert.match(siteStyleSheet(p), /src:url\(data:font\/woff2;base64,/);
});

test('each page preloads the first two faces its words are drawn in, weight and style, before its style sheet', async () => {
  const poppins = (weight) => `fonts/poppins-normal-${weight}.woff2`;
  const inter = 'fonts/inter-normal-400-700.woff2';
  const cases = [
    {
      name: 'heading and body text',
      settings: { fonts: { heading: 'fraunces', body: 'inter' } },
      elements: [text('heading', 'Welcome'), text('body', 'Hello')],
      want: ['fonts/fraunces-normal-400-700.woff2', inter],
    },
    {
      name: 'italic words come after the upright faces',
      settings: { fonts: { heading: 'fraunces', body: 'inter' } },
      elements: [text('body', 'Hello <em>there</em>'), text('heading', 'Welcome')],
      want: [inter, 'fonts/fraunces-normal-400-700.woff2'],
    },
    {
      name: 'italic words alone with the upright words',
      settings: { fonts: { heading: 'fraunces', body: 'inter' } },
      elements: [text('body', 'Hello <em>there</em>')],
      want: [inter, 'fonts/inter-italic-400-700.woff2'],
    },
    {
      name: 'the heading font drawn only in the menu bar name, in bold',
      settings: { siteName: 'Luna', fonts: { heading: 'cormorant', body: 'mulish' }, nav: { enabled: true } },
      elements: [],
      want: ['fonts/cormorant-normal-400-700.woff2'],
    },
    {
      name: 'one font for both',
      settings: { fonts: { heading: 'figtree', body: 'figtree' } },
      elements: [text('heading', 'Welcome'), text('body', 'Hello')],
      want: ['fonts/figtree-normal-400-700.woff2'],
    },
    {
      name: 'Poppins headings and subheadings are drawn in its 700 face',
      settings: { fonts: { heading: 'poppins', body: 'inter' } },
      elements: [text('heading', 'Welcome'), text('subheading', 'Fresh'), text('body', 'Hello')],
      want: [poppins(700), inter],
    },
    {
      name: 'Poppins body text with bold words, and a heading set back to regular',
      settings: { fonts: { heading: 'poppins', body: 'poppins' } },
      elements: [
        text('heading', '<span style="font-weight:normal">Welcome</span>'),
        text('body', 'Open <strong>daily</strong>'),
      ],
      want: [poppins(400), poppins(700)],
    },
    {
      name: 'bold words only: the regular face is never drawn',
      settings: { fonts: { heading: 'georgia', body: 'poppins' } },
      elements: [text('body', '<strong>Open daily</strong>')],
      want: [poppins(700)],
    },
    {
      name: 'a menu bar in Poppins: the name bold, the links regular',
      settings: {
        siteName: 'Luna',
        fonts: { heading: 'poppins', body: 'poppins' },
        nav: { enabled: true, extraLinks: [{ text: 'Shop', link: 'https://shop.example' }] },
      },
      elements: [text('heading', 'Welcome')],
      want: [poppins(700), poppins(400)],
    },
    {
      name: 'Georgia needs nothing',
      settings: {},
      elements: [text('heading', 'Welcome'), text('body', 'Hello')],
      want: [],
    },
    {
      name: 'a text in a font of its own, and at most two faces',
      settings: { fonts: { heading: 'fraunces', body: 'inter' } },
      elements: [text('heading', 'Welcome', 'oswald'), text('body', 'Hello'), text('heading', 'Again')],
      want: ['fonts/oswald-normal-400-700.woff2', inter],
    },
  ];
  for (const { name, settings, elements, want } of cases) {
    const p = project({ settings, pages: [['Home', elements]] });
    const doc = (await exportFileSet(p, false)).find((e) => e.name === 'index.html').data;
    assert.deepEqual(preloads(doc), want, name);
    const docLines = lines(doc);
    const sheet = docLines.indexOf('<link rel="stylesheet" href="style.css">');
    assert.deepEqual(docLines.slice(sheet - want.length - 1, sheet), [
      docLines.find((line) => line.startsWith('<link rel="icon"')),
      ...want.map((href) => `<link rel="preload" as="font" type="font/woff2" crossorigin href="${href}">`),
    ]);
  }
  // Each page on its own: the menu page has no heading.
  const p = project({
    settings: { fonts: { heading: 'fraunces', body: 'inter' } },
    pages: [
      ['Home', [text('heading', 'Welcome')]],
      ['Menu', [text('body', 'Cakes')]],
    ],
  });
  const [home, menu] = await exportFileSet(p, false);
  assert.deepEqual(preloads(home.data), ['fonts/fraunces-normal-400-700.woff2']);
  assert.deepEqual(preloads(menu.data), ['fonts/inter-normal-400-700.woff2']);
  // Documents whose faces travel inside the sheet preload nothing.
  const inSheet = pageDocument(p, false, p.site.pages[1], null, 'blob:x', await exportShared(p, { fontFiles: false }));
  assert.deepEqual(preloads(inSheet), []);
});

test('a site without pictures writes only its made tab icon; the default project writes its placeholder pictures', async () => {
  const bareProject = project({ pages: [['Home', []]] });
  const bare = await exportFileSet(bareProject, true);
  assert.deepEqual(
    bare.map((e) => e.name),
    ['index.html', 'style.css', await iconPath(bareProject)],
  );
  assert.match(bare[0].data, /^<!DOCTYPE html>\n<html lang="en">\n<head>\n<!-- Made with Tavelune -->\n/);
  const names = (await exportFileSet(defaultProject(), false)).map((e) => e.name);
  assert.equal(names.length, 5);
  assert.match(names[3], /^photos\/[0-9a-f]{10}\.svg$/);
});

test('pages with a duplicated id still get files of their own', async () => {
  const p = project({
    pages: [
      ['Home', []],
      ['Menu', []],
      ['Menu', []],
      ['Prices', []],
    ],
  });
  p.site.pages[2].id = 'pg-1';
  p.site.pages[3].id = 'pg-1';
  assert.deepEqual(exportPageNames(p), ['index.html', 'menu.html', 'menu-2.html', 'prices.html']);
  assert.deepEqual((await exportFileSet(p, false)).map((e) => e.name).slice(0, 4), [
    'index.html',
    'menu.html',
    'menu-2.html',
    'prices.html',
  ]);
});

test('each page of a duplicated id is named, linked and marked current by its own file', async () => {
  const inNav = (label) => ({ inNav: true, navLabel: label });
  const p = project({
    settings: { siteUrl: 'https://cafe.hu', nav: { enabled: true } },
    pages: [
      ['Home', [], inNav('Home')],
      ['Menu', [], inNav('Lunch')],
      ['Menu', [], inNav('Dinner')],
    ],
  });
  p.site.pages[2].id = 'pg-1';
  const files = Object.fromEntries((await exportFileSet(p, false)).map((e) => [e.name, e.data]));
  const menuLinks = (doc) =>
    [...doc.matchAll(/<a href="([^"]+)"( aria-current="page")?>([^<]*)<\/a>/g)].map((m) => m.slice(1));
  assert.deepEqual(menuLinks(files['menu-2.html']), [
    ['index.html', undefined, 'Home'],
    ['menu.html', undefined, 'Lunch'],
    ['menu-2.html', ' aria-current="page"', 'Dinner'],
  ]);
  assert.deepEqual(
    menuLinks(files['menu.html']).map(([href, current]) => [href, Boolean(current)]),
    [
      ['index.html', false],
      ['menu.html', true],
      ['menu-2.html', false],
    ],
  );
  assert.match(files['menu-2.html'], /<meta property="og:url" content="https:\/\/cafe\.hu\/menu-2\.html">/);
  assert.match(files['menu.html'], /<meta property="og:url" content="https:\/\/cafe\.hu\/menu\.html">/);
});

test('thousands of pages sharing one name each get a file of their own', async () => {
  // Names in Greek, Cyrillic or Chinese all become "page", "page-2", ...
  const pages = Array.from({ length: 3000 }, (_, i) => [i % 2 ? 'Καφές' : 'Меню', []]);
  const names = exportPageNames(project({ pages }));
  assert.equal(new Set(names).size, 3000);
  assert.deepEqual(names.slice(0, 4), ['index.html', 'page.html', 'page-2.html', 'page-3.html']);
  assert.equal(names[2999], 'page-2999.html');
  const entries = await exportFileSet(project({ pages }), false);
  assert.equal(entries.filter((e) => e.name.endsWith('.html')).length, 3000);
});

test('an SVG picture that carries script is exported as a blank picture of its size', async () => {
  const unsafe =
    'data:image/svg+xml;utf8,' +
    encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48" onload="alert(1)"/>');
  const entries = await exportFileSet(project({ pages: [['Home', [image(unsafe)]]] }), false);
  const svg = entries.find((e) => e.name.endsWith('.svg'));
  const text = typeof svg.data === 'string' ? svg.data : new TextDecoder().decode(svg.data);
  assert.doesNotMatch(text, /onload|alert/);
  assert.match(text, /width="64" height="48"/);
});

test('the every-feature project exports, each picture once, nothing changed in the project', async () => {
  const p = everyFeatureProject();
  const before = JSON.stringify(p);
  const entries = await exportFileSet(p, true);
  assert.equal(JSON.stringify(p), before);
  const names = entries.map((e) => e.name);
  assert.deepEqual(names.slice(0, 5), [
    'index.html',
    'menu-prices.html',
    'contact.html',
    'contact-2.html',
    'style.css',
  ]);
  assert.equal(new Set(names).size, names.length);
  const pictures = names.filter((n) => n.startsWith('photos/'));
  assert.deepEqual(new Set(pictures.map((n) => n.split('.').pop())), new Set(['png', 'svg', 'gif', 'webp', 'jpg']));
  for (const { name, data } of entries.filter((e) => e.name.endsWith('.html'))) {
    assert.doesNotMatch(data, /data:image\/(png|jpeg|gif|webp|svg)/i, name);
    assert.doesNotMatch(data.replace(/<script type="application\/ld\+json">[^<]*<\/script>/g, ''), /<script/i, name);
    for (const [, ref] of data.matchAll(/(?:src|href)="(photos\/[^"]+)"/g))
      assert.ok(names.includes(ref), `${name} refers to ${ref}`);
  }
});

// Replaces values deep in a project with junk: wrong types, nulls, hostile strings.
function damage(value, random, depth = 0) {
  const junk = [
    null,
    0,
    -1,
    1e308,
    NaN,
    '',
    'x',
    '<script>alert(1)</script>',
    [],
    {},
    [null],
    true,
    'data:image/png;base64,%%%',
    'page:nowhere',
  ];
  if (Array.isArray(value))
    return value.map((v) => (random() < 0.1 ? junk[Math.floor(random() * junk.length)] : damage(v, random, depth + 1)));
  if (value && typeof value === 'object') {
    const out = {};
    for (const [k, v] of Object.entries(value))
      out[k] = random() < 0.1 ? junk[Math.floor(random() * junk.length)] : damage(v, random, depth + 1);
    return out;
  }
  return value;
}

test('damaged projects export without failing', async () => {
  let seed = 12345;
  const random = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 2 ** 32;
  const base = everyFeatureProject();
  for (let i = 0; i < 200; i++) {
    const damaged = damage(base, random);
    const entries = await exportFileSet(damaged, i % 2 === 0);
    assert.ok(entries.some((e) => e.name === 'style.css'));
    assert.equal(new Set(entries.map((e) => e.name)).size, entries.length, `duplicate names in round ${i}`);
    for (const e of entries) assert.ok(typeof e.data === 'string' || e.data instanceof Uint8Array);
  }
});
