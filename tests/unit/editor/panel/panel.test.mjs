import { test } from 'node:test';
import assert from 'node:assert/strict';
import { panelHeading } from '../../../../page/editor/panel/panel.js';

test('the panel title names what is selected', () => {
  const section = (id, sectionType, extra = {}) => ({ id, sectionType, rows: [], ...extra });
  const project = {
    site: {
      pages: [
        {
          id: 'home',
          sections: [
            section('hero', 'hero'),
            section('hero-named', 'hero', { navLabel: ' Start ' }),
            section('plain', 'custom'),
            section('about', 'about'),
            section('foot', 'footer'),
            {
              id: 'sx',
              rows: [
                {
                  id: 'row-x',
                  elements: [
                    { id: 'odd', type: 'mystery', props: {} },
                    { id: 'sp', type: 'spacer', props: {} },
                  ],
                },
              ],
            },
          ],
        },
        { id: 'pg-2', sections: [] },
      ],
      footer: section('shared', 'footer'),
    },
  };
  const title = (selection, extra = {}) =>
    panelHeading({ project, currentPageId: 'home', selection, linkSelection: null, ...extra });
  const titles = {
    none: title(null),
    hero: title({ kind: 'section', id: 'hero' }),
    namedHero: title({ kind: 'section', id: 'hero-named' }),
    plain: title({ kind: 'section', id: 'plain' }),
    about: title({ kind: 'section', id: 'about' }),
    footer: title({ kind: 'section', id: 'foot' }),
    shared: title({ kind: 'section', id: 'shared' }),
    gone: title({ kind: 'section', id: 'gone' }),
    odd: title({ kind: 'element', id: 'odd' }),
    spacer: title({ kind: 'element', id: 'sp' }),
    goneElement: title({ kind: 'element', id: 'nope' }),
    link: title({ kind: 'element', id: 'sp' }, { linkSelection: { elementId: 'sp', index: 0 } }),
    row: title({ kind: 'row', id: 'row-x' }),
    menu: title({ kind: 'menu', id: null }),
    social: title({ kind: 'social', id: null }),
  };
  assert.deepEqual(titles, {
    none: { title: 'Your website', found: true },
    hero: { title: 'Home (Hero)', found: true },
    namedHero: { title: 'Start (Hero)', found: true },
    plain: { title: 'Section', found: true },
    about: { title: 'About', found: true },
    footer: { title: 'Footer', found: true },
    shared: { title: 'Footer, every page', found: true },
    gone: { title: 'Section', found: false },
    odd: { title: 'Element', found: true },
    spacer: { title: 'Spacer', found: true },
    goneElement: { title: 'Element', found: false },
    link: { title: 'Link', found: true },
    row: { title: 'Row', found: true },
    menu: { title: 'Menu bar', found: true },
    social: { title: 'Social icons at the bottom', found: true },
  });
});
