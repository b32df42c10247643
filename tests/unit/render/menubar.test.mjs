import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  barColour,
  barTextColour,
  menuItems,
  renderMenuBar,
  visibleSectionColour,
} from '../../../page/render/menubar.js';
import { renderPage, withRenderContext } from '../../../page/render/renderer.js';
import { contactIcon, renderSocialIcons, socialAddress } from '../../../page/render/social.js';
import { readSettings } from '../../../page/model/settings.js';
import { PNG, everyElementProject, onePage } from '../../fixtures/render/projects.mjs';

const section = (id, extra = {}) => ({ id, sectionType: 'custom', rows: [], ...extra });

function bar(project, page = project.site.pages[0], canvas = false, editor = null) {
  return withRenderContext(project, page, canvas, editor, () => renderMenuBar(page, canvas));
}

test('menu items of a one-page and a many-page site', () => {
  const one = onePage(
    [
      section('a', { inNav: true, navLabel: ' About ' }),
      section('b', { inNav: true, navLabel: '  ' }),
      section('c', { inNav: false, navLabel: 'Hidden' }),
    ],
    {
      nav: {
        enabled: true,
        extraLinks: [
          { text: 'Shop', link: 'https://shop.example', newTab: true },
          { text: 'Bad', link: 'ftp://x' },
          { text: ' ', link: 'https://x' },
          'junk',
          { text: 'Three', link: '#c' },
          { text: 'Four', link: '/four' },
          { text: 'Five', link: '/five' },
        ],
      },
    },
  );
  assert.deepEqual(menuItems(one, one.site.pages[0]), [
    { href: '#a', label: 'About', current: false, newTab: false },
    { href: 'https://shop.example', label: 'Shop', current: false, newTab: true },
    { href: '#c', label: 'Three', current: false, newTab: false },
  ]);
  const many = everyElementProject();
  many.site.footer.inNav = true;
  many.site.footer.navLabel = 'Contact';
  assert.deepEqual(
    menuItems(many, many.site.pages[1]).map((i) => [i.href, i.label, i.current]),
    [
      ['page:home', 'Home', false],
      ['#sec-hero', 'Welcome', false],
      ['page:menu', 'Menu', true],
      ['#sec-menu', 'Prices', false],
      ['#sec-foot', 'Contact', false],
    ],
  );
});

test('the phone menu needs more than two items, the button counting as one', () => {
  const cases = [
    [3, false, true],
    [2, false, false],
    [2, true, true],
    [0, true, false],
    [1, true, false],
  ];
  for (const [count, button, expected] of cases) {
    const sections = Array.from({ length: count }, (_, i) => section(`s${i}`, { inNav: true, navLabel: `S${i}` }));
    const nav = { enabled: true, ...(button ? { button: { show: true, text: 'Book' } } : {}) };
    const html = bar(onePage(sections, { siteName: 'Café', nav }));
    assert.equal(html.includes('has-menu-btn'), expected, `${count} items, button ${button}`);
    assert.equal(
      html.includes(
        '<span id="menu" class="qm-menu-mark open"></span><span id="menu-closed" class="qm-menu-mark"></span>',
      ),
      expected,
    );
    assert.equal(
      html.includes(
        '<a class="qm-menu-btn qm-menu-open" href="#menu">Menu</a><a class="qm-menu-btn qm-menu-close" href="#menu-closed">Close</a>',
      ),
      expected,
    );
  }
});

test('the whole bar in its order', () => {
  const project = onePage(
    [
      section('s1', { inNav: true, navLabel: 'One', background: { type: 'color', value: '#1D4ED8' } }),
      section('s2', { inNav: true, navLabel: 'Two' }),
    ],
    {
      siteName: 'Café <Luna>',
      accent: '#1d4ed8',
      nav: {
        enabled: true,
        bg: 'top',
        sticky: false,
        extraLinks: [{ text: 'Shop', link: 'https://shop.example', newTab: true }],
        button: { show: true, text: ' Call ', link: 'tel:+36 1', icon: true },
      },
    },
  );
  assert.equal(
    bar(project),
    '<header class="qm-nav tone-light bar-top has-menu-btn has-cta" style="background-color:#1d4ed8">' +
      '<a class="qm-nav-name" href="#top">Café &lt;Luna&gt;</a>' +
      '<span id="menu" class="qm-menu-mark open"></span><span id="menu-closed" class="qm-menu-mark"></span>' +
      '<nav class="qm-nav-links"><a href="#s1">One</a><a href="#s2">Two</a><a href="https://shop.example" target="_blank" rel="noopener">Shop</a></nav>' +
      '<a class="qm-menu-btn qm-menu-open" href="#menu">Menu</a><a class="qm-menu-btn qm-menu-close" href="#menu-closed">Close</a>' +
      // The button's fill is the bar's own colour, so it shows as an outline.
      '<a class="qm-btn style-primary qm-nav-cta on-same" href="tel:+36 1"><svg class="qm-ico" viewBox="0 0 24 24" width="1.1em" height="1.1em" fill="currentColor" aria-hidden="true" focusable="false">' +
      `${contactIcon({ link: 'tel:1' }).replace(/^<svg[^>]*>/, '')}Call</a></header>`,
  );
});

test('an empty bar, a bar that is off, and the canvas hooks', () => {
  const empty = onePage([section('s')], { nav: { enabled: true } });
  assert.equal(bar(empty), '');
  assert.equal(
    bar(empty, undefined, true, { selection: { kind: 'menu' } }),
    '<header class="qm-nav" data-menu-bar data-selected="true"><div class="qm-nav-empty">Menu bar. Give your website a name, or tick some pages or sections.</div></header>',
  );
  assert.equal(bar(onePage([section('s')], { siteName: 'X' })), '');
  assert.equal(
    bar(onePage([section('s')], { siteName: 'X', nav: { enabled: true } }), undefined, true),
    '<header class="qm-nav sticky" data-menu-bar><a class="qm-nav-name" href="#top">X</a></header>',
  );
});

test('logos: alone, beside the name, sizes and the home link', () => {
  const logo = 'data:image/png;base64,AAAA';
  const cases = [
    [
      { siteName: '', nav: { enabled: true, logo } },
      '<a class="qm-nav-name has-logo logo-only" href="#top"><img class="qm-nav-logo" src="data:image/png;base64,AAAA" alt="Home"></a>',
    ],
    [
      { siteName: 'Luna', nav: { enabled: true, logo, logoMode: 'only', logoSize: 'large' } },
      '<a class="qm-nav-name has-logo logo-only logo-large" href="#top"><img class="qm-nav-logo" src="data:image/png;base64,AAAA" alt="Luna"></a>',
    ],
    [
      { siteName: 'Luna', nav: { enabled: true, logo, logoSize: 'small' } },
      '<a class="qm-nav-name has-logo logo-small" href="#top"><img class="qm-nav-logo" src="data:image/png;base64,AAAA" alt=""><span>Luna</span></a>',
    ],
    [
      { siteName: 'Luna', nav: { enabled: true, logo: 'data:image/svg+xml;base64,AAAA' } },
      '<a class="qm-nav-name" href="#top">Luna</a>',
    ],
  ];
  for (const [settings, expected] of cases)
    assert.ok(bar(onePage([section('s')], settings)).includes(expected), JSON.stringify(settings));
  const project = everyElementProject();
  assert.match(bar(project, project.site.pages[1]), /<a class="qm-nav-name" href="index.html">/);
});

test('the bar fill and what shows behind a section', () => {
  const settings = (nav, extra = {}) => readSettings({ nav, ...extra });
  const photo = (overlay) => ({
    sections: [section('s', { background: { type: 'image', image: PNG, value: '#ABCDEF', overlay } })],
  });
  const cases = [
    [settings({ bg: 'white' }), {}, '#ffffff'],
    [settings({ bg: 'bogus' }), {}, '#ffffff'],
    [settings({ bg: 'accent' }, { accent: '#ABC' }), {}, '#aabbcc'],
    [settings({ bg: 'own', bgColor: '#11223344' }), {}, '#112233'],
    [settings({ bg: 'own' }), {}, '#ffffff'],
    [settings({ bg: 'top' }), { sections: [] }, '#ffffff'],
    [settings({ bg: 'top' }), photo({ strength: 45 }), '#1d1d1d'],
    [settings({ bg: 'top' }), photo({ strength: 20 }), '#abcdef'],
    [settings({ bg: 'top' }), photo({ strength: 30, color: 'light' }), '#ffffff'],
    [settings({ bg: 'top' }), photo({ strength: 30, color: '#336699' }), '#336699'],
    [settings({ bg: 'top' }), { sections: [section('s', { background: { type: 'none' } })] }, '#ffffff'],
  ];
  for (const [s, page, expected] of cases)
    assert.equal(barColour(s, page), expected, `${s.nav.bg} ${JSON.stringify(page)}`);
  assert.equal(visibleSectionColour({}), '#ffffff');
  // A bar over a photo darkened at 45% is light text on near-black.
  const project = onePage([section('s', { background: { type: 'image', image: PNG, overlay: { strength: 45 } } })], {
    siteName: 'A',
    nav: { enabled: true, bg: 'top' },
  });
  assert.match(bar(project), /^<header class="qm-nav sticky tone-light bar-top" style="background-color:#1d1d1d">/);
});

test('social addresses from what the person typed', () => {
  const cases = [
    ['instagram', '@cafe', 'https://www.instagram.com/cafe'],
    ['instagram', '@@cafe ', 'https://www.instagram.com/cafe'],
    ['facebook', 'My.Page', 'https://www.facebook.com/My.Page'],
    ['tiktok', '@cafe', 'https://www.tiktok.com/@cafe'],
    ['youtube', 'channel', 'https://www.youtube.com/@channel'],
    ['x', 'cafe', 'https://x.com/cafe'],
    ['whatsapp', '+36 20 123 4567', 'https://wa.me/36201234567'],
    ['whatsapp', '06 30 123 4567', 'https://wa.me/36301234567'],
    ['whatsapp', '0036 30 123 4567', 'https://wa.me/36301234567'],
    ['whatsapp', '44 20 7946 0958', 'https://wa.me/442079460958'],
    ['whatsapp', 'no number', ''],
    ['facebook', 'HTTPS://facebook.com/me', 'HTTPS://facebook.com/me'],
    ['facebook', '   ', ''],
    ['facebook', '@', ''],
    ['myspace', 'me', ''],
    ['facebook', 42, ''],
    // Characters an address may not hold are escaped; letters of any script,
    // the address's own punctuation and escapes already made stay.
    ['tiktok', ' ">', 'https://www.tiktok.com/@%22%3E'],
    ['facebook', 'Kávé <Bár>', 'https://www.facebook.com/Kávé%20%3CBár%3E'],
    ['instagram', '100%', 'https://www.instagram.com/100%25'],
    ['facebook', 'profile.php?id=42&x=caf%C3%A9', 'https://www.facebook.com/profile.php?id=42&x=caf%C3%A9'],
    ['youtube', 'https://youtube.com/@a b`{|}^\\', 'https://youtube.com/@a%20b%60%7B%7C%7D%5E%5C'],
  ];
  for (const [key, typed, expected] of cases) assert.equal(socialAddress(key, typed), expected, `${key} ${typed}`);
});

test('social icons in display order, with an own colour, and none without addresses', () => {
  const html = renderSocialIcons({ x: 'a', facebook: 'b', whatsapp: '36 1', nothing: 'c' }, '#F00');
  assert.deepEqual(
    [...html.matchAll(/aria-label="([^"]+)"/g)].map((m) => m[1]),
    ['Facebook', 'WhatsApp', 'X'],
  );
  assert.ok(
    html.startsWith(
      '<div class="qm-social own-color" style="color:#ff0000"><a href="https://www.facebook.com/b" target="_blank" rel="noopener" aria-label="Facebook" title="Facebook"><svg viewBox="0 0 24 24" fill="currentColor" aria-hidden="true">',
    ),
  );
  assert.ok(renderSocialIcons({ x: 'a' }, 'not a colour').startsWith('<div class="qm-social"><a '));
  assert.equal(renderSocialIcons({}, '#f00'), '');
  assert.equal(renderSocialIcons(null), '');
});

test('contact icons by link kind', () => {
  const cases = [
    [{ link: 'tel:+361' }, true],
    [{ link: 'mailto:a@b.c' }, true],
    [{ link: 'https://wa.me/361' }, true],
    [{ link: 'https://www.google.com/maps/dir/?api=1&destination=X' }, true],
    [{ link: 'https://example.com' }, false],
    [{ link: 'tel:+361', icon: false }, false],
    [{ link: '', linkKind: 'phone' }, true],
    [{}, false],
    [null, false],
  ];
  for (const [button, shown] of cases) {
    const icon = contactIcon(button);
    assert.equal(icon !== '', shown, JSON.stringify(button));
    if (shown)
      assert.match(
        icon,
        /^<svg class="qm-ico" viewBox="0 0 24 24" width="1.1em" height="1.1em" fill="currentColor" aria-hidden="true" focusable="false"><path /,
      );
  }
  // Every kind has a drawing of its own, except WhatsApp, which shares the social mark.
  const drawings = ['tel:1', 'mailto:a', 'https://www.google.com/maps/dir/?api=1&destination=X'].map((link) =>
    contactIcon({ link }),
  );
  assert.equal(new Set(drawings).size, 3);
  assert.ok(
    renderSocialIcons({ whatsapp: '1' }).includes(
      contactIcon({ link: 'https://wa.me/1' }).replace(/^<svg[^>]*>|<\/svg>$/g, ''),
    ),
  );
});

test('with the bottom icons off, social elements still show theirs', () => {
  const project = everyElementProject();
  project.site.settings.socialBottom = false;
  const html = renderPage(project, project.site.pages[0], false);
  assert.equal((html.match(/class="qm-social/g) || []).length, 1);
  assert.match(
    html,
    /<div class="qm-el-social align-center size-large" style="grid-column:span 6"><div class="qm-social">/,
  );
});

test("the colours of the bar's words", () => {
  const cases = [
    [{ nav: { bg: 'white' } }, 'name', '#2b2924'],
    [{ nav: { bg: 'accent' } }, 'name', '#ffffff'],
    [{ nav: { bg: 'own', bgColor: '#ffe08a' } }, 'link', '#2b2924'],
    [{ accent: '#B83D0B', nav: { bg: 'white', nameColor: 'accent' } }, 'name', '#b83d0b'],
    [{ nav: { bg: 'accent', linkColor: '#123456' } }, 'link', '#123456'],
  ];
  for (const [settings, which, expected] of cases)
    assert.equal(barTextColour(settings, { sections: [] }, which), expected, JSON.stringify(settings));
  // Stored settings and read settings give the same fill.
  const stored = { accent: '#ABC', nav: { bg: 'accent' } };
  assert.equal(barColour(stored, {}), barColour(readSettings(stored), {}));
});
