// A café owner's first hour in the desktop program (WebKitGTK under Xvfb),
// with the X server's own pointer and keyboard: the café template from the
// start screen, new words with Ctrl+B, a palette and fonts from the font
// lists, a new page with a section, and the hero button linked to that
// page's section. Every step is done once, as a person does it, and must
// work the first time: nothing here tries again. WebDriver only reads the
// page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { built, host, hands } from '../support/desktop.mjs';

const TAGLINE = 'Fresh bread and good coffee every morning';

// The project in the editor, and the editor's own state of it.
const PROJECT = `const { editor } = await load('editor/state.js');
  return { project: editor.project, page: editor.currentPageId, selection: editor.selection, dirty: editor.dirty };`;

test(
  'the café owner’s first hour in the desktop program, each step working the first time',
  { skip: !built && 'the desktop host is not built' },
  async () => {
    const session = await host.startSession();
    try {
      const page = await session.drive();
      const h = hands(session, page, await session.mainWindow());
      const editor = () => h.run(PROJECT);
      const homeOf = (project) => project.site.pages[0];
      const elementsOf = (pageNode) =>
        pageNode.sections.flatMap((s) =>
          s.rows.flatMap((r) => r.elements.flatMap((e) => [e, ...(e.props.children ?? [])])),
        );

      // The start screen: the café template.
      await h.until(
        'the start screen',
        `const o = document.getElementById('galleryOverlay');
        return document.documentElement.dataset.startup === 'done' && Boolean(o && !o.hidden);`,
        120000,
      );
      await h.click('[data-template="cafe"]');
      await h.until(
        'the café template on the canvas',
        `return document.getElementById('galleryOverlay').hidden && !!document.querySelector('#canvas .qm-el-image');`,
      );
      assert.equal((await editor()).project.site.settings.template, 'cafe');

      // New words for the tagline, the last one bold with Ctrl+B.
      const tagline = '#canvas [data-section-id] .qm-el-text.variant-body';
      await h.click(tagline, { count: 2 });
      await h.until('the inline edit', 'return document.activeElement?.isContentEditable === true;');
      await h.keys('ctrl+a');
      await h.type(TAGLINE);
      await h.keys('ctrl+shift+Left');
      await h.until('the last word selected', `return String(getSelection()) === 'morning';`);
      await h.keys('ctrl+b');
      await h.until(
        'the bold word',
        `return document.activeElement?.querySelector('b, strong')?.textContent === 'morning';`,
      );
      await h.keys('Escape');
      await h.until('the end of the edit', `return !document.querySelector('#canvas [contenteditable="true"]');`);
      const words = elementsOf(homeOf((await editor()).project)).find((e) => /Fresh bread/.test(e.props.text ?? ''));
      assert.equal(words?.props.text, 'Fresh bread and good coffee every <strong>morning</strong>');

      // Colours from a palette, then the fonts from the lists drawn in their fonts.
      await h.keys('Escape');
      await h.until(
        'the website settings',
        `return document.getElementById('propTitle').textContent === 'Your website';`,
      );
      await h.click('#propBody [data-group="colors"]');
      await h.until('the palettes', `return document.querySelector('#propBody [data-palette="forest"]') !== null;`);
      await h.click('#propBody [data-palette="forest"]');
      await h.until(
        'the Forest palette',
        `return document.querySelector('#propBody [data-palette="forest"]')?.getAttribute('aria-pressed') === 'true';`,
      );
      await h.click('#propBody [data-group="fonts"]');
      await h.until('the font lists', `return document.querySelector('#propBody [data-field="headfont"]') !== null;`);
      await h.click('#propBody [data-field="headfont"]');
      await h.until(
        'the open heading list',
        `return document.querySelector('#propBody [data-field="headfont"]')?.getAttribute('aria-expanded') === 'true';`,
      );
      await h.click('#propBody [data-field="headfont"] + [role="listbox"] [data-value="playfair"]');
      await h.until(
        'the heading font',
        `return document.querySelector('#propBody [data-field="headfont"]')?.textContent === 'Playfair' &&
          document.activeElement?.dataset.field === 'headfont';`,
      );
      await h.keys('Tab', 'Down', 'm', 'Return');
      await h.until(
        'the body font',
        `return document.querySelector('#propBody [data-field="bodyfont"]')?.textContent === 'Mulish';`,
      );
      let now = await editor();
      assert.deepEqual(now.project.site.settings.fonts, { heading: 'playfair', body: 'mulish' });
      assert.equal(now.project.site.settings.accent, '#8a4f1d', 'the Forest palette');

      // A new page named Menu, with a section holding a text.
      await h.click('#ptAdd');
      await h.until('the new page’s name field', `return document.activeElement?.dataset.pagename !== undefined;`);
      await h.type('Menu');
      // The sections and the elements on the page in the editor, as "1 0".
      const sectionsAre = (
        want,
      ) => `return import(new URL('editor/state.js', document.baseURI).href).then(({ editor }) => {
        const page = editor.project.site.pages.find((p) => p.id === editor.currentPageId);
        const elements = page.sections.flatMap((s) => s.rows.flatMap((r) => r.elements)).length;
        return [page.sections.length, elements].join(' ') === '${want}';
      });`;
      // A new page starts with a section of its own; the person adds another.
      const before = (await editor()).project.site.pages.at(-1).sections.length;
      await h.click('.pal-item[data-palette="section"]');
      await h.until('the new section', sectionsAre(`${before + 1} 0`));
      await h.click('.pal-item[data-palette="text"]');
      await h.until('the text in the section', sectionsAre(`${before + 1} 1`));
      now = await editor();
      const menu = now.project.site.pages.find((p) => p.id === now.page);
      assert.equal(menu.name, 'Menu');
      assert.equal(menu.sections.length, before + 1);
      assert.equal(menu.sections.at(-1).rows[0]?.elements[0]?.type, 'text', 'the new section holds the text');
      const menuSection = menu.sections[0].id;

      // Back on the home page, the hero button links to the Menu page's section.
      await h.click(`[data-page-tab="${homeOf(now.project).id}"]`);
      await h.until('the home page', `return document.querySelector('#canvas .qm-btn') !== null;`);
      await h.click('#canvas .qm-btn');
      await h.until('the button panel', `return document.querySelector('#propBody [data-field="linkpage"]') !== null;`);
      await h.click('#propBody [data-field="linkpage"]', { label: true });
      await h.until('the page list’s focus', `return document.activeElement?.dataset.field === 'linkpage';`);
      await h.type('M');
      await h.until(
        'the Menu page in the link',
        `return document.querySelector('#propBody [data-field="linkpage"]')?.selectedOptions[0]?.textContent === 'Menu';`,
      );
      await h.click('#propBody [data-field="linkvalue"]', { label: true });
      await h.until('the section list’s focus', `return document.activeElement?.dataset.field === 'linkvalue';`);
      await h.type('S');
      const button = () => editor().then(({ project }) => elementsOf(homeOf(project)).find((e) => e.type === 'button'));
      await host.waitFor(
        'the link to the Menu page’s section',
        async () => (await button()).props.link === `#${menuSection}`,
      );
    } finally {
      await session.close();
    }
  },
);
