// The editor's pure pieces run in the page: removing an element and the
// panel title for each kind of selection.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor } from '../support/editor-page.mjs';

test('removing an element: empty rows go, left-placed neighbours widen to fill the row', async () => {
  const b = await openEditor();
  try {
    const outcome = await b.page.evaluate(async () => {
      const { removeElement } = await import('/page/model/element-edits.js');
      const el = (id, colSpan, props = {}) => ({ id, type: 'text', colSpan, props: { text: id, ...props } });
      const run = (elements, remove) => {
        const project = { site: { pages: [{ id: 'home', sections: [{ id: 's', rows: [{ id: 'r', elements }] }] }] } };
        const removed = removeElement(project, 'home', remove);
        const rows = project.site.pages[0].sections[0].rows;
        return { removed, spans: rows.map((row) => row.elements.map((e) => `${e.id}:${e.colSpan}`)) };
      };
      const card = { id: 'c', type: 'card', colSpan: 6, props: { children: [el('child', 12)] } };
      return {
        thirdOfThree: run([el('a', 4), el('b', 4), el('c', 4)], 'c'),
        middleOfThree: run([el('a', 4), el('b', 4), el('c', 4)], 'b'),
        placedMiddle: run([el('a', 4, { blockPlace: 'middle' }), el('b', 4)], 'b'),
        stillFull: run([el('a', 8), el('b', 4), el('c', 6)], 'b'),
        onlyOne: run([el('a', 12)], 'a'),
        cardChild: run([card, el('d', 6)], 'child'),
        missing: run([el('a', 12)], 'nothing'),
      };
    });
    assert.deepEqual(outcome, {
      thirdOfThree: { removed: true, spans: [['a:4', 'b:8']] },
      middleOfThree: { removed: true, spans: [['a:4', 'c:8']] },
      placedMiddle: { removed: true, spans: [['a:4']] },
      stillFull: { removed: true, spans: [['a:8', 'c:6']] },
      onlyOne: { removed: true, spans: [] },
      cardChild: { removed: true, spans: [['c:6', 'd:6']] },
      missing: { removed: false, spans: [['a:12']] },
    });
  } finally {
    await b.close();
  }
});

test('the panel title names what is selected', async () => {
  const b = await openEditor();
  try {
    const titles = await b.page.evaluate(async () => {
      const { panelHeading } = await import('/page/editor/panel/panel.js');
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
      return {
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
    });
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
  } finally {
    await b.close();
  }
});
