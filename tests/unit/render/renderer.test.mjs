import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { defaultProject } from '../../../page/model/factories.js';
import {
  backgroundStyle,
  gridPlacement,
  renderElement,
  renderPage,
  renderRow,
  renderSection,
  siteVariables,
  withRenderContext,
} from '../../../page/render/renderer.js';
import { renderContext } from '../../../page/render/render-context.js';
import { newPhotoCollector, photoPathsInto } from '../../../page/export/photos.js';
import { PNG, everyElementProject, onePage, sectionWith } from '../../fixtures/render/projects.mjs';

// Renders one element of a one-page project in clean mode (or canvas mode
// with the given editor state).
function element(el, { canvas = false, editor = null, settings = {} } = {}) {
  const project = onePage([sectionWith([el])], settings);
  return withRenderContext(project, project.site.pages[0], canvas, editor, () => renderElement(el, canvas, false));
}

test('grid placement by span and place', () => {
  const cases = [
    [6, 'left', 'grid-column:span 6;'],
    [4, 'right', 'grid-column:span 4 / -1;'],
    [4, 'middle', 'grid-column:1 / -1; justify-self:center; width:calc(4 * (100% - 16.5rem) / 12 + 4.5rem);'],
    [3, 'middle', 'grid-column:1 / -1; justify-self:center; width:calc(3 * (100% - 16.5rem) / 12 + 3rem);'],
    [12, 'middle', 'grid-column:span 12;'],
    [8, 'nowhere', 'grid-column:span 8;'],
  ];
  for (const [span, place, expected] of cases) assert.equal(gridPlacement(span, place), expected, `${span} ${place}`);
});

test('elements with a span outside 3..12 or not a whole number take all 12 columns', () => {
  for (const colSpan of [2, 13, 6.5, '6', null]) {
    const html = element({ id: 'x', type: 'text', colSpan, props: { text: 'Hi' } });
    assert.match(html, /style="grid-column:span 12"/, String(colSpan));
  }
});

test('place classes and the style attribute of placed elements', () => {
  assert.equal(
    element({ id: 'x', type: 'text', colSpan: 4, props: { text: 'Hi', blockPlace: 'middle', color: '#ABC' } }),
    '<div class="bp-middle qm-el-text variant-body align-left" style="grid-column:1 / -1; justify-self:center; width:calc(4 * (100% - 16.5rem) / 12 + 4.5rem);color:#aabbcc"><p>Hi</p></div>',
  );
  assert.equal(
    element({ id: 'x', type: 'text', colSpan: 12, props: { text: 'Hi', blockPlace: 'middle' } }),
    '<div class="bp-middle qm-el-text variant-body align-left" style="grid-column:span 12"><p>Hi</p></div>',
  );
  assert.match(
    element({ id: 'x', type: 'image', colSpan: 5, props: { blockPlace: 'right' } }),
    /^<div class="bp-right qm-el-image fit-cover" style="grid-column:span 5 \/ -1">/,
  );
  // A spacer is never placed.
  assert.equal(
    element({ id: 'x', type: 'spacer', colSpan: 4, props: { blockPlace: 'right' } }),
    '<div class="qm-el-spacer h-medium"></div>',
  );
});

test('text classes: variants, alignment, sizes, widths and own fonts', () => {
  const settings = { fonts: { heading: 'fraunces', body: 'inter' } };
  const cases = [
    [{ variant: 'heading', align: 'justify' }, 'qm-el-text variant-heading align-left'],
    [{ variant: 'body', align: 'justify', textSize: 'xsmall' }, 'qm-el-text variant-body align-justify ts-xsmall'],
    [{ variant: 'subheading', textSize: 'xsmall' }, 'qm-el-text variant-subheading align-left'],
    [
      { variant: 'heading', textSize: 'xlarge', textWidth: 'narrow' },
      'qm-el-text variant-heading align-left ts-xlarge tw-narrow',
    ],
    [{ variant: 'weird', textWidth: 'full', textSize: 'normal' }, 'qm-el-text variant-body align-left'],
    // Own font equal to the site font of the role earns no class.
    [{ variant: 'heading', font: 'fraunces' }, 'qm-el-text variant-heading align-left'],
    [{ variant: 'heading', font: 'oswald' }, 'qm-el-text variant-heading align-left font-oswald'],
    // A headings-only font is ignored on body text.
    [{ variant: 'body', font: 'oswald' }, 'qm-el-text variant-body align-left'],
    [{ variant: 'body', font: 'poppins' }, 'qm-el-text variant-body align-left font-poppins'],
    [{ variant: 'body', font: 'comic-sans' }, 'qm-el-text variant-body align-left'],
  ];
  for (const [props, classes] of cases) {
    const html = element({ id: 'x', type: 'text', colSpan: 12, props: { text: 'Hi', ...props } }, { settings });
    assert.equal(html.match(/^<div class="([^"]*)"/)[1], classes, JSON.stringify(props));
  }
});

test('text content: tags per variant, lists, and cleaning again', () => {
  const cases = [
    [{ variant: 'heading', text: 'A' }, '<h1>A</h1>'],
    [{ variant: 'subheading', text: 'A' }, '<h2>A</h2>'],
    [{ variant: 'heading', text: '<ul><li>a</li><li>b</li></ul>' }, '<h1>a<br>b</h1>'],
    [
      { variant: 'subheading', text: 'Intro<br><ol><li>one<br></li><li>two</li></ol>after' },
      '<h2>Intro<br>one<br>two<br>after</h2>',
    ],
    [{ variant: 'body', text: 'Intro<ul><li>a</li></ul>' }, '<div class="qm-text-flow">Intro<ul><li>a</li></ul></div>'],
    [{ variant: 'body', text: '<script>alert(1)</script><b onclick="x()">bold</b>' }, '<p><strong>bold</strong></p>'],
    [{ variant: 'body', text: '<a href="javascript:alert(1)">x</a>' }, '<p>x</p>'],
    [{ variant: 'body', text: 42 }, '<p></p>'],
  ];
  for (const [props, inner] of cases) {
    const html = element({ id: 'x', type: 'text', props });
    assert.equal(html.slice(html.indexOf('>') + 1, -'</div>'.length), inner, JSON.stringify(props));
  }
});

test('images: classes, cropping, placeholders and links', () => {
  const img = (props, options) => element({ id: 'im', type: 'image', colSpan: 12, props }, options);
  assert.equal(
    img({ src: PNG, alt: 'A "cup"', corners: 'circle', fit: 'contain', shape: 'wide', focal: 'left top' }),
    `<div class="qm-el-image fit-cover corners-circle" style="grid-column:span 12"><img src="${PNG}" alt="A &quot;cup&quot;" style="object-position:left top" draggable="false"></div>`,
  );
  // Cropped by a ratio shape with fit cover; not cropped with fit contain or the centre point.
  assert.match(
    img({ src: PNG, shape: 'square', focal: 'right bottom' }),
    /fit-cover shape-square".*style="object-position:right bottom"/,
  );
  assert.doesNotMatch(img({ src: PNG, shape: 'square', fit: 'contain', focal: 'right bottom' }), /object-position/);
  assert.doesNotMatch(img({ src: PNG, shape: 'original', focal: 'right bottom' }), /object-position/);
  assert.doesNotMatch(img({ src: PNG, corners: 'circle', focal: 'center center' }), /object-position/);
  assert.match(img({ src: PNG, corners: 'square' }), /class="qm-el-image fit-cover corners-square"/);
  // Only the five picture types count.
  assert.match(img({ src: 'javascript:alert(1)' }), /<div class="placeholder">Add a photo<\/div>/);
  assert.match(img({ src: 'data:text/html;base64,PHA+', alt: '<b>' }), /<div class="placeholder">&lt;b&gt;<\/div>/);
  assert.match(img({ src: 'DATA:IMAGE/JPEG;base64,AAAA' }), /<img src="DATA:IMAGE\/JPEG;base64,AAAA"/);
  assert.match(
    img({ alt: 'Cup' }, { canvas: true, editor: { selection: { kind: 'element', id: 'im' } } }),
    /<div class="placeholder">Double-click to add a picture<\/div><div class="qm-resize" data-resize="im"><\/div>/,
  );
  assert.match(img({ alt: 'Cup' }, { canvas: true }), /<div class="placeholder">Cup<\/div>/);
  // Links wrap the picture in clean mode only.
  assert.match(
    img({ src: PNG, link: 'https://example.com', openInNewTab: true }),
    /<a class="qm-img-link" href="https:\/\/example.com" target="_blank" rel="noopener"><img /,
  );
  assert.match(
    img({ src: PNG, link: 'https://example.com' }),
    /<a class="qm-img-link" href="https:\/\/example.com"><img /,
  );
  assert.doesNotMatch(img({ src: PNG, link: 'javascript:alert(1)' }), /qm-img-link/);
  assert.doesNotMatch(img({ src: PNG, link: 'page:gone' }), /qm-img-link/);
  assert.doesNotMatch(img({ src: PNG, link: 'https://example.com' }, { canvas: true }), /qm-img-link/);
});

test('buttons: groups, links, new tabs, icons and looks', () => {
  const btn = (props, options) => element({ id: 'b', type: 'button', colSpan: 12, props }, options);
  const five = btn({
    text: 'One',
    more: [{ text: 'Two' }, [], null, { text: 'Three' }, { text: 'Four' }, { text: 'Five' }],
  });
  assert.equal((five.match(/<a /g) || []).length, 3);
  assert.match(five, /class="qm-el-button align-left is-group"/);
  assert.match(
    five,
    />One<\/a><a class="qm-btn style-primary" href="#">Two<\/a><a class="qm-btn style-primary" href="#">Three<\/a>/,
  );
  assert.match(btn({ text: 'Gone', link: 'page:deleted' }), /<a class="qm-btn style-primary" href="#">Gone<\/a>/);
  assert.match(btn({ text: 'Bad', link: 'javascript:alert(1)' }), /href="#"/);
  assert.match(
    btn({ text: 'Chat', link: 'https://wa.me/36201234567', style: 'secondary' }),
    /<a class="qm-btn style-secondary" href="https:\/\/wa.me\/36201234567" target="_blank" rel="noopener"><svg class="qm-ico" viewBox="0 0 24 24" width="1.1em" height="1.1em" fill="currentColor" aria-hidden="true" focusable="false">/,
  );
  assert.doesNotMatch(btn({ text: 'Call', link: 'tel:+361', icon: false }), /<svg/);
  assert.match(btn({ text: 'Call', link: 'tel:+361' }), /href="tel:\+361"><svg class="qm-ico"/);
  assert.doesNotMatch(btn({ text: 'Web', link: 'https://example.com' }), /target=/);
  assert.match(
    btn(
      {
        text: '<Go>',
        style: 'link',
        look: { color: '#FFF', shape: 'pill', size: 'normal', font: 'oswald', outline: 'thick' },
      },
      { settings: { buttonSize: 'small' } },
    ),
    /<a class="qm-btn style-link" href="#" style="--qm-button:#ffffff;--qm-btn-ink:#2b2924;font-size:1.2rem;line-height:1.2;padding:.7425rem 1.77rem;font-family:&quot;QM Oswald&quot;, &quot;QM Oswald Fallback&quot;, Arial, &quot;Helvetica Neue&quot;, sans-serif;font-synthesis:weight;">&lt;Go&gt;<\/a>/,
  );
  assert.match(btn({ text: 'X', phoneFull: true, align: 'right' }), /class="qm-el-button align-right phone-full"/);
  // Canvas marks: a lone button without a link, group buttons without one, the picked button.
  assert.match(btn({ text: 'X' }, { canvas: true }), /class="qm-el-button align-left qm-unset-link"/);
  const group = btn(
    { text: 'A', link: '#top', more: [{ text: 'B' }] },
    { canvas: true, editor: { selection: { kind: 'element', id: 'b' }, pickedButton: { elementId: 'b', index: 1 } } },
  );
  assert.match(
    group,
    /<a class="qm-btn style-primary" href="#top">A<\/a><a class="qm-btn style-primary qm-unset-link qm-btn-picked" href="#">B<\/a>/,
  );
  // A lone button is the element itself: it never carries the group's picked mark.
  const lone = btn(
    { text: 'A', link: '#x' },
    { canvas: true, editor: { selection: { kind: 'element', id: 'b' }, pickedButton: { elementId: 'b', index: 0 } } },
  );
  assert.doesNotMatch(lone, /qm-btn-picked/);
});

test('social, spacer and card elements', () => {
  const settings = { social: { instagram: '@cafe', x: 'cafe' } };
  const social = element(
    { id: 's', type: 'social', colSpan: 6, props: { align: 'left', size: 'xlarge', color: 'rgb(255,0,0)' } },
    { settings },
  );
  assert.match(
    social,
    /^<div class="qm-el-social align-left size-xlarge" style="grid-column:span 6"><div class="qm-social own-color" style="color:#ff0000"><a href="https:\/\/www.instagram.com\/cafe" target="_blank" rel="noopener" aria-label="Instagram" title="Instagram">/,
  );
  assert.equal(
    element({ id: 's', type: 'social', props: {} }),
    '<div class="qm-el-social align-center size-medium" style="grid-column:span 12"></div>',
  );
  assert.match(
    element({ id: 's', type: 'social', props: {} }, { canvas: true }),
    /<div class="qm-social-empty">Social icons. Click here to add your addresses.<\/div>/,
  );
  assert.equal(
    element(
      { id: 'sp', type: 'spacer', props: { height: 'huge' } },
      { canvas: true, editor: { selection: { kind: 'element', id: 'sp' } } },
    ),
    '<div class="qm-el-spacer h-medium" data-el-id="sp" draggable="true" data-selected="true"></div>',
  );

  const card = {
    id: 'c',
    type: 'card',
    colSpan: 6,
    props: {
      place: 'right bottom',
      padding: 'large',
      radius: 'none',
      textTone: 'light',
      background: { type: 'color', value: '#112233' },
      children: [
        { id: 'inner', type: 'card', props: { children: [{ id: 'deep', type: 'text', props: { text: 'deep' } }] } },
        { id: 't', type: 'text', colSpan: 4, props: { text: 'In', color: '#ff0000', blockPlace: 'right' } },
        'junk',
      ],
    },
  };
  assert.equal(
    element(card),
    '<div class="qm-el-card pad-large corner-none place-x-right place-y-bottom tone-light" style="grid-column:span 6;background-color:#112233"><div class="qm-el-text variant-body align-left" style="color:#ff0000"><p>In</p></div></div>',
  );
  // A card's own background sets its tone, dark included; a bare card has none of its own.
  const light = {
    ...card,
    props: { ...card.props, textTone: 'dark', background: { type: 'color', value: '#fff3d6' } },
  };
  assert.match(
    element(light),
    /^<div class="qm-el-card pad-large corner-none place-x-right place-y-bottom tone-dark" /,
  );
  const bare = { ...card, props: { ...card.props, textTone: 'dark', background: { type: 'none' } } };
  assert.match(element(bare), /^<div class="qm-el-card pad-large corner-none place-x-right place-y-bottom" /);
  const empty = { id: 'c', type: 'card', props: { children: [] } };
  assert.equal(
    element(empty),
    '<div class="qm-el-card pad-medium corner-soft place-x-left place-y-top" style="grid-column:span 12"></div>',
  );
  assert.match(element(empty, { canvas: true }), /<div class="qm-card-empty">Drag things in here<\/div>/);
  assert.match(
    element(empty, { canvas: true, editor: { drag: { kind: 'palette-element', elType: 'text' } } }),
    /<div class="qm-card-empty qm-dz" data-zone-card="c" data-zone-index="0">Drop it here<\/div>/,
  );
  assert.doesNotMatch(
    element(empty, { canvas: true, editor: { drag: { kind: 'palette-element', elType: 'card' } } }),
    /qm-dz/,
  );
  const zoned = element(
    {
      id: 'c',
      type: 'card',
      props: {
        children: [
          { id: 'a', type: 'spacer' },
          { id: 'b', type: 'spacer' },
        ],
      },
    },
    { canvas: true, editor: { drag: { kind: 'palette-element', elType: 'image' } } },
  );
  assert.equal((zoned.match(/class="qm-dz dz-card" data-zone-card="c" data-zone-index="\d"/g) || []).length, 3);
});

test('backgrounds: colours, photos with overlays, none', () => {
  const photo = (overlay, extra = {}) => backgroundStyle({ type: 'image', image: PNG, overlay, ...extra }, '#ffffff');
  const url = `url('${PNG}');background-size:cover;background-position:center center;`;
  const cases = [
    [backgroundStyle(undefined, '#123456'), 'background-color:#123456;'],
    [backgroundStyle({ type: 'color', value: '#abc' }, '#ffffff'), 'background-color:#abc;'],
    [backgroundStyle({ type: 'color', value: 'red' }, '#fafafa'), 'background-color:#fafafa;'],
    [backgroundStyle({ type: 'none', value: '#000' }, '#ffffff'), ''],
    [backgroundStyle({ type: 'image', image: '', value: '#222' }, '#ffffff'), 'background-color:#222;'],
    [backgroundStyle({ type: 'image', image: 'http://x/y.png', value: '#222' }, '#ffffff'), 'background-color:#222;'],
    [photo(undefined), `background-image:linear-gradient(rgba(0,0,0,0.45),rgba(0,0,0,0.45)),${url}`],
    [photo({ strength: 0 }), `background-image:${url}`],
    [photo({ strength: 'abc' }), `background-image:linear-gradient(rgba(0,0,0,0.45),rgba(0,0,0,0.45)),${url}`],
    [photo({ strength: '' }), `background-image:linear-gradient(rgba(0,0,0,0.45),rgba(0,0,0,0.45)),${url}`],
    [photo({ strength: 130 }), `background-image:linear-gradient(rgba(0,0,0,1),rgba(0,0,0,1)),${url}`],
    [
      photo({ strength: 5, color: 'light' }),
      `background-image:linear-gradient(rgba(255,255,255,0.05),rgba(255,255,255,0.05)),${url}`,
    ],
    [
      photo({ strength: 33.3, color: '#FF8000' }),
      `background-image:linear-gradient(rgba(255,128,0,0.333),rgba(255,128,0,0.333)),${url}`,
    ],
    [
      photo({ strength: 50, color: 'purple' }, { focal: 'left top' }),
      `background-image:linear-gradient(rgba(0,0,0,0.5),rgba(0,0,0,0.5)),url('${PNG}');background-size:cover;background-position:left top;`,
    ],
  ];
  for (const [actual, expected] of cases) assert.equal(actual, expected);
  // Quotes or markup inside a picture address cannot end the CSS string or the attribute.
  const sneaky = backgroundStyle({
    type: 'image',
    image: 'data:image/svg+xml;utf8,<svg>\')}body{x:y</svg>"',
    overlay: { strength: 0 },
  });
  const address = sneaky.slice("background-image:url('".length, sneaky.indexOf("');background-size"));
  assert.match(address, /^data:image\/svg\+xml;utf8,%3Csvg%3E%27\)\}body/);
  assert.doesNotMatch(address, /['"<>]/);
});

test('a photo background goes through the export photo collector', () => {
  const collector = newPhotoCollector();
  const css = backgroundStyle(
    { type: 'image', image: PNG, overlay: { strength: 0 } },
    '#ffffff',
    photoPathsInto(collector),
  );
  assert.match(css, /^background-image:url\('photos\/[0-9a-f]{10}\.png'\);/);
});

test('sections: attributes, handles, empty hint, footers and drop zones', () => {
  const project = onePage(
    [
      { id: 'a"b', sectionType: 'hero', padding: 'small', textTone: 'light', background: { type: 'none' }, rows: [] },
      { id: 's2', sectionType: 'footer', rows: [{ id: 'r', elements: [] }] },
    ],
    { social: { facebook: 'cafe' } },
  );
  const page = project.site.pages[0];
  const clean = renderPage(project, page, false);
  assert.ok(
    clean.startsWith('<section class="qm-section tone-light" data-padding="small" style="" id="a&quot;b"></section>'),
  );
  assert.match(
    clean,
    /<section class="qm-section" data-padding="medium" style="background-color:#ffffff;" id="s2"><div class="qm-row"><\/div><div class="qm-social"><a href="https:\/\/www.facebook.com\/cafe"/,
  );
  assert.doesNotMatch(clean, /qm-social-bar/, 'a page with a footer section has no social bar');
  const canvas = renderPage(project, page, true, { selection: { kind: 'section', id: 's2' } });
  assert.ok(
    canvas.startsWith(
      '<section class="qm-section tone-light" data-padding="small" style="" data-section-id="a&quot;b"><div class="sec-handle" draggable="true" data-sec-handle="a&quot;b" title="Drag to reorder this section">&#8942;&#8942; hero</div><div class="qm-empty-section" data-empty-target="a&quot;b">Drag elements here</div>',
    ),
  );
  assert.match(
    canvas,
    /data-section-id="s2" data-selected="true"><div class="sec-handle" [^>]*>&#8942;&#8942; footer<\/div>/,
  );
  assert.match(canvas, /<div data-bottom-social class="qm-social">/);

  const dragging = renderPage(project, page, true, { drag: { kind: 'move-section', secId: 's2' } });
  assert.equal((dragging.match(/<div class="qm-dz dz-secs" data-zone-sec-index="(\d)"><\/div>/g) || []).length, 3);
  assert.ok(dragging.startsWith('<div class="qm-dz dz-secs" data-zone-sec-index="0"></div><section'));
  assert.ok(dragging.endsWith('<div class="qm-dz dz-secs" data-zone-sec-index="2"></div>'));
});

test('rows: alignment, hooks, side drops and row zones', () => {
  const project = onePage([
    sectionWith([
      { id: 'e1', type: 'spacer' },
      { id: 'e2', type: 'text', colSpan: 6, props: { text: 'x' } },
    ]),
  ]);
  const page = project.site.pages[0];
  const row = project.site.pages[0].sections[0].rows[0];
  const draw = (editor, canvas = true) =>
    withRenderContext(project, page, canvas, editor, () => renderRow(row, canvas));
  row.align = 'equal';
  assert.ok(draw(null, false).startsWith('<div class="qm-row v-equal"><div class="qm-el-spacer h-medium"></div>'));
  row.align = 'middle';
  assert.ok(draw(null, false).startsWith('<div class="qm-row"><div'));
  assert.ok(
    draw({ selection: { kind: 'row', id: 'row-1' }, drag: { kind: 'move-element', elId: 'e2' } }).startsWith(
      '<div class="qm-row dz-sides" data-row-id="row-1" data-selected="true"><div class="row-handle" draggable="true" data-row-handle="row-1" title="Drag to reorder, click to line up">&#8942;&#8942;</div>',
    ),
  );
  assert.match(draw({ drag: { kind: 'move-element', elId: 'e2' } }), /data-el-id="e2" data-drag-self draggable="true"/);
  const section = withRenderContext(
    project,
    page,
    true,
    { drag: { kind: 'move-row', rowId: 'row-1', sectionId: 'sec-1' } },
    () => renderSection(project.site.pages[0].sections[0], true),
  );
  assert.match(
    section,
    /<div class="qm-dz dz-rows" data-zone-section="sec-1" data-zone-index="0"><\/div><div class="qm-row"[^>]*>.*<div class="qm-dz dz-rows" data-zone-section="sec-1" data-zone-index="1"><\/div><\/section>$/,
  );
  const other = withRenderContext(project, page, true, { drag: { kind: 'move-row', rowId: 'elsewhere' } }, () =>
    renderSection(project.site.pages[0].sections[0], true),
  );
  assert.doesNotMatch(other, /qm-dz/);
  // A full row takes no side drops; a live resize places the pushed element on a new line.
  row.elements.push({ id: 'e3', type: 'spacer' }, { id: 'e4', type: 'text', colSpan: 3, props: {} });
  assert.doesNotMatch(draw({ drag: { kind: 'palette-element', elType: 'text' } }), /dz-sides/);
  assert.match(draw({ resize: { push: 'e4' } }), /style="grid-column:1 \/ span 3"/);
  // The resized row is drawn with the resize's working spans.
  assert.match(draw({ resize: { spans: { e4: 8 }, push: 'e4' } }), /style="grid-column:1 \/ span 8"/);
  assert.match(draw({ resize: { spans: { e4: 9 }, push: null } }), /style="grid-column:span 9"/);
});

test('links in text resolve for the page being drawn in clean mode only', () => {
  const project = everyElementProject();
  const [home, menu] = project.site.pages;
  menu.sections[0].rows[0].elements.push({
    id: 'l',
    type: 'text',
    props: {
      text: '<a href="#sec-hero">Top</a> <a href="#sec-menu">here</a> <a href="page:gone" data-weight="bold" style="font-weight:bold">gone</a> <a href="page:home">home</a> <a href="https://x.org/?a=1&amp;b=2">web</a> <a href="#sec-deleted">lost</a>',
    },
  });
  const clean = renderPage(project, menu, false);
  assert.match(
    clean,
    /<a href="index.html#sec-hero">Top<\/a> <a href="#sec-menu">here<\/a> <a data-weight="bold" style="font-weight:bold">gone<\/a> <a href="index.html">home<\/a> <a href="https:\/\/x.org\/\?a=1&amp;b=2">web<\/a> <a>lost<\/a>/,
  );
  const canvas = renderPage(project, menu, true);
  assert.match(canvas, /<a href="#sec-hero">Top<\/a>/);
  assert.match(renderPage(project, home, false), /<a href="menu.html#sec-menu">Nézd meg<\/a>/);
});

test('the page: menu bar, sections, shared footer and social bar in order', () => {
  const project = everyElementProject();
  const html = renderPage(project, project.site.pages[1], false);
  const header = html.indexOf('<header');
  const section = html.indexOf(
    '<section class="qm-section" data-padding="medium" style="background-color:#ffffff;" id="sec-menu">',
  );
  const footer = html.indexOf('id="sec-foot"');
  assert.ok(header === 0 && section > header && footer > section, 'menu, page section, shared footer');
  assert.match(html.slice(footer), /<div class="qm-social own-color" style="color:#b83d0b">/);
  assert.doesNotMatch(html, /qm-social-bar/);
  assert.match(
    renderPage(project, project.site.pages[1], true),
    /data-shared-footer data-padding="medium"[^>]*data-section-id="sec-foot"><div class="sec-handle sec-shared" title="This footer shows on every page">footer, every page<\/div>/,
  );

  // Without any footer, the bottom icons stand in a bar of their own after the sections.
  const plain = onePage([sectionWith([])], { social: { youtube: 'chan' } });
  assert.match(
    renderPage(plain, plain.site.pages[0], false),
    /<\/section><div class="qm-social-bar"><div class="qm-social"><a href="https:\/\/www.youtube.com\/@chan"/,
  );
  plain.site.settings.socialBottom = false;
  assert.doesNotMatch(renderPage(plain, plain.site.pages[0], false), /qm-social/);
  // While the menu bar is dragged in, an empty bar shows a drop zone.
  assert.ok(
    renderPage(plain, plain.site.pages[0], true, { drag: { kind: 'palette-menu' } }).startsWith(
      '<div class="qm-dz dz-menu" data-zone-menu>Menu bar</div><section',
    ),
  );
});

test('site variables', () => {
  const cases = [
    [{}, '--qm-accent:#2b6a4f'],
    [{ accent: 'bad' }, '--qm-accent:#2b6a4f'],
    [{ accent: '#FFE08A' }, '--qm-accent:#FFE08A;--qm-btn-ink:#2b2924'],
    [{ buttonColor: '#1D4ED880' }, '--qm-accent:#2b6a4f;--qm-button:#1d4ed8'],
    [{ accent: '#111111', buttonColor: '#fff' }, '--qm-accent:#111111;--qm-button:#ffffff;--qm-btn-ink:#2b2924'],
    [null, '--qm-accent:#2b6a4f'],
  ];
  for (const [settings, expected] of cases) assert.equal(siteVariables(settings), expected, JSON.stringify(settings));
});

test('the render context is put back after a render, also when rendering fails', () => {
  const before = renderContext();
  const project = defaultProject();
  const broken = {
    get sections() {
      throw new Error('broken page');
    },
  };
  assert.throws(() => renderPage(project, broken, true), /broken page/);
  assert.equal(renderContext(), before);
  // Nested renders each see their own project and mode.
  const outer = onePage([sectionWith([])], { siteName: 'Outer' });
  const seen = withRenderContext(outer, outer.site.pages[0], true, null, () => {
    renderPage(project, project.site.pages[0], false);
    return [renderContext().project, renderContext().canvasMode];
  });
  assert.deepEqual(seen, [outer, true]);
});

test('rendering does not change the project', () => {
  const project = everyElementProject();
  const copy = JSON.stringify(project);
  for (const page of project.site.pages) {
    renderPage(project, page, false);
    renderPage(project, page, true, {
      selection: { kind: 'element', id: 'e3' },
      drag: { kind: 'move-element', elId: 'e7' },
    });
  }
  assert.equal(JSON.stringify(project), copy);
});
