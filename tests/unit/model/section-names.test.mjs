import test from 'node:test';
import assert from 'node:assert/strict';
import { sectionDisplayName, sectionPanelTitle } from '../../../page/model/section-names.js';

test('a section is named by its own name, its kind and its place', () => {
  const cases = [
    [{ sectionType: 'hero' }, {}, 'Home (Hero)', 'Home (Hero)'],
    [{ sectionType: 'hero', navLabel: '  Welcome ' }, {}, 'Welcome (Hero)', 'Welcome (Hero)'],
    [{ sectionType: 'contact' }, { shared: true }, 'Contact (every page)', 'Contact (every page)'],
    [
      { sectionType: 'footer', navLabel: 'Contact' },
      { shared: true },
      'Contact (Footer, every page)',
      'Contact (Footer, every page)',
    ],
    [{ sectionType: 'footer' }, { shared: true, position: 4 }, 'Footer (every page)', 'Footer, every page'],
    [{ sectionType: 'footer' }, { position: 4 }, 'Footer', 'Footer'],
    [{ sectionType: 'hero', navLabel: '   ' }, { position: 1 }, 'Home (Hero)', 'Home (Hero)'],
    [{ sectionType: 'custom' }, { position: 3 }, 'Section 3', 'Section'],
    [{ sectionType: 'custom' }, {}, 'Section', 'Section'],
    [{ sectionType: 'custom', navLabel: 'Prices' }, { position: 2 }, 'Prices', 'Prices'],
    [{ sectionType: 'about' }, { position: 2 }, 'About', 'About'],
    [null, { position: 0 }, 'Section', 'Section'],
  ];
  for (const [section, where, display, title] of cases) {
    assert.equal(sectionDisplayName(section, where), display, JSON.stringify([section, where]));
    assert.equal(sectionPanelTitle(section, where.shared), title, JSON.stringify([section, where]));
  }
});
