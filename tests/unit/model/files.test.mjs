import { test } from 'node:test';
import assert from 'node:assert/strict';
import { installDom } from '../../support/dom.mjs';
import { defaultProject } from '../../../page/model/factories.js';
import { deepCopy } from '../../../page/model/copies.js';
import { TEMPLATES } from '../../../page/model/templates.js';
import { everyFeatureProject } from '../../fixtures/export/every-feature.mjs';
import {
  MESSAGES,
  currentFileName,
  saveFailureMessage,
  parseProjectFile,
  safeFileName,
  serialiseProject,
  shortFileName,
  suggestedFileName,
} from '../../../page/model/files.js';
import { formatVersionFor } from '../../../page/model/format.js';

installDom();

const cafe = TEMPLATES.find((t) => t.key === 'cafe');

// A one-page project holding one text element, plus whatever `change` does.
function withText(props, change = () => {}) {
  const project = defaultProject();
  project.site.pages[0].sections[0].rows.push({
    id: 'row-t',
    elements: [{ id: 'el-t', type: 'text', colSpan: 12, props: { text: 'Hi', variant: 'body', ...props } }],
  });
  change(project);
  return project;
}
const settingsOf = (p) => p.site.settings;
const heroRows = (p) => p.site.pages[0].sections[0].rows;
const card = (props = {}, children = []) => ({
  id: 'el-c',
  type: 'card',
  colSpan: 12,
  props: { children, padding: 'medium', ...props },
});

test('safeFileName keeps printable ASCII without the characters file systems refuse', () => {
  const cases = [
    ['Café / Bar', 'Cafe Bar'],
    ['  Two   words  here ', 'Two words here'],
    ['tab\tand\nnewline', 'tabandnewline'],
    ['a\\b/c:d*e?f"g<h>i|j', 'abcdefghij'],
    ['Ünïcödé ☕ shop', 'Unicode shop'],
    ['日本', ''],
    ['', ''],
  ];
  for (const [input, expected] of cases) assert.equal(safeFileName(input), expected, input);
});

test('suggestedFileName takes the site name, the template name while unchanged, else My Site', () => {
  const named = (name) => {
    const p = defaultProject();
    settingsOf(p).siteName = name;
    return p;
  };
  assert.equal(suggestedFileName(named('Café / Bar')), 'Cafe Bar.tavelune');
  assert.equal(suggestedFileName(named('')), 'My Site.tavelune');
  assert.equal(suggestedFileName(named('☕')), 'My Site.tavelune');
  assert.equal(suggestedFileName(named(cafe.bizName), cafe), 'Cafe Restaurant.tavelune');
  assert.equal(suggestedFileName(named('Luna Bakery'), cafe), 'Luna Bakery.tavelune');
});

test('file names: older extension replaced, label name without the extension', () => {
  assert.equal(currentFileName('Shop.quillmere'), 'Shop.tavelune');
  assert.equal(currentFileName('Shop.QUILLMERE'), 'Shop.tavelune');
  assert.equal(currentFileName('Shop.tavelune'), 'Shop.tavelune');
  assert.equal(shortFileName('Corner Shop.Tavelune'), 'Corner Shop');
  assert.equal(shortFileName('notes.json'), 'notes.json');
});

test('a refused permission names the file; any other failure says something went wrong', () => {
  const refused = {
    title: "Couldn't save",
    body: "Tavelune wasn't allowed to change \u201cShop.tavelune\u201d. Press Save As to keep your changes in a file you choose.",
  };
  const cases = [
    [new Error('Permission denied (os error 13)'), refused],
    ['Permission denied (os error 13)', refused],
    [{ name: 'NotAllowedError', message: 'The request is not allowed.' }, refused],
    [new Error('EACCES: permission denied'), refused],
    [new Error('Read-only file system (os error 30)'), refused],
    [new Error('Operation not permitted (os error 1)'), refused],
    [new Error('No space left on device (os error 28)'), MESSAGES.saveFailed],
    [new Error('Permission denied (os error 130)'), MESSAGES.saveFailed],
    [undefined, MESSAGES.saveFailed],
  ];
  for (const [error, expected] of cases)
    assert.deepEqual(saveFailureMessage(error, 'Shop.tavelune'), expected, String(error));
});

test('the format version climbs with the features used', () => {
  const project = defaultProject();
  assert.equal(formatVersionFor(project), 2);
  heroRows(project).push({ id: 'row-c', elements: [card()] });
  assert.equal(formatVersionFor(project), 3);
  heroRows(project).push({
    id: 'row-t',
    elements: [
      { id: 'el-t', type: 'text', colSpan: 12, props: { text: 'A <span style="color:#ff0000">red</span> word' } },
    ],
  });
  assert.equal(formatVersionFor(project), 4);
  settingsOf(project).buttonShape = 'pill';
  assert.equal(formatVersionFor(project), 5);
  project.site.pages.push({ id: 'pg-2', name: 'More', sections: [] });
  assert.equal(formatVersionFor(project), 6);
});

test('text sizes: small body stays below 6, small heading needs 6', () => {
  assert.equal(formatVersionFor(withText({ textSize: 'small' })), 2);
  assert.equal(formatVersionFor(withText({ textSize: 'small', variant: 'heading' })), 6);
  assert.equal(formatVersionFor(withText({ textSize: 'large' })), 6);
  assert.equal(formatVersionFor(withText({ textSize: 'huge' })), 2, 'an unknown size reads as normal');
});

test('each feature that only the newest format carries gives 6', () => {
  const button =
    (props, colSpan = 12) =>
    (p) =>
      heroRows(p).push({
        id: 'row-b',
        elements: [
          { id: 'el-b', type: 'button', colSpan, props: { text: 'Go', link: '', style: 'primary', ...props } },
        ],
      });
  const cases = {
    'shared footer': (p) => {
      p.site.footer = { id: 'sec-f', sectionType: 'footer', rows: [] };
    },
    'social colour': (p) => {
      settingsOf(p).socialColor = '#123456';
    },
    'button colour': (p) => {
      settingsOf(p).buttonColor = '#123';
    },
    'menu name font': (p) => {
      settingsOf(p).nav = { enabled: true, nameFont: 'inter' };
    },
    'menu link font': (p) => {
      settingsOf(p).nav = { enabled: true, linkFont: 'inter' };
    },
    'button size': (p) => {
      settingsOf(p).buttonSize = 'xlarge';
    },
    'button outline': (p) => {
      settingsOf(p).buttonOutline = 'thick';
    },
    'button font': (p) => {
      settingsOf(p).buttonFont = 'roboto';
    },
    'link colour': (p) => {
      settingsOf(p).linkColor = '#ff0000';
    },
    'dark link colour': (p) => {
      settingsOf(p).linkColorDark = '#ff0000';
    },
    'link underline': (p) => {
      settingsOf(p).linkUnderline = 'never';
    },
    'share mode': (p) => {
      settingsOf(p).shareMode = 'none';
    },
    'site address': (p) => {
      settingsOf(p).siteUrl = 'example.com';
    },
    language: (p) => {
      settingsOf(p).lang = 'hu';
    },
    'column span 5': (p) => {
      heroRows(p)[0].elements[0].colSpan = 5;
    },
    'block place': (p) => {
      heroRows(p)[0].elements[0].props.blockPlace = 'middle';
    },
    'two buttons': button({ more: [{ text: 'Two' }] }),
    'page link button': button({ link: 'page:home' }),
    'link style button': button({ style: 'link' }),
    'full width on phones': button({ phoneFull: true }),
    'own button look': button({ look: { shape: 'pill' } }),
    'link to a page in text': (p) => {
      heroRows(p)[0].elements[0].props.text = '<a href="page:home">Home</a>';
    },
    'link with a look': (p) => {
      heroRows(p)[0].elements[0].props.text = '<a href="https://a.example" data-weight="bold">x</a>';
    },
    'narrow text': (p) => {
      heroRows(p)[1].elements[0].props.textWidth = 'narrow';
    },
    'justified body text': (p) => {
      heroRows(p)[1].elements[0].props.align = 'justify';
    },
    'image shape': (p) => {
      p.site.pages[0].sections[1].rows[0].elements[0].props.shape = 'wide';
    },
    'image link': (p) => {
      p.site.pages[0].sections[1].rows[0].elements[0].props.link = 'https://a.example';
    },
    'social element': (p) =>
      heroRows(p).push({ id: 'row-s', elements: [{ id: 'el-s', type: 'social', colSpan: 12, props: {} }] }),
    'tight card': (p) => heroRows(p).push({ id: 'row-c', elements: [card({ padding: 'xsmall' })] }),
    'two buttons inside a card': (p) =>
      heroRows(p).push({
        id: 'row-c',
        elements: [
          card({}, [{ id: 'el-cb', type: 'button', colSpan: 12, props: { text: 'a', more: [{ text: 'b' }] } }]),
        ],
      }),
  };
  for (const [name, change] of Object.entries(cases)) {
    const project = defaultProject();
    change(project);
    assert.equal(formatVersionFor(project), 6, name);
  }
});

test('values that read as their defaults do not raise the version', () => {
  const cases = {
    'invalid social colour': (p) => {
      settingsOf(p).socialColor = 'not a colour';
    },
    'menu off with its own fonts': (p) => {
      settingsOf(p).nav = { enabled: false, nameFont: 'inter' };
    },
    'unknown language': (p) => {
      settingsOf(p).lang = 'xx';
    },
    'site address that is no address': (p) => {
      settingsOf(p).siteUrl = 'not an address';
    },
    'justified heading': (p) => {
      heroRows(p)[0].elements[0].props.align = 'justify';
    },
    'image shape with circle corners': (p) => {
      Object.assign(p.site.pages[0].sections[1].rows[0].elements[0].props, { shape: 'wide', corners: 'circle' });
    },
    'blank image link': (p) => {
      p.site.pages[0].sections[1].rows[0].elements[0].props.link = '   ';
    },
    'column span as text': (p) => {
      heroRows(p)[0].elements[0].colSpan = '6';
    },
  };
  const expected = { 'image shape with circle corners': 5 };
  for (const [name, change] of Object.entries(cases)) {
    const project = defaultProject();
    change(project);
    assert.equal(formatVersionFor(project), expected[name] ?? 2, name);
  }
});

test('fonts, button shapes and image corners give 5', () => {
  const cases = {
    'site fonts': (p) => {
      settingsOf(p).fonts = { heading: 'fraunces', body: 'figtree' };
    },
    'older font pair form': (p) => {
      settingsOf(p).fonts = 'warm';
    },
    'a text in its own font': (p) => {
      heroRows(p)[0].elements[0].props.font = 'oswald';
    },
    'square buttons': (p) => {
      settingsOf(p).buttonShape = 'square';
    },
    'square image corners': (p) => {
      p.site.pages[0].sections[1].rows[0].elements[1].props.corners = 'square';
    },
  };
  for (const [name, change] of Object.entries(cases)) {
    const project = defaultProject();
    change(project);
    assert.equal(formatVersionFor(project), 5, name);
  }
  const project = defaultProject();
  heroRows(project)[1].elements[0].props.font = 'oswald';
  assert.equal(formatVersionFor(project), 2, 'a headings font on body text is ignored');
});

test('colours and lists give 4', () => {
  const photo = 'data:image/png;base64,AAAA';
  const cases = {
    'text colour': withText({ color: '#336699' }),
    'a list': withText({ text: '<ul><li>a</li><li>b</li></ul>' }),
    'section photo with a coloured overlay': withText({}, (p) => {
      p.site.pages[0].sections[0].background = {
        type: 'image',
        value: '#fff',
        image: photo,
        overlay: { color: '#223344', strength: 40 },
      };
    }),
    'card photo with a coloured overlay': withText({}, (p) =>
      heroRows(p).push({
        id: 'row-c',
        elements: [card({ background: { type: 'image', image: photo, overlay: { color: '#223344' } } })],
      }),
    ),
  };
  for (const [name, project] of Object.entries(cases)) assert.equal(formatVersionFor(project), 4, name);
  // A span that survives the cleaner needs 4 whatever it sets; bold words do not.
  assert.equal(formatVersionFor(withText({ text: 'a <span style="font-weight:normal">plain</span> word' })), 4);
  assert.equal(formatVersionFor(withText({ text: 'a <strong>bold</strong> word' })), 2);
  assert.equal(
    formatVersionFor(
      withText({}, (p) => {
        p.site.pages[0].sections[0].background = {
          type: 'image',
          value: '#fff',
          image: photo,
          overlay: { color: 'light' },
        };
      }),
    ),
    2,
  );
});

test('serialising writes the indented document with the version it needs, leaving the project alone', () => {
  const project = withText({}, (p) => {
    settingsOf(p).buttonShape = 'pill';
    p.extra = { kept: true };
  });
  const before = deepCopy(project);
  const text = serialiseProject(project);
  assert.deepEqual(project, before);
  const written = JSON.parse(text);
  assert.equal(written.formatVersion, 5);
  assert.equal(written.edition, 2027);
  assert.deepEqual(Object.keys(written), Object.keys(project));
  assert.deepEqual(written.extra, { kept: true });
  assert.ok(text.startsWith('{\n  "formatVersion": 5,\n  "edition": 2027,\n  "site": {\n    "settings"'));
});

test('parseProjectFile refuses what is not a project, or is too new', () => {
  const cases = [
    ['not json {', MESSAGES.notProject],
    ['[]', MESSAGES.notProject],
    ['{"site": {}}', MESSAGES.notProject],
    ['{"formatVersion": "2", "site": {}}', MESSAGES.notProject],
    ['{"formatVersion": 2}', MESSAGES.notProject],
    ['{"formatVersion": 7, "site": {}}', MESSAGES.newer],
  ];
  for (const [text, message] of cases) {
    const result = parseProjectFile(text);
    assert.equal(result.project, undefined, text);
    assert.deepEqual(result.message, message, text);
  }
});

test('parseProjectFile opens older versions with their texts as plain text', () => {
  for (const version of [0, 1]) {
    const text = JSON.stringify({
      formatVersion: version,
      site: {
        pages: [
          {
            id: 'home',
            sections: [
              { id: 's', rows: [{ id: 'r', elements: [{ id: 'e', type: 'text', props: { text: 'a < b\nc' } }] }] },
            ],
          },
        ],
      },
    });
    const { project } = parseProjectFile(text);
    assert.equal(project.formatVersion, 2);
    assert.equal(project.site.pages[0].sections[0].rows[0].elements[0].props.text, 'a &lt; b<br>c');
    assert.equal(project.site.settings.includeCredit, true);
  }
});

test('a project using every feature: save, open and save again gives the same bytes', () => {
  const first = serialiseProject(parseProjectFile(JSON.stringify(everyFeatureProject())).project);
  assert.equal(JSON.parse(first).formatVersion, 6);
  const second = serialiseProject(parseProjectFile(first).project);
  assert.equal(second, first);
});
