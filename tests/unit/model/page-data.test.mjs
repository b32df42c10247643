import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blankProject } from '../../../page/model/factories.js';
import { buildLink } from '../../../page/model/links.js';
import {
  pageTitle,
  pageDescription,
  sharePicture,
  contactDetails,
  businessDataBlock,
} from '../../../page/model/page-data.js';
import { siteAddress } from '../../../page/model/settings.js';

const PNG = 'data:image/png;base64,iVBORw0KGgo=';
const JPEG = 'data:image/jpeg;base64,/9j/4AAQ';
const SVG = 'data:image/svg+xml;utf8,%3Csvg%3E';

function site({ settings = {}, pages = [[]], footer } = {}) {
  const project = blankProject();
  Object.assign(project.site.settings, settings);
  project.site.pages = pages.map((sections, i) => ({
    id: i === 0 ? 'home' : `pg-${i}`,
    name: i === 0 ? 'Home' : `Page ${i}`,
    sections: sections.map((rows, j) => ({
      id: `sec-${i}-${j}`,
      sectionType: 'custom',
      rows: rows.map((elements, k) => ({ id: `row-${i}-${j}-${k}`, elements })),
    })),
  }));
  if (footer) project.site.footer = footer;
  return project;
}

const image = (src, alt = '') => ({ id: `el-${Math.random()}`, type: 'image', colSpan: 12, props: { src, alt } });
const button = (kind, typed, extra = {}) => ({
  id: `el-${Math.random()}`,
  type: 'button',
  colSpan: 12,
  props: { text: 'Go', link: buildLink(kind, typed), linkKind: kind, ...extra },
});
const card = (props) => ({ id: `el-${Math.random()}`, type: 'card', colSpan: 12, props });

test('page titles follow the site and page names', () => {
  const cases = [
    ['Café Luna', 'Home', 'Menu', 'Café Luna', 'Menu | Café Luna'],
    ['', 'Home', 'Menu', 'Home', 'Menu'],
    ['', '', '', 'My Site', 'My Site'],
    ['  Café Luna ', '  ', '  ', 'Café Luna', 'Café Luna'],
    ['', '', ' Menu ', 'My Site', 'Menu'],
    [42, { x: 1 }, 'Menu', 'My Site', 'Menu'],
  ];
  for (const [siteName, homeName, pageName, homeTitle, pageTitleText] of cases) {
    const project = site({ settings: { siteName }, pages: [[], []] });
    project.site.pages[0].name = homeName;
    project.site.pages[1].name = pageName;
    assert.equal(pageTitle(project, project.site.pages[0]), homeTitle, JSON.stringify([siteName, homeName]));
    assert.equal(pageTitle(project, project.site.pages[1]), pageTitleText, JSON.stringify([siteName, pageName]));
  }
});

test('page descriptions: the home page uses the site description, others their own cut to 160', () => {
  const long = 'x'.repeat(170);
  const cases = [
    [' Fresh coffee. ', 'Own words', 'Fresh coffee.', 'Own words'],
    ['Fresh coffee.', '   ', 'Fresh coffee.', 'Fresh coffee.'],
    ['Fresh coffee.', long, 'Fresh coffee.', 'x'.repeat(160)],
    ['', `${'x'.repeat(159)}☕😀 more`, '', `${'x'.repeat(159)}☕`],
    ['', `${'x'.repeat(159)}😀 more`, '', 'x'.repeat(159)],
    ['', undefined, '', ''],
    [['not text'], 7, '', ''],
  ];
  for (const [siteDescription, own, home, other] of cases) {
    const project = site({ settings: { description: siteDescription }, pages: [[], []] });
    project.site.pages[0].description = 'ignored on the home page';
    if (own !== undefined) project.site.pages[1].description = own;
    assert.equal(pageDescription(project, project.site.pages[0]), home);
    assert.equal(pageDescription(project, project.site.pages[1]), other);
  }
});

test('siteAddress cleans and checks the typed address', () => {
  const cases = [
    ['', ''],
    ['   ', ''],
    [undefined, ''],
    ['cafe-luna.hu/', 'https://cafe-luna.hu'],
    ['  www.Cafe-Luna.HU  ', 'https://www.cafe-luna.hu'],
    ['HTTP://Cafe-Luna.HU/Index.HTML', 'http://cafe-luna.hu'],
    ['https://example.com/index.htm', 'https://example.com'],
    ['https://example.com/shop/index.html//', 'https://example.com/shop/index.html'],
    ['https://Example.com:8080/Shop/Menü/', 'https://example.com:8080/Shop/Menü'],
    ['kávé.hu', 'https://kávé.hu'],
    ['example.com/a_b~c%20d.e-f', 'https://example.com/a_b~c%20d.e-f'],
    ['localhost', ''],
    ['https://localhost:8080/', ''],
    ['example..com', ''],
    ['example.com:123456', ''],
    ['example.com:', ''],
    ['example.com/a b', ''],
    ['example.com/?q=1', ''],
    ['example.com/#top', ''],
    ['example.com/"><script>', ''],
    ['ftp://example.com', ''],
    ['javascript:alert(1)', ''],
    ['user@example.com', ''],
  ];
  for (const [typed, address] of cases) assert.equal(siteAddress({ siteUrl: typed }), address, String(typed));
  assert.equal(siteAddress(undefined), '');
});

test('sharePicture picks the own picture or the first photo of the home page', () => {
  const photoSection = { id: 's-photo', rows: [], background: { type: 'image', image: JPEG } };
  const cases = [
    ['none', { settings: { shareMode: 'none' }, pages: [[[[image(PNG)]]]] }, null],
    [
      'own',
      { settings: { shareMode: 'own', shareImage: PNG }, pages: [[[[image(JPEG, 'a')]]]] },
      { uri: PNG, alt: '', own: true },
    ],
    [
      'own but svg falls back',
      { settings: { shareMode: 'own', shareImage: SVG }, pages: [[[[image(JPEG, ' Latte ')]]]] },
      { uri: JPEG, alt: 'Latte', own: false },
    ],
    [
      'own without base64 marker falls back',
      { settings: { shareMode: 'own', shareImage: 'data:image/png,xyz' }, pages: [[[[image(JPEG)]]]] },
      { uri: JPEG, alt: '', own: false },
    ],
    [
      'unknown mode reads as auto',
      { settings: { shareMode: 'Own', shareImage: PNG }, pages: [[[[image(JPEG)]]]] },
      { uri: JPEG, alt: '', own: false },
    ],
    [
      'svg and bmp do not count',
      { pages: [[[[image(SVG), image('data:image/bmp;base64,Qk0='), image(PNG, 'cup')]]]] },
      { uri: PNG, alt: 'cup', own: false },
    ],
    [
      'card background before later images',
      { pages: [[[[card({ background: { type: 'image', image: JPEG }, children: [image(PNG)] }), image(PNG)]]]] },
      { uri: JPEG, alt: '', own: false },
    ],
    [
      'card child',
      {
        pages: [
          [
            [
              [
                card({
                  background: { type: 'color', value: '#fff', image: JPEG },
                  children: [image(SVG), image(PNG, 'in card')],
                }),
              ],
            ],
          ],
        ],
      },
      { uri: PNG, alt: 'in card', own: false },
    ],
    ['only the home page counts', { pages: [[[]], [[[image(PNG)]]]] }, null],
    [
      'shared footer after the home sections',
      {
        pages: [[[]], []],
        footer: { id: 'f', sectionType: 'footer', rows: [{ id: 'r', elements: [image(JPEG, 'foot')] }] },
      },
      { uri: JPEG, alt: 'foot', own: false },
    ],
    ['nothing', { pages: [[[[{ id: 'x', type: 'text', props: { text: 'hi' } }]]]] }, null],
  ];
  for (const [name, shape, expected] of cases) assert.deepEqual(sharePicture(site(shape)), expected, name);

  const withBackground = site({ pages: [[[[image(PNG)]]]] });
  withBackground.site.pages[0].sections.unshift(photoSection);
  assert.deepEqual(sharePicture(withBackground), { uri: JPEG, alt: '', own: false });
  const damaged = site({ pages: [[[[image(PNG)]]]] });
  damaged.site.pages[0].sections.unshift(null, 'x', { rows: 'nope' }, { rows: [null, { elements: [7, null] }] });
  assert.deepEqual(sharePicture(damaged), { uri: PNG, alt: '', own: false });
});

test('contactDetails finds the phone, WhatsApp number and address on the buttons', () => {
  const directions = (place) => button('directions', place);
  const cases = [
    ['nothing', [[]], {}, { phone: '', from: '', address: '' }],
    [
      'only WhatsApp',
      [[button('whatsapp', '06 20 123 4567')]],
      {},
      { phone: '+36201234567', from: 'whatsapp', address: '' },
    ],
    [
      'the phone button wins whatever the order',
      [[button('whatsapp', '+36 20 123 4567'), button('phone', '+36 (1) 234-5678')]],
      {},
      { phone: '+3612345678', from: 'phone', address: '' },
    ],
    [
      'a phone link without three digits in a row is passed over',
      [[button('phone', '1-2'), button('phone', '06 1 234 5678')]],
      {},
      { phone: '0612345678', from: 'phone', address: '' },
    ],
    [
      'the template address gives no address',
      [[directions('123 Your Street, Your Town'), directions('  Fő   utca 1,\n Budapest ')]],
      {},
      { phone: '', from: '', address: 'Fő utca 1, Budapest' },
    ],
    [
      'second and third buttons of a group',
      [
        [
          {
            ...button('web', 'example.com'),
            props: {
              text: 'a',
              link: 'https://example.com',
              more: [
                null,
                { link: 'tel:+36301112222' },
                { link: buildLink('directions', 'Kossuth tér 2') },
                { link: 'tel:+36999' },
              ],
            },
          },
        ],
      ],
      {},
      { phone: '+36301112222', from: 'phone', address: 'Kossuth tér 2' },
    ],
    [
      'a button inside a card',
      [[card({ children: [button('phone', '+36 1 111 2222')] })]],
      {},
      { phone: '+3611112222', from: 'phone', address: '' },
    ],
    [
      'the menu bar button comes last',
      [[button('phone', '+36 1 111 2222')]],
      { nav: { enabled: true, button: { show: true, text: 'Call', link: 'tel:+3699999999', linkKind: 'phone' } } },
      { phone: '+3611112222', from: 'phone', address: '' },
    ],
    [
      'the menu bar button alone',
      [[]],
      { nav: { enabled: true, button: { show: true, text: 'Call', link: 'tel:+3699999999', linkKind: 'phone' } } },
      { phone: '+3699999999', from: 'phone', address: '' },
    ],
    [
      'a hidden menu bar button does not count',
      [[]],
      { nav: { enabled: true, button: { show: true, text: '  ', link: 'tel:+3699999999' } } },
      { phone: '', from: '', address: '' },
    ],
    [
      'a menu bar that is off does not count',
      [[]],
      { nav: { enabled: false, button: { show: true, text: 'Call', link: 'tel:+3699999999' } } },
      { phone: '', from: '', address: '' },
    ],
  ];
  for (const [name, elements, settings, expected] of cases) {
    assert.deepEqual(contactDetails(site({ settings, pages: [[elements]] })), expected, name);
  }
  const longPlace = 'a'.repeat(190) + ' b'.repeat(20);
  assert.equal(contactDetails(site({ pages: [[[[directions(longPlace)]]]] })).address.length, 200);
});

test('businessDataBlock writes escaped JSON-LD only with a name and a phone or address', () => {
  const callButton = button('phone', '+36 1 234 5678');
  assert.equal(businessDataBlock(site({ settings: { siteName: '' }, pages: [[[[callButton]]]] })), '');
  assert.equal(
    businessDataBlock(site({ settings: { siteName: 'Café Luna' }, pages: [[[[button('web', 'example.com')]]]] })),
    '',
  );

  const full = site({
    settings: {
      siteName: 'Café Luna',
      description: ' Coffee & cake </script><script>alert(1)</script> ',
      siteUrl: 'cafe-luna.hu/',
    },
    pages: [[[[callButton, button('directions', 'Fő utca 1, Budapest')]]]],
  });
  assert.equal(
    businessDataBlock(full, 'photos/0123456789.jpg'),
    '<script type="application/ld+json">{"@context":"https://schema.org","@type":"LocalBusiness","name":"Café Luna",' +
      '"description":"Coffee \\u0026 cake \\u003c/script\\u003e\\u003cscript\\u003ealert(1)\\u003c/script\\u003e",' +
      '"url":"https://cafe-luna.hu/","telephone":"+3612345678",' +
      '"address":{"@type":"PostalAddress","streetAddress":"Fő utca 1, Budapest"},' +
      '"image":"https://cafe-luna.hu/photos/0123456789.jpg"}</script>\n',
  );

  const inlinePicture = businessDataBlock(full, JPEG);
  assert.doesNotMatch(inlinePicture, /"image"/);
  const noAddress = site({ settings: { siteName: 'Café Luna', siteUrl: 'localhost' }, pages: [[[[callButton]]]] });
  assert.equal(
    businessDataBlock(noAddress, 'photos/a.jpg'),
    '<script type="application/ld+json">{"@context":"https://schema.org","@type":"LocalBusiness","name":"Café Luna","telephone":"+3612345678"}</script>\n',
  );
  const parsed = JSON.parse(businessDataBlock(full, '').replace(/^<script[^>]*>|<\/script>\n$/g, ''));
  assert.equal(parsed.description, 'Coffee & cake </script><script>alert(1)</script>');
});
