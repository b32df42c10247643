import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blankProject } from '../../../page/model/factories.js';
import { buildLink } from '../../../page/model/links.js';
import { buildTemplateProject, TEMPLATES } from '../../../page/model/templates.js';
import { exportChecks } from '../../../page/checks/export-checks.js';
import { FOOTER, pagePrefix } from '../../../page/checks/places.js';

const PNG = 'data:image/png;base64,iVBORw0KGgo=';
const SVG = 'data:image/svg+xml;utf8,%3Csvg%3E';

let serial = 0;
const nextId = (prefix) => `${prefix}-${++serial}`;

// A section of `elements`, and words of the person's own so it is never empty.
const section = (id, elements, sectionType = 'custom') => ({
  id,
  sectionType,
  rows: [{ id: nextId('row'), elements: [...elements, text('<p>Our own words.</p>')] }],
});

// A site whose name, description and address raise no finding of their own. `pages`
// lists each page's elements (one section each, `sec-<i>`); `footer` the
// elements of the footer every page shares.
function site({ pages = [[]], names = [], footer, settings = {} } = {}) {
  const project = blankProject();
  Object.assign(
    project.site.settings,
    { siteName: 'Café Luna', description: 'Coffee and cake.', siteUrl: 'cafe-luna.example' },
    settings,
  );
  project.site.pages = pages.map((elements, i) => ({
    id: i === 0 ? 'home' : `pg-${i}`,
    name: names[i] ?? (i === 0 ? 'Home' : `Page ${i}`),
    description: `Page ${i} on its own.`,
    sections: [section(`sec-${i}`, elements)],
  }));
  if (footer) project.site.footer = section('sec-foot', footer, 'footer');
  return project;
}

const button = (link, extra = {}) => ({
  id: nextId('el'),
  type: 'button',
  colSpan: 12,
  props: { text: 'Go', link, ...extra },
});
const group = (...links) => button(links[0], { more: links.slice(1).map((link) => ({ text: 'More', link })) });
const image = (src, alt = '', extra = {}) => ({
  id: nextId('el'),
  type: 'image',
  colSpan: 12,
  props: { src, alt, ...extra },
});
const text = (html) => ({ id: nextId('el'), type: 'text', colSpan: 12, props: { text: html, variant: 'body' } });
const card = (...children) => ({ id: nextId('el'), type: 'card', colSpan: 12, props: { children } });
const directions = (address) => button(buildLink('directions', address), { linkKind: 'directions' });

test('pagePrefix names the pages with a count in page order, and the shared footer', () => {
  const project = site({ pages: [[], [], [], [], []], names: ['Home', ' Menu ', '', 'Prices', 'Contact'] });
  const [home, menu, unnamed, prices, contact] = project.site.pages;
  const cases = [
    [[menu], 'On the Menu page'],
    [[unnamed], 'On the Untitled page page'],
    [[prices, home], 'On the Home and Prices pages'],
    [[contact, menu, home], 'On the Home, Menu and Contact pages'],
    [[contact, prices, menu, home], 'On 4 pages (Home, Menu and 2 more)'],
    [[home, menu, unnamed, prices, contact], 'On 5 pages (Home, Menu and 3 more)'],
    [[FOOTER], 'In the footer every page shares'],
    [[menu, FOOTER], 'On the Menu page and in the footer every page shares'],
    [[home, menu, prices, contact, FOOTER], 'On 4 pages (Home, Menu and 2 more) and in the footer every page shares'],
  ];
  for (const [places, expected] of cases) assert.equal(pagePrefix(project, new Set(places)), expected);
});

test('every counted finding in its singular and its plural, on a site of one page', () => {
  const cases = [
    [
      () => button(''),
      "1 button has no link set. It won't go anywhere when clicked.",
      "2 buttons have no link set. They won't go anywhere when clicked.",
    ],
    [
      () => button('page:gone'),
      '1 button points at a page that has been deleted.',
      '2 buttons point at pages that have been deleted.',
    ],
    [
      () => button('#gone'),
      '1 button points at a section that has been deleted.',
      '2 buttons point at sections that have been deleted.',
    ],
    [
      () => directions('123 Your Street, Your Town'),
      '1 Directions button still leads to "123 Your Street, Your Town". Type your own address in its Link box, and Google gets it too.',
      '2 Directions buttons still lead to "123 Your Street, Your Town". Type your own address in their Link boxes, and Google gets it too.',
    ],
    [
      () => text('<p>See <a href="#gone">this</a></p>'),
      "1 link in your text points at a section that isn't on the page. It won't go anywhere when clicked.",
      "2 links in your text point at sections that aren't on the page. They won't go anywhere when clicked.",
    ],
    [
      () => image(PNG, 'Cake', { linkKind: 'web', link: ' ' }),
      '1 picture is meant to be a link but has no link set yet. A click on it goes nowhere.',
      '2 pictures are meant to be links but have no link set yet. A click on them goes nowhere.',
    ],
    [
      () => image(PNG, 'Cake', { linkKind: 'section', link: 'page:gone' }),
      '1 picture links to a section or page that has been deleted.',
      '2 pictures link to sections or pages that have been deleted.',
    ],
    [
      () => image(PNG, ''),
      '1 picture has no description. Screen readers and Google both rely on it.',
      '2 pictures have no description. Screen readers and Google both rely on them.',
    ],
    [
      () => image('', 'Our terrace'),
      '1 picture has no photo yet, so your website shows a grey "Add a photo" box in its place. Double-click it to add a photo, or delete it.',
      '2 pictures have no photo yet, so your website shows grey "Add a photo" boxes in their place. Double-click each to add a photo, or delete them.',
    ],
    [
      () => text('<p>Their name</p>'),
      '1 text still holds the template\'s sample words, such as "Their name". Put your own words in their place before your website goes online.',
      '2 texts still hold the template\'s sample words, such as "Their name". Put your own words in their place before your website goes online.',
    ],
  ];
  for (const [make, one, two] of cases) {
    assert.deepEqual(exportChecks(site({ pages: [[make()]] })), [one]);
    assert.deepEqual(exportChecks(site({ pages: [[make(), card(make())]] })), [two]);
  }
});

test('the counting pass counts each button of a group, and each link by the first rule that applies', () => {
  const noLink = (n) =>
    n === 1
      ? "1 button has no link set. It won't go anywhere when clicked."
      : `${n} buttons have no link set. They won't go anywhere when clicked.`;
  const cases = [
    ['a group of three with two unlinked', [group('', 'https://example.com', '  ')], [noLink(2)]],
    ['a link that is not text', [button(42), button(null)], [noLink(2)]],
    ['a lone #', [button('#')], ['1 button points at a section that has been deleted.']],
    ['a section on another page', [button('#sec-1'), button('page:pg-1')], []],
    ['the shared footer and the top of the page', [button('#sec-foot'), button('#top')], []],
    ['a page link in any case', [button('PAGE:gone')], ['1 button points at a page that has been deleted.']],
    ['directions to a real address', [directions('1 Main Street, Springfield')], []],
    ['a phone number and a web address', [button('tel:+361234567'), button('https://example.com')], []],
  ];
  for (const [name, elements, expected] of cases) {
    const project = site({ pages: [elements, []], footer: [text('<p>Footer</p>')] });
    const findings = exportChecks(project).map((f) => f.replace(/^On the Home page, /, ''));
    assert.deepEqual(findings, expected, name);
  }
});

test('links in text, pictures and their descriptions', () => {
  const cases = [
    ['a text link to a section on another page', [text('<p><a href="#sec-1">there</a></p>')], []],
    ['a text link to a page that is there', [text('<p><a href="page:pg-1">there</a></p>')], []],
    [
      'a text link to a page that is gone and one to a section that is gone',
      [text('<p><a href="page:gone">a</a> and <a href="#gone">b</a></p>')],
      [
        "On the Home page, 2 links in your text point at sections that aren't on the site. They won't go anywhere when clicked.",
      ],
    ],
    ['a web link in text', [text('<p><a href="https://example.com">web</a></p>')], []],
    [
      'a picture described with blanks only',
      [image(PNG, '   ')],
      ['On the Home page, 1 picture has no description. Screen readers and Google both rely on it.'],
    ],
    ['a placeholder drawing without description', [image(SVG, '')], []],
    [
      'no picture at all: no description asked for, the grey box named',
      [image('', '')],
      [
        'On the Home page, 1 picture has no photo yet, so your website shows a grey "Add a photo" box in its place. Double-click it to add a photo, or delete it.',
      ],
    ],
    [
      'a picture link whose kind is set but whose link is empty is unset, not deleted',
      [image(PNG, 'Cake', { linkKind: 'section', link: '' })],
      ['On the Home page, 1 picture is meant to be a link but has no link set yet. A click on it goes nowhere.'],
    ],
    ['a picture link to a lone #', [image(PNG, 'Cake', { link: '#' })], []],
    ['a picture with no link at all', [image(PNG, 'Cake')], []],
  ];
  for (const [name, elements, expected] of cases)
    assert.deepEqual(exportChecks(site({ pages: [elements, []] })), expected, name);
});

test('counts on several pages and in the shared footer open with the places they were made in', () => {
  const menuAndFooter = site({ pages: [[], [button('')]], names: ['Home', 'Menu'], footer: [button('')] });
  assert.deepEqual(exportChecks(menuAndFooter), [
    "On the Menu page and in the footer every page shares, 2 buttons have no link set. They won't go anywhere when clicked.",
  ]);
  const five = site({
    pages: [[button('')], [button('')], [button('')], [button('')], [button(''), button('')]],
    names: ['Home', 'Menu', 'Prices', 'About', 'Contact'],
  });
  assert.deepEqual(exportChecks(five), [
    "On 5 pages (Home, Menu and 3 more), 6 buttons have no link set. They won't go anywhere when clicked.",
  ]);
  const footerOnly = site({ pages: [[], []], footer: [image(PNG)] });
  assert.deepEqual(exportChecks(footerOnly), [
    'In the footer every page shares, 1 picture has no description. Screen readers and Google both rely on it.',
  ]);
});

test("the menu bar's button, own links and colours", () => {
  const bar = (nav) => exportChecks(site({ settings: { nav: { enabled: true, ...nav } } }));
  const menuButton = (link, extra = {}) => ({ button: { show: true, text: 'Call', link, ...extra } });
  const cases = [
    [
      'a button without a link',
      menuButton(''),
      ["The button in the menu bar has no link set. It won't go anywhere when clicked."],
    ],
    [
      'a button to a deleted page',
      menuButton('page:gone'),
      ['The button in the menu bar points at a page that has been deleted.'],
    ],
    [
      'a button to a deleted section',
      menuButton('#gone'),
      ['The button in the menu bar points at a section that has been deleted.'],
    ],
    ['a button the bar does not show', menuButton('', { show: false }), []],
    ['a button without words', menuButton('', { text: '  ' }), []],
    ['a button to the template address', menuButton(buildLink('directions', '123 Your Street, Your Town')), []],
    [
      'an own link without words',
      {
        extraLinks: [
          { text: ' ', link: 'https://example.com' },
          { text: 'Shop', link: 'https://shop.example' },
        ],
      },
      ['A link of your own in the menu bar has no words or no web address, so the bar leaves it out.'],
    ],
    [
      'own links with unsafe or missing addresses; a fifth is never shown',
      {
        extraLinks: [
          { text: 'Shop', link: 'javascript:alert(1)' },
          { text: 'Blog', link: '' },
          'not a link',
          { text: 'Fine', link: 'https://example.com' },
          { text: 'Fine too', link: '/about' },
          { text: 'Fifth', link: '' },
        ],
      },
      ['2 links of your own in the menu bar have no words or no web address, so the bar leaves them out.'],
    ],
    [
      'pale links on a white bar',
      { linkColor: '#dddddd' },
      ["The links in the menu bar are hard to read on the bar's color. Pick another color under Links in the bar."],
    ],
    ['dark links on a white bar', { linkColor: '#333333' }, []],
    [
      'a pale name on a white bar',
      { nameColor: '#eeeeee' },
      ["The name in the menu bar is hard to read on the bar's color. Pick another color under Name in the bar."],
    ],
    ['a pale name the bar hides behind its logo', { nameColor: '#eeeeee', logo: PNG, logoMode: 'only' }, []],
    [
      'a pale name beside the logo',
      { nameColor: '#eeeeee', logo: PNG },
      ["The name in the menu bar is hard to read on the bar's color. Pick another color under Name in the bar."],
    ],
    ['automatic colours on an accent bar', { bg: 'accent' }, []],
  ];
  for (const [name, nav, expected] of cases) assert.deepEqual(bar(nav), expected, name);
  assert.deepEqual(
    exportChecks(site({ settings: { nav: { enabled: false, linkColor: '#ffffff', ...menuButton('') } } })),
    [],
    'the bar is off',
  );
  assert.deepEqual(
    exportChecks(site({ settings: { siteName: '', description: 'x', nav: { enabled: true, nameColor: '#ffffff' } } })),
    ['Your website has no name yet. Google and the browser tab will show nothing useful.'],
    'no name to read',
  );
});

test('bar colours are checked on every page the bar takes its fill from', () => {
  const project = site({ pages: [[], []], settings: { nav: { enabled: true, bg: 'top', linkColor: '#ffffff' } } });
  project.site.pages[0].sections[0].background = { type: 'color', value: '#1d1d1d' };
  project.site.pages[1].sections[0].background = { type: 'color', value: '#1d1d1d' };
  assert.deepEqual(exportChecks(project), []);
  project.site.pages[1].sections[0].background = { type: 'color', value: '#f5f0e8' };
  assert.deepEqual(exportChecks(project), [
    "The links in the menu bar are hard to read on the bar's color. Pick another color under Links in the bar.",
  ]);
});

test("the site's name and description", () => {
  const cases = [
    [{ siteName: '  ' }, ['Your website has no name yet. Google and the browser tab will show nothing useful.']],
    [{ siteName: 42 }, ['Your website has no name yet. Google and the browser tab will show nothing useful.']],
    [
      { siteName: " Your Café's Name " },
      [`Your website is still named "Your Café's Name". That is what people will see in Google.`],
    ],
    [{ siteName: "Your Cafe's Name" }, []],
    [
      { description: ' ' },
      ['No short description yet. Google will pick its own text for the grey line under your name.'],
    ],
  ];
  for (const [settings, expected] of cases) assert.deepEqual(exportChecks(site({ settings })), expected);
  for (const template of TEMPLATES) {
    const project = buildTemplateProject(template);
    assert.ok(
      exportChecks(project).includes(
        `Your website is still named "${template.bizName}". That is what people will see in Google.`,
      ),
      template.key,
    );
  }
});

test('pages without a description of their own, and pages that share one', () => {
  const project = site({ pages: [[], [], [], []], names: ['Home', 'Menu', '', 'Contact'] });
  const [home, menu, unnamed, contact] = project.site.pages;
  const check = (descriptions, siteDescription = 'Coffee and cake.') => {
    [home, menu, unnamed, contact].forEach((page, i) => {
      page.description = descriptions[i];
    });
    project.site.settings.description = siteDescription;
    return exportChecks(project);
  };
  assert.deepEqual(check(['ignored', 'Menu.', '  ', 'Contact.']), [
    'The page "Untitled" has no description of its own, so it uses your home page\'s. Give it its own under Pages, so Google can tell your pages apart.',
  ]);
  assert.deepEqual(check(['', '', 'Own.', undefined]), [
    '2 pages have no description of their own, so they use your home page\'s: "Menu", "Contact". Give each its own under Pages, so Google can tell your pages apart.',
  ]);
  assert.deepEqual(check(['', '', 'Own.', ''], ''), [
    'No short description yet. Google will pick its own text for the grey line under your name.',
  ]);
  const long = 'y'.repeat(170);
  assert.deepEqual(check(['', ' Same words. ', 'Same words.', 'Coffee and cake.']), [
    '"Home" and "Contact" have the same description. Change it on all but one under Pages, so Google can tell them apart.',
    '"Menu" and "Untitled" have the same description. Change it on all but one under Pages, so Google can tell them apart.',
  ]);
  assert.deepEqual(check(['', long, `${'y'.repeat(160)}z`, 'Own.']), [
    '"Menu" and "Untitled" have the same description. Change it on all but one under Pages, so Google can tell them apart.',
  ]);
  assert.deepEqual(check(['', 'Same.', 'Same.', 'Same.']), [
    '"Menu" and "Untitled" and "Contact" have the same description. Change it on all but one under Pages, so Google can tell them apart.',
  ]);
  const one = site({ pages: [[]] });
  one.site.pages[0].description = '';
  assert.deepEqual(exportChecks(one), [], 'a site of one page has nothing to tell apart');
});

test('the share picture needs the site address', () => {
  const address =
    "Your website's address is not filled in, so Facebook and WhatsApp may show your link without its picture. Type it under Website once your website is online, then export again.";
  const cases = [
    ['automatic with a photo on the home page', { siteUrl: '' }, [[image(PNG, 'Cake')], []], [address]],
    ['automatic with a photo only on another page', { siteUrl: '' }, [[], [image(PNG, 'Cake')]], []],
    ['automatic with a placeholder drawing', { siteUrl: '' }, [[image(SVG)], []], []],
    ['no picture wanted', { shareMode: 'none', siteUrl: '' }, [[image(PNG, 'Cake')], []], []],
    ['an own picture', { shareMode: 'own', shareImage: PNG, siteUrl: ' ' }, [[], []], [address]],
    ['an address that is no address', { siteUrl: 'localhost' }, [[image(PNG, 'Cake')], []], [address]],
    ['a usable address', { siteUrl: 'cafe-luna.example/' }, [[image(PNG, 'Cake')], []], []],
  ];
  for (const [name, settings, pages, expected] of cases)
    assert.deepEqual(exportChecks(site({ settings, pages })), expected, name);
});

test('findings come in their fixed order', () => {
  const project = site({
    pages: [
      [
        image(PNG),
        image(PNG, 'Cake', { linkKind: 'web' }),
        image(PNG, 'Cake', { link: '#gone' }),
        text('<p><a href="#gone">x</a></p>'),
        directions('123 Your Street, Your Town'),
        button('#gone'),
        button('page:gone'),
        button(''),
      ],
    ],
    settings: {
      siteName: '',
      description: '',
      siteUrl: '',
      nav: { enabled: true, button: { show: true, text: 'Call', link: '' }, extraLinks: [{ text: 'x', link: '' }] },
    },
  });
  assert.deepEqual(
    exportChecks(project).map((f) => f.split(' ').slice(0, 4).join(' ')),
    [
      '1 button has no',
      '1 button points at',
      '1 button points at',
      '1 Directions button still',
      'The button in the',
      'A link of your',
      '1 link in your',
      '1 picture is meant',
      '1 picture links to',
      '1 picture has no',
      'Your website has no',
      'No short description yet.',
      "Your website's address is",
    ],
  );
  assert.match(exportChecks(project)[1], /page that has been deleted/);
  assert.match(exportChecks(project)[2], /section that has been deleted/);
});

test('a damaged project gives findings, never a failure', () => {
  for (const project of [null, {}, { site: { pages: 'x' } }, { site: { pages: [null, 3, { sections: 'x' }] } }])
    assert.ok(Array.isArray(exportChecks(project)));
});

const SAMPLE_TAIL = 'Put your own words in their place before your website goes online.';

test('texts holding the sample words of the template the project came from', () => {
  const cafe = TEMPLATES.find((t) => t.key === 'cafe');
  const shop = TEMPLATES.find((t) => t.key === 'shop');
  const untouched = buildTemplateProject(cafe);
  assert.equal(untouched.site.settings.template, 'cafe', 'a template project records where it came from');
  assert.ok(
    exportChecks(untouched).includes(
      `13 texts still hold the template's sample words, such as "Your Café's Name". ${SAMPLE_TAIL}`,
    ),
    exportChecks(untouched).join('\n'),
  );

  const words = (html, settings = {}) => exportChecks(site({ pages: [[text(html)]], settings }));
  const one = (sample) => [`1 text still holds the template's sample words, such as "${sample}". ${SAMPLE_TAIL}`];
  const cases = [
    ['the name inside words of ones own', "<p>Welcome to Your Café's Name!</p>", one("Your Café's Name")],
    ['the name across formatting', "<p><b>Your</b> Café's Name</p>", one("Your Café's Name")],
    ['a line kept among own lines', '<p>Espresso · 2.40<br>Cappuccino · 3.20</p>', one('Cappuccino · 3.20')],
    [
      'one sentence of the tagline kept',
      '<p>A cozy place for coffee and cake. Since 1998.</p>',
      one('A cozy place for coffee and cake'),
    ],
    [
      'a long sentence, quoted cut between words',
      '<p>“Replace this with a real sentence from a happy customer.”</p>',
      one('“Replace this with a real sentence from…'),
    ],
    ['a sample sentence changed by a letter', '<p>Their names</p>', []],
    ['a heading of the template', '<p>Our Story</p>', []],
    ['the opening hours', '<p>Mon–Fri 9–18<br>Sat 9–13<br>Sun closed</p>', []],
  ];
  for (const [name, html, expected] of cases) assert.deepEqual(words(html), expected, name);

  // Compared with the template the project came from only; without a record, with any.
  const shopTagline = `<p>${shop.tagline}</p>`;
  assert.deepEqual(words(shopTagline, { template: 'cafe' }), [], "the shop's words on a café site");
  assert.deepEqual(words(shopTagline, { template: 'shop' }), one(shop.tagline.split('? ')[0] + '?'));
  assert.deepEqual(words(shopTagline, { template: 'gone' }), one(shop.tagline.split('? ')[0] + '?'));

  // On several pages, opened by the pages they are on.
  const two = site({
    pages: [[text('<p>Their name</p>'), card(text('<p>Phone: your number</p>'))], [text("<p>© Your Shop's Name</p>")]],
    names: ['Home', 'Menu'],
  });
  assert.deepEqual(exportChecks(two), [
    `On the Home and Menu pages, 3 texts still hold the template's sample words, such as "Their name". ${SAMPLE_TAIL}`,
  ]);
});

test('sections with nothing to show', () => {
  const spacer = { id: nextId('el'), type: 'spacer', colSpan: 12, props: {} };
  const bare = (id, rows, extra = {}) => ({ id, sectionType: 'custom', rows, ...extra });
  const project = site({ pages: [[], []], names: ['Home', 'Menu'] });
  const [home, menu] = project.site.pages;
  home.sections.push(
    bare('empty', []),
    bare('spaced', [
      { id: 'r1', elements: [spacer] },
      { id: 'r2', elements: [] },
    ]),
    bare('photo', [], { background: { type: 'image', image: PNG } }),
    bare('card', [{ id: 'r3', elements: [card()] }]),
  );
  menu.sections.push(bare('also-empty', [], { background: { type: 'image', image: '' } }));
  project.site.footer = bare('foot', [], { sectionType: 'footer' });
  assert.deepEqual(exportChecks(project), [
    'On the Home and Menu pages and in the footer every page shares, 4 sections are empty, so your website shows blank bands there. Add something to them, or delete them.',
  ]);

  // A footer showing the bottom icons has something to show; the others stay empty.
  Object.assign(project.site.settings, { social: { instagram: 'cafe' }, socialBottom: true });
  assert.deepEqual(exportChecks(project), [
    'On the Home and Menu pages, 3 sections are empty, so your website shows blank bands there. Add something to them, or delete them.',
  ]);
  project.site.settings.socialBottom = false;
  assert.equal(exportChecks(project).length, 1);
  assert.match(exportChecks(project)[0], /and in the footer every page shares, 4 sections are empty/);

  // One page: no prefix, the singular.
  const single = site();
  single.site.pages[0].sections.push(bare('empty', []));
  assert.deepEqual(exportChecks(single), [
    '1 section is empty, so your website shows a blank band there. Add something to it, or delete it.',
  ]);
});
