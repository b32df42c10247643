import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  TEMPLATES,
  buildTemplateProject,
  templateByKey,
  templateTile,
  templateReplaceSentence,
} from '../../../page/model/templates.js';
import { openProjectText } from '../../../page/model/format.js';
import { placeholderPicture } from '../../../page/model/factories.js';
import { readElement } from '../../../page/model/elements.js';
import { readSection } from '../../../page/model/readers.js';
import { readSettings } from '../../../page/model/settings.js';
import { forEachElement } from '../../../page/model/walkers.js';
import { linkKindOf, linkDisplayValue, resolveLink, pageContext, safeHref } from '../../../page/model/links.js';

const ID_SHAPE = /^(sec|row|el)-[0-9a-z]+-[0-9a-z]{5}$/;

function everyId(project) {
  const ids = [];
  for (const section of project.site.pages[0].sections) {
    ids.push(section.id);
    for (const row of section.rows) {
      ids.push(row.id);
      for (const element of row.elements) {
        ids.push(element.id);
        for (const child of element.props.children ?? []) ids.push(child.id);
      }
    }
  }
  return ids;
}

const sectionsOf = (project) => project.site.pages[0].sections;
const textOf = (element) => element.props.text;

test('the catalogue lists the five templates in start screen order', () => {
  assert.deepEqual(
    TEMPLATES.map((t) => [t.key, t.name, t.palette, t.fonts, t.buttons ?? 'rounded']),
    [
      ['cafe', 'Café / Restaurant', 'espresso', 'warm', 'rounded'],
      ['shop', 'Shop / Retail', 'cobalt', 'clean', 'pill'],
      ['salon', 'Salon / Personal Care', 'teal', 'soft', 'pill'],
      ['trade', 'Trade / Local Service', 'signal', 'sturdy', 'square'],
      ['simple', 'Simple Business', 'emerald', 'professional', 'rounded'],
    ],
  );
  assert.equal(templateByKey('salon'), TEMPLATES[2]);
  assert.equal(templateByKey('bakery'), null);
  assert.ok(Object.isFrozen(TEMPLATES[0].svcItems[0]), 'the catalogue cannot be changed by accident');
  assert.equal(
    templateReplaceSentence(TEMPLATES[3]),
    'Starting from the Trade / Local Service template replaces the page.',
  );
  assert.equal(templateReplaceSentence(null), 'Starting from a Blank Canvas replaces the page.');
});

test('every template builds a one-page site with the seven sections in order and fresh ids', () => {
  for (const template of TEMPLATES) {
    const project = buildTemplateProject(template);
    assert.equal(project.formatVersion, 2);
    assert.equal(project.edition, 2027);
    assert.equal(project.site.pages.length, 1);
    const [page] = project.site.pages;
    assert.deepEqual([page.id, page.name], ['home', template.bizName]);
    assert.deepEqual(
      sectionsOf(project).map((s) => s.sectionType),
      ['hero', 'about', 'services', 'gallery', 'testimonials', 'contact', 'footer'],
    );
    const ids = everyId(project);
    assert.equal(new Set(ids).size, ids.length, `${template.key}: ids are unique`);
    for (const id of ids) assert.match(id, ID_SHAPE);
    const again = everyId(buildTemplateProject(template));
    assert.equal(again.filter((id) => ids.includes(id)).length, 0, `${template.key}: a second build shares no id`);
  }
});

test('a template project opens unchanged: it is already in the form a saved file has', () => {
  for (const template of TEMPLATES) {
    const project = buildTemplateProject(template);
    const opened = openProjectText(JSON.stringify(project));
    assert.equal(opened.problem, '');
    assert.deepEqual(opened.project, project, template.key);
    // Every element reads back as what was written: no value falls back to a default.
    forEachElement(project, (element, row, section, card) => {
      const read = readElement(element, Boolean(card));
      assert.equal(read.colSpan, element.colSpan, `${template.key}: ${element.id} width`);
      // Buttons are read as a group of buttons; their fields are checked below.
      for (const [key, value] of Object.entries(element.props)) {
        if (typeof value !== 'object' && element.type !== 'button')
          assert.deepEqual(read.props[key], value, `${template.key}: ${element.type} ${key}`);
      }
    });
    for (const section of sectionsOf(project)) {
      assert.equal(readSection(section).padding, section.padding);
    }
  }
});

test('the settings follow the template and record it: accent, fonts, button shape, menu bar', () => {
  const expected = {
    cafe: { accent: '#b83d0b', fonts: { heading: 'fraunces', body: 'figtree' }, buttonShape: undefined },
    shop: { accent: '#a84d08', fonts: { heading: 'figtree', body: 'figtree' }, buttonShape: 'pill' },
    salon: { accent: '#be185d', fonts: { heading: 'cormorant', body: 'mulish' }, buttonShape: 'pill' },
    trade: { accent: '#b91c1c', fonts: { heading: 'archivo', body: 'inter' }, buttonShape: 'square' },
    simple: { accent: '#1d4ed8', fonts: { heading: 'newsreader', body: 'inter' }, buttonShape: undefined },
  };
  for (const template of TEMPLATES) {
    const { settings } = buildTemplateProject(template).site;
    const want = expected[template.key];
    assert.deepEqual(
      {
        template: settings.template,
        includeCredit: settings.includeCredit,
        accent: settings.accent,
        siteName: settings.siteName,
        description: settings.description,
        textScale: settings.textScale,
        nav: settings.nav,
        social: settings.social,
        socialBottom: settings.socialBottom,
        fonts: settings.fonts,
        buttonShape: settings.buttonShape,
      },
      {
        template: template.key,
        includeCredit: true,
        accent: want.accent,
        siteName: template.bizName,
        description: '',
        textScale: 2,
        nav: { enabled: true, sticky: true, bg: 'top' },
        social: {},
        socialBottom: false,
        fonts: want.fonts,
        buttonShape: want.buttonShape,
      },
      template.key,
    );
    assert.equal(
      'buttonShape' in settings,
      want.buttonShape !== undefined,
      `${template.key}: rounded is stored as absent`,
    );
    assert.deepEqual(readSettings(settings).fonts, want.fonts);
  }
});

test('section colours, text tones and the menu entries', () => {
  const cafe = buildTemplateProject(templateByKey('cafe'));
  assert.deepEqual(
    sectionsOf(cafe).map((s) => [s.background.value, s.padding, s.textTone ?? 'dark']),
    [
      ['#3b2418', 'large', 'light'],
      ['#ffffff', 'medium', 'dark'],
      ['#fbf3e8', 'medium', 'dark'],
      ['#ffffff', 'medium', 'dark'],
      ['#fbf3e8', 'medium', 'dark'],
      ['#ffffff', 'medium', 'dark'],
      ['#3b2418', 'small', 'light'],
    ],
  );
  for (const template of TEMPLATES) {
    const menu = sectionsOf(buildTemplateProject(template))
      .filter((s) => s.inNav)
      .map((s) => [s.sectionType, s.navLabel]);
    assert.deepEqual(
      menu,
      [
        ['about', 'About'],
        ['services', template.navServices],
        ['gallery', 'Gallery'],
        ['contact', 'Contact'],
      ],
      template.key,
    );
  }
});

test('the hero: name, tagline, spacer and a button to the services section', () => {
  for (const template of TEMPLATES) {
    const project = buildTemplateProject(template);
    const [hero, , services] = sectionsOf(project);
    const [name, tagline, spacer, button] = hero.rows.map((r) => r.elements[0]);
    assert.deepEqual(
      [textOf(name), name.props.variant, name.props.align],
      [template.bizName.replace("'", '&#39;'), 'heading', 'center'],
    );
    assert.equal(tagline.props.variant, 'body');
    assert.deepEqual(spacer.props, { height: 'small' });
    assert.deepEqual(button.props, {
      text: template.heroBtn,
      link: `#${services.id}`,
      style: 'primary',
      openInNewTab: false,
      align: 'center',
    });
    assert.equal(linkKindOf(button.props.link), 'section');
    assert.equal(resolveLink(button.props.link, pageContext(project, project.site.pages[0])), `#${services.id}`);
  }
});

test('services: three equal-height cards of the palette card colour, and the note only where there is one', () => {
  for (const template of TEMPLATES) {
    const services = sectionsOf(buildTemplateProject(template))[2];
    const [title, cards, note] = services.rows;
    assert.equal(textOf(title.elements[0]), template.svcTitle);
    assert.equal(cards.align, 'equal');
    assert.equal(cards.elements.length, 3);
    cards.elements.forEach((card, i) => {
      assert.equal(card.type, 'card');
      assert.equal(card.colSpan, 4);
      assert.equal(card.props.padding, 'medium');
      assert.equal(card.props.background.type, 'color');
      assert.equal(card.props.textTone, 'dark');
      assert.deepEqual(
        card.props.children.map((c) => [c.colSpan, c.props.variant, c.props.align]),
        [
          [12, 'subheading', 'center'],
          [12, 'body', 'center'],
        ],
      );
      assert.equal(
        card.props.children[1].props.text,
        template.svcItems[i].text
          .replace(/'/g, '&#39;')
          .replace(/&(?!#39;)/g, '&amp;')
          .replace(/\n/g, '<br>'),
      );
    });
    assert.equal(services.rows.length, template.svcNote ? 3 : 2, template.key);
    if (template.svcNote) assert.equal(textOf(note.elements[0]), template.svcNote);
  }
  const cafeCards = sectionsOf(buildTemplateProject(templateByKey('cafe')))[2].rows[1].elements;
  assert.equal(cafeCards[0].props.background.value, '#f7ecdd');
  assert.equal(cafeCards[1].props.children[0].props.text, 'Coffee &amp; Espresso');
  assert.equal(
    cafeCards[0].props.children[1].props.text,
    'Butter croissant · 3.20<br>Cinnamon roll · 3.80<br>Almond tart · 4.50',
  );
});

test('pictures are the placeholder pictures of the template, with an empty description', () => {
  for (const template of TEMPLATES) {
    const project = buildTemplateProject(template);
    const images = [];
    forEachElement(project, (element) => {
      if (element.type === 'image') images.push(element);
    });
    assert.deepEqual(
      images.map((i) => i.props.src),
      [template.aboutPhoto, ...template.galPhotos].map((label) =>
        placeholderPicture(label, template.photoBg, template.photoFg),
      ),
    );
    for (const image of images) {
      assert.deepEqual([image.props.alt, image.props.fit, image.props.shape], ['', 'cover', 'landscape']);
      assert.match(image.props.src, /^data:image\/svg\+xml;utf8,/);
    }
    assert.deepEqual(
      images.map((i) => i.colSpan),
      [6, 4, 4, 4],
    );
    const aboutRow = sectionsOf(project)[1].rows[1].elements;
    assert.deepEqual(
      aboutRow.map((e) => [e.type, e.colSpan]),
      [
        ['image', 6],
        ['text', 6],
      ],
    );
  }
});

test('reviews and contact: the fixed texts, and a directions button that opens in a new tab', () => {
  const project = buildTemplateProject(templateByKey('trade'));
  const [, , , , reviews, contact] = sectionsOf(project);
  assert.deepEqual(
    reviews.rows[1].elements.map((card) => card.props.children.map(textOf)),
    [
      ['\u201cReplace this with a real sentence from a happy customer.\u201d', 'Their name'],
      ['\u201cA second short review goes here. Real words beat perfect words.\u201d', 'Their name'],
    ],
  );
  const [where, hours] = contact.rows[1].elements;
  assert.equal(contact.rows[1].align, 'equal');
  assert.deepEqual(where.props.children.slice(0, 2).map(textOf), [
    'Where We Are',
    '123 Your Street, Your Town<br>Phone: your number',
  ]);
  assert.deepEqual(hours.props.children.map(textOf), ['Opening Hours', 'Mon–Fri 9–18<br>Sat 9–13<br>Sun closed']);
  const directions = where.props.children[2];
  assert.equal(directions.type, 'button');
  assert.equal(directions.colSpan, 12);
  assert.deepEqual(
    [
      directions.props.text,
      directions.props.linkKind,
      directions.props.style,
      directions.props.align,
      directions.props.openInNewTab,
    ],
    ['Get Directions', 'directions', 'secondary', 'center', true],
  );
  assert.equal(linkKindOf(directions.props.link), 'directions');
  assert.equal(linkDisplayValue(directions.props.link, 'directions'), '123 Your Street, Your Town');
  assert.ok(safeHref(directions.props.link).startsWith('https://'));
  assert.equal(textOf(sectionsOf(project)[6].rows[0].elements[0]), '© Your Company Name');
});

test('the tile drawings: hero colour, name ink, bars, accent button and its corners', () => {
  const white40 = 'rgba(255, 255, 255, 0.4)';
  assert.deepEqual(
    TEMPLATES.map((t) => templateTile(t)),
    [
      {
        background: '#3b2418',
        ink: '#ffffff',
        bar: white40,
        button: '#b83d0b',
        buttonRadius: '4px',
        headingFont: 'fraunces',
      },
      {
        background: '#1d4ed8',
        ink: '#ffffff',
        bar: white40,
        button: '#a84d08',
        buttonRadius: '999px',
        headingFont: 'figtree',
      },
      {
        background: '#0f5257',
        ink: '#ffffff',
        bar: white40,
        button: '#be185d',
        buttonRadius: '999px',
        headingFont: 'cormorant',
      },
      {
        background: '#1f2937',
        ink: '#ffffff',
        bar: white40,
        button: '#b91c1c',
        buttonRadius: '0',
        headingFont: 'archivo',
      },
      {
        background: '#065f46',
        ink: '#ffffff',
        bar: white40,
        button: '#1d4ed8',
        buttonRadius: '4px',
        headingFont: 'newsreader',
      },
    ],
  );
  // A light hero takes near-black words and bars in the picture colour.
  const light = { ...TEMPLATES[0], palette: 'honey' };
  assert.deepEqual(templateTile(light), {
    background: '#fbecb8',
    ink: '#2b2924',
    bar: '#eadbc6',
    button: '#7b4a0c',
    buttonRadius: '4px',
    headingFont: 'fraunces',
  });
});
