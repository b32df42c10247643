import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blankProject } from '../../../page/model/factories.js';
import { buildLink } from '../../../page/model/links.js';
import { descriptionNote, businessNote } from '../../../page/export/notes.js';

function project(siteDescription, pages) {
  const p = blankProject();
  p.site.settings.description = siteDescription;
  p.site.pages = pages.map(([name, description], i) => ({
    id: i ? `pg-${i}` : 'home',
    name,
    sections: [],
    ...(description === undefined ? {} : { description }),
  }));
  return p;
}

const GREY = 'The grey line under this page in Google results.';

test('description notes count the stored text and warn about copies', () => {
  const cases = [
    ['no own, no site description', project('', [['Home'], ['Menu']]), 1, { text: `0/160. ${GREY}`, warning: false }],
    [
      'no own, site description',
      project('Coffee', [['Home'], ['Menu', '  ']]),
      1,
      {
        text: "2/160. Empty, so this page uses your home page's description. Give it words of its own, so Google can tell your pages apart.",
        warning: true,
      },
    ],
    [
      'own, different',
      project('Coffee', [['Home'], ['Menu', ' Our menu ']]),
      1,
      { text: `10/160. ${GREY}`, warning: false },
    ],
    [
      'same as the home page',
      project('Coffee', [['Home'], ['Menu', 'Coffee ']]),
      1,
      {
        text: "7/160. The same as your home page's description. Change it, so Google can tell your pages apart.",
        warning: true,
      },
    ],
    [
      'same as another page',
      project('Coffee', [['Home'], ['Menu', 'Cakes'], [' Prices ', 'Cakes']]),
      1,
      {
        text: '5/160. The same as the page "Prices". Change one of them, so Google can tell your pages apart.',
        warning: true,
      },
    ],
    [
      'same as an unnamed page',
      project('', [['Home'], ['Menu', 'Cakes'], ['  ', 'Cakes']]),
      2,
      {
        text: '5/160. The same as the page "Menu". Change one of them, so Google can tell your pages apart.',
        warning: true,
      },
    ],
    [
      'the other page is unnamed',
      project('', [['Home'], ['', 'Cakes'], ['Menu', 'Cakes']]),
      2,
      {
        text: '5/160. The same as the page "Untitled". Change one of them, so Google can tell your pages apart.',
        warning: true,
      },
    ],
    [
      'a page falling back to the site description',
      project('Coffee', [['Home'], ['Menu'], ['Prices', 'Coffee']]),
      2,
      {
        text: "6/160. The same as your home page's description. Change it, so Google can tell your pages apart.",
        warning: true,
      },
    ],
  ];
  for (const [name, p, index, note] of cases) assert.deepEqual(descriptionNote(p, p.site.pages[index]), note, name);
});

test('the business note says what Google reads', () => {
  const withButtons = (siteName, links) => {
    const p = blankProject();
    p.site.settings.siteName = siteName;
    p.site.pages[0].sections = [
      {
        id: 's',
        rows: [
          {
            id: 'r',
            elements: links.map(([kind, typed], i) => ({
              id: `b${i}`,
              type: 'button',
              props: { text: 'Go', link: buildLink(kind, typed), linkKind: kind },
            })),
          },
        ],
      },
    ];
    return p;
  };
  const cases = [
    [
      '',
      [],
      'Add a button that calls you, or one with Directions to your address, and your pages tell Google your name, number and address. Nothing is sent until then.',
    ],
    [
      'Café Luna',
      [['web', 'example.com']],
      'Add a button that calls you, or one with Directions to your address, and your pages tell Google your name, number and address. Nothing is sent until then.',
    ],
    [
      ' ',
      [['phone', '+36 1 234 5678']],
      'Give your website a name above, and your pages tell Google your number and address too.',
    ],
    [
      'Café Luna',
      [['phone', '+36 1 234 5678']],
      'Name: Café Luna. Phone: +3612345678 (from your phone button). Change those buttons and this follows.',
    ],
    [
      'Café Luna',
      [
        ['whatsapp', '06 20 123 4567'],
        ['directions', 'Fő utca 1'],
      ],
      'Name: Café Luna. Phone: +36201234567 (from your WhatsApp button). Address: Fő utca 1 (from your Directions button). Change those buttons and this follows.',
    ],
    [
      'Café Luna',
      [['directions', 'Fő utca 1']],
      'Name: Café Luna. Address: Fő utca 1 (from your Directions button). Change those buttons and this follows.',
    ],
  ];
  for (const [siteName, links, text] of cases)
    assert.deepEqual(businessNote(withButtons(siteName, links)), { text, warning: false });
});
