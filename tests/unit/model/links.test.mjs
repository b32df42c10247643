import test from 'node:test';
import assert from 'node:assert/strict';
import {
  CHAT_PREFIX,
  DIRECTIONS_PREFIX,
  linkKindOf,
  effectiveLinkKind,
  hasLink,
  linkDisplayValue,
  buildLink,
  internationalDigits,
  groupHungarianNumber,
  safeHref,
  safeHrefOrPage,
  textLinkFromTyped,
  pageSlug,
  pageFileNames,
  pageContext,
  resolveLink,
  opensInNewTab,
  changeLinkKind,
  describeLink,
  linkHint,
} from '../../../page/model/links.js';

const chat = (digits) => `${CHAT_PREFIX}${digits}`;
const directions = (place) => `${DIRECTIONS_PREFIX}${place}`;

function site() {
  return {
    formatVersion: 2,
    site: {
      settings: {},
      pages: [
        {
          id: 'home',
          name: 'Home',
          sections: [
            { id: 'sec-hero', sectionType: 'hero' },
            { id: 'sec-x', sectionType: 'custom' },
          ],
        },
        {
          id: 'pg-2',
          name: '  Prices & Opening Hours ',
          sections: [
            { id: 'sec-menu', sectionType: 'custom', navLabel: 'Our menu' },
            { id: 'sec-plain', sectionType: 'custom' },
          ],
        },
        { id: 'pg-3', name: '', sections: [{ id: 'sec-foot-own', sectionType: 'footer' }] },
      ],
      footer: { id: 'sec-shared', sectionType: 'footer' },
    },
  };
}

test('the kind of a link is recognised from its form', () => {
  const cases = [
    ['tel:', 'phone'],
    ['TEL:+3612345678', 'phone'],
    ['mailto:a@b.hu', 'email'],
    ['#sec-1', 'section'],
    ['PAGE:HOME', 'section'],
    ['page:home', 'section'],
    [chat('36201234567'), 'whatsapp'],
    [`  ${chat('36201234567')}/ `, 'whatsapp'],
    ['HTTPS://WA.ME/3620', 'whatsapp'],
    [`${CHAT_PREFIX}36abc`, 'web'],
    [`${CHAT_PREFIX}`, 'web'],
    [`${chat('36')}/x`, 'web'],
    [`http://wa.me/36`, 'web'],
    [directions('Main+St%201'), 'directions'],
    ['https://www.google.com/maps/search/Budapest/', 'directions'],
    [directions('a&b=c'), 'web'],
    [directions(''), 'web'],
    ['https://www.google.com/maps/search/a/b', 'web'],
    ['https://example.com', 'web'],
    ['', 'web'],
    [null, 'web'],
    [42, 'web'],
  ];
  for (const [link, kind] of cases) assert.equal(linkKindOf(link), kind, String(link));
});

test("an owner's kind is its stored kind when valid, else recognised", () => {
  assert.equal(effectiveLinkKind({ linkKind: 'phone', link: 'https://x' }), 'phone');
  assert.equal(effectiveLinkKind({ linkKind: 'Phone', link: 'mailto:x' }), 'email');
  assert.equal(effectiveLinkKind(null), 'web');
  const owners = [
    [{ linkKind: 'phone' }, true],
    [{ link: ' x ' }, true],
    [{ link: '   ' }, false],
    [{ linkKind: 'nope' }, false],
    [{}, false],
    [null, false],
  ];
  for (const [owner, want] of owners) assert.equal(hasLink(owner), want, JSON.stringify(owner));
});

test('links are built from what the person typed', () => {
  const long = 'Fő utca 1, '.repeat(25);
  const cases = [
    ['web', 'example.com', 'https://example.com'],
    ['web', '  /contact ', '/contact'],
    ['web', '#top', '#top'],
    ['web', 'HTTP://x.hu', 'HTTP://x.hu'],
    ['web', 'javascript:alert(1)', 'https://javascript:alert(1)'],
    ['other', 'x.hu', 'https://x.hu'],
    ['web', '   ', ''],
    ['whatsapp', '06 30 111 2222', chat('36301112222')],
    ['whatsapp', '+36 20 123 4567', chat('36201234567')],
    ['whatsapp', '0036 20 123 4567', chat('36201234567')],
    ['whatsapp', '+06 30', chat('0630')],
    ['whatsapp', 'no digits', ''],
    ['phone', '+36 (1) 234-5678', 'tel:+3612345678'],
    ['email', ' anna@example.com ', 'mailto:anna@example.com'],
    ['section', 'sec-1', '#sec-1'],
    ['section', 'Page:pg-2', 'Page:pg-2'],
    ['section', '#sec-1', '#sec-1'],
    ['directions', 'Fő utca  1,\n Budapest', directions(encodeURIComponent('Fő utca 1, Budapest'))],
    ['directions', long, directions(encodeURIComponent(long.slice(0, 200)))],
  ];
  for (const [kind, typed, want] of cases) assert.equal(buildLink(kind, typed), want, `${kind}: ${typed}`);
  assert.equal(long.length, 275);
});

test('typed addresses are read as browsers read the address of a link', () => {
  // What the person types, what is stored for a button's web link and for a
  // link in text (when that differs).
  const cases = [
    ['/\\example.com/x', 'https://example.com/x'],
    ['//example.com/x', 'https://example.com/x'],
    ['\\\\example.com', 'https://example.com'],
    ['\\/example.com', 'https://example.com'],
    ['///example.com', 'https://example.com'],
    ['/\texample.com', '/example.com'],
    ['/\t/example.com', 'https://example.com'],
    ['/\n/example.com', 'https://example.com'],
    ['/\r\n\\example.com', 'https://example.com'],
    ['\\contact', '/contact'],
    ['/menu\\today?a=b\\c#d\\e', '/menu/today?a=b\\c#d\\e'],
    ['/contact', '/contact'],
    ['https:\\\\example.com\\x', 'https://example.com/x'],
    ['https:/example.com', 'https://example.com'],
    ['https:example.com', 'https://example.com'],
    ['HTTP:///x.hu', 'HTTP://x.hu'],
    ['ht\ttps://example.com', 'https://example.com'],
    ['https://example.com/a\\b', 'https://example.com/a/b'],
    ['example.com\\menu', 'https://example.com/menu'],
    ['\u0001/\\example.com\u0000', 'https://example.com'],
    ['java\nscript:alert(1)', 'https://javascript:alert(1)'],
    ['#top', '#top'],
    ['\t', ''],
    ['mailto:a@b.hu', 'https://mailto:a@b.hu', 'mailto:a@b.hu'],
    ['tel:\t+36', 'https://tel:+36', 'tel:+36'],
  ];
  // A page of the site, and what a browser makes of an href on it.
  const page = 'https://cafe.example/menu/today.html';
  const host = (href) => URL.parse(href, page)?.host;
  for (const [typed, stored, inText = stored] of cases) {
    assert.equal(buildLink('web', typed), stored, `button: ${JSON.stringify(typed)}`);
    assert.equal(textLinkFromTyped(typed), inText, `text: ${JSON.stringify(typed)}`);
    // What looks like a place of this site is one, and nothing else is.
    const own = /^(#|\/(?!\/))/.test(stored);
    if (stored)
      assert.equal(host(stored) === 'cafe.example', own, `${JSON.stringify(stored)} is read as ${host(stored)}`);
    // An address typed in a form whose meaning does not hang on the page's
    // own scheme goes where a browser would have taken it.
    if (/^([/\\#]|https?:[/\\]{2})/i.test(typed.replace(/[\t\n\r]/g, ''))) {
      assert.equal(new URL(stored, page).href, new URL(typed, page).href, JSON.stringify(typed));
    }
  }
});

test('a directions address is cut by whole characters and never breaks encoding', () => {
  const emoji = `${'a'.repeat(199)}😀😀`;
  assert.equal(buildLink('directions', emoji), directions(encodeURIComponent(`${'a'.repeat(199)}😀`)));
  assert.equal(buildLink('directions', 'x\uD800y'), directions(encodeURIComponent('x\uFFFDy')));
});

test('international digits and Hungarian grouping', () => {
  for (const typed of ['+36 20 123 4567', '0036 20 123 4567', '06 20 123 4567', '36201234567']) {
    assert.equal(internationalDigits(typed), '36201234567', typed);
  }
  assert.equal(internationalDigits(' +0036 1'), '00361');
  assert.equal(internationalDigits('abc'), '');
  assert.equal(internationalDigits(null), '');
  const groups = [
    ['3612345678', '+36 1 234 5678'],
    ['36201234567', '+36 20 123 4567'],
    ['123456', '+123456'],
    ['361234567', '+361234567'],
    ['4915112345678', '+4915112345678'],
  ];
  for (const [digits, shown] of groups) assert.equal(groupHungarianNumber(digits), shown, digits);
});

test('links are shown back in the editor', () => {
  const cases = [
    [chat('36201234567'), 'whatsapp', '+36201234567'],
    [chat('36201234567'), 'web', chat('36201234567')],
    [directions('F%C5%91+utca%201'), 'directions', 'Fő utca 1'],
    [directions('100%25+sure%ZZ'), 'directions', '100%25 sure%ZZ'],
    ['https://www.google.com/maps/search/Buda+Castle/', 'directions', 'Buda Castle'],
    ['  TEL:+36 1  ', 'phone', '+36 1'],
    ['mailto:a@b.hu', 'email', 'a@b.hu'],
    ['tel:mailto:x', 'web', 'x'],
    ['https://example.com/', 'web', 'https://example.com/'],
  ];
  for (const [link, kind, shown] of cases) assert.equal(linkDisplayValue(link, kind), shown, `${kind}: ${link}`);
});

test('safe hrefs keep known forms and drop every other scheme', () => {
  const cases = [
    ['https://example.com', 'https://example.com', 'https://example.com'],
    ['  HTTP://x.hu  ', 'HTTP://x.hu', 'HTTP://x.hu'],
    ['mailto:a@b', 'mailto:a@b', 'mailto:a@b'],
    ['tel:+36', 'tel:+36', 'tel:+36'],
    ['#sec-1', '#sec-1', '#sec-1'],
    ['/about', '/about', '/about'],
    ['./about.html', './about.html', './about.html'],
    ['about-us.html', 'about-us.html', 'about-us.html'],
    ['menu-2.html#sec_a-1', 'menu-2.html#sec_a-1', 'menu-2.html#sec_a-1'],
    ['About.html', '', ''],
    ['-x.html', '', ''],
    ['x.html#a b', '', ''],
    ['page:home', '', 'page:home'],
    ['page:pg-2_x', '', 'page:pg-2_x'],
    ['page:my page', '', ''],
    ['PAGE:home', '', ''],
    ['page:', '', ''],
    ['javascript:alert(1)', '', ''],
    [' JaVaScRiPt:alert(1)', '', ''],
    ['java\tscript:alert(1)', '', ''],
    ['data:text/html,<script>alert(1)</script>', '', ''],
    ['vbscript:x', '', ''],
    ['ftp://x', '', ''],
    ['example.com', '', ''],
    ['', '', ''],
    [null, '', ''],
  ];
  for (const [link, safe, withPage] of cases) {
    assert.equal(safeHref(link), safe, `safeHref ${link}`);
    assert.equal(safeHrefOrPage(link), withPage, `safeHrefOrPage ${link}`);
  }
});

test('links typed into rich text get https:// unless they start with a known form', () => {
  const cases = [
    ['example.com', 'https://example.com'],
    ['tel:+36', 'tel:+36'],
    ['#a', '#a'],
    ['/x', '/x'],
    [' mailto:a@b ', 'mailto:a@b'],
    ['javascript:alert(1)', 'https://javascript:alert(1)'],
    ['', ''],
  ];
  for (const [typed, want] of cases) assert.equal(textLinkFromTyped(typed), want, typed);
});

test('page slugs', () => {
  const cases = [
    ['Über uns', 'uber-uns'],
    ['Prices & Opening Hours', 'prices-opening-hours'],
    ['Menü', 'menu'],
    ['!!!', 'page'],
    ['', 'page'],
    [null, 'page'],
    ['Straße', 'strasse'],
    ['  --Árvíztűrő tükörfúrógép--  ', 'arvizturo-tukorfurogep'],
    ['Ελληνικά', 'page'],
    [`${'a'.repeat(59)} b`, 'a'.repeat(59)],
    ['x'.repeat(80), 'x'.repeat(60)],
    ['Index', 'index'],
  ];
  for (const [name, slug] of cases) assert.equal(pageSlug(name), slug, String(name));
});

test('page file names: index first, then slugs numbered when taken', () => {
  const project = {
    site: {
      pages: [
        { id: 'home', name: 'Menu' },
        { id: 'a', name: 'menu' },
        { id: 'b', name: 'Menü' },
        { id: 'c', name: 'Index' },
        { id: 'd', name: '!!!' },
        { id: 'e', name: 'Index 2' },
        { id: 'f', name: 'Index' },
        'junk',
        { id: 'a', name: 'dup' },
      ],
    },
  };
  assert.deepEqual(
    [...pageFileNames(project)],
    [
      ['home', 'index.html'],
      ['a', 'menu.html'],
      ['b', 'menu-2.html'],
      ['c', 'index-2.html'],
      ['d', 'page.html'],
      ['e', 'index-2-2.html'],
      ['f', 'index-3.html'],
    ],
  );
  assert.deepEqual(
    [
      ...pageFileNames({
        site: {
          pages: [
            { id: '__proto__', name: 'x' },
            { id: 'constructor', name: 'y' },
          ],
        },
      }),
    ],
    [
      ['__proto__', 'index.html'],
      ['constructor', 'y.html'],
    ],
  );
  assert.equal(pageFileNames(null).size, 0);
});

test('links resolve for the page being drawn', () => {
  const p = site();
  const onHome = pageContext(p, p.site.pages[0]);
  const onSecond = pageContext(p, p.site.pages[1]);
  const cases = [
    [onHome, 'page:pg-2', 'prices-opening-hours.html'],
    [onHome, 'PAGE:home', 'index.html'],
    [onHome, 'page:gone', ''],
    [onHome, '#sec-x', '#sec-x'],
    [onHome, '#sec-menu', 'prices-opening-hours.html#sec-menu'],
    [onSecond, '#sec-hero', 'index.html#sec-hero'],
    [onSecond, '#sec-shared', '#sec-shared'],
    [onHome, '#nobody', ''],
    [onSecond, '#sec-deleted', ''],
    [onSecond, '#top', '#top'],
    [onSecond, '#TOP', '#TOP'],
    [onHome, '#sec-foot-own', 'page.html#sec-foot-own'],
    [onHome, '#', '#'],
    [onHome, 'https://x.hu', 'https://x.hu'],
    [onHome, 'javascript:alert(1)', ''],
    [onHome, 'page:pg-3', 'page.html'],
    [null, '#sec-menu', '#sec-menu'],
    [null, 'page:home', ''],
  ];
  for (const [ctx, link, href] of cases) assert.equal(resolveLink(link, ctx), href, link);
});

test('only web addresses open in a new tab, when asked or for chats and directions', () => {
  const cases = [
    ['https://x', true, 'web', true],
    ['HTTP://x', true, 'web', true],
    ['https://x', false, 'web', false],
    ['https://wa.me/36', false, 'whatsapp', true],
    ['https://maps', false, 'directions', true],
    ['#a', true, 'web', false],
    ['tel:1', true, 'phone', false],
    ['', true, 'web', false],
    ['page.html', true, 'web', false],
  ];
  for (const [href, asked, kind, want] of cases)
    assert.equal(opensInNewTab(href, asked, kind), want, `${href} ${kind}`);
});

test('changing the kind carries the words over where the kinds share them', () => {
  const phone = { link: 'tel:06301112222', linkKind: 'phone', openInNewTab: true };
  changeLinkKind(phone, 'whatsapp');
  assert.deepEqual(phone, { link: chat('36301112222'), linkKind: 'whatsapp', openInNewTab: false });
  const toSection = { link: 'https://x.hu', openInNewTab: true };
  changeLinkKind(toSection, 'section');
  assert.deepEqual(toSection, { link: '', linkKind: 'section', openInNewTab: false });
  const fromDirections = { link: directions('Budapest') };
  changeLinkKind(fromDirections, 'web');
  assert.deepEqual(fromDirections, { link: '', linkKind: 'web' });
  const toWeb = { link: 'mailto:a@b.hu', openInNewTab: true };
  changeLinkKind(toWeb, 'web');
  assert.deepEqual(toWeb, { link: 'https://a@b.hu', linkKind: 'web', openInNewTab: true });
  assert.doesNotThrow(() => changeLinkKind(null, 'web'));
});

test('links are described in a sentence', () => {
  const p = site();
  const cases = [
    ['mailto:anna@x.hu', 'home', 'An email to anna@x.hu'],
    ['tel:+3612345678', 'home', 'A phone call to +3612345678'],
    ['page:pg-2', 'home', 'The top of the page Prices & Opening Hours'],
    ['page:pg-3', 'home', 'The top of the page Untitled page'],
    ['page:gone', 'home', 'A page that has been deleted'],
    ['#gone', 'home', 'A section that has been deleted'],
    ['#sec-shared', 'home', 'The footer'],
    ['#sec-foot-own', 'home', 'The footer'],
    ['#sec-hero', 'home', 'The Home section'],
    ['#sec-x', 'home', 'A section on this page'],
    ['#sec-menu', 'home', 'The Our menu section on the page Prices & Opening Hours'],
    ['#sec-plain', 'home', 'A section on the page Prices & Opening Hours'],
    ['#sec-menu', 'pg-2', 'The Our menu section'],
    [chat('36201234567'), 'home', 'A WhatsApp chat with +36 20 123 4567'],
    [directions('F%C5%91+utca'), 'home', 'Directions to Fő utca'],
    ['https://example.com/', 'home', 'The web page example.com'],
    ['http://example.com/a/', 'home', 'The web page example.com/a'],
  ];
  for (const [link, pageId, words] of cases) assert.equal(describeLink(link, p, pageId), words, link);
  const onePage = site();
  onePage.site.pages.length = 1;
  assert.equal(describeLink('#sec-hero', onePage, 'home'), 'The Home section');
  assert.equal(describeLink('#sec-x', null, 'home'), 'A section that has been deleted');
});

test('hints under the link input', () => {
  assert.match(linkHint('whatsapp', '').text, /^Type your number with its country code/);
  const warn = linkHint('whatsapp', chat('0630'));
  assert.equal(warn.warning, true);
  assert.equal(warn.text, 'WhatsApp needs the country code at the front, such as +36 for Hungary.');
  assert.equal(
    linkHint('whatsapp', chat('36201234567')).text,
    'Opens a WhatsApp chat with +36\u00a020\u00a0123\u00a04567.',
  );
  const dir = linkHint('directions', directions('Budapest'));
  assert.equal(dir.checkText, 'Check it on Google Maps');
  assert.equal(dir.checkHref, directions('Budapest'));
  assert.match(linkHint('directions', 'x').text, /^Write the address as you would on an envelope/);
  assert.equal(linkHint('web', 'x'), null);
});
