import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { BASE_SHEET } from '../../../page/render/base-sheet.js';
import {
  buttonColour,
  buttonFill,
  buttonFontRule,
  buttonLookStyle,
  buttonShapeRule,
  buttonSizeRules,
  setButtonLook,
} from '../../../page/render/buttons.js';
import { imageCornerRules, imageShapeRules } from '../../../page/render/image-rules.js';
import { linkLookAttributes, linkLookRules, linkRules, readLinkLook } from '../../../page/render/link-rules.js';
import { canvasFontRules, canvasShapeRules, siteStyleSheet, siteLanguage } from '../../../page/render/styles.js';
import { fontStyleSheet } from '../../../page/render/font-rules.js';
import { everyElementProject, onePage, sectionWith } from '../../fixtures/render/projects.mjs';

test('button colour and fill', () => {
  assert.equal(buttonColour({ buttonColor: '#1D4ED880' }), '#1d4ed8');
  assert.equal(buttonColour({ buttonColor: 'nope' }), '');
  assert.equal(buttonFill({ buttonColor: 'rgb(0,0,255)' }), '#0000ff');
  assert.equal(buttonFill({ accent: '#b83d0b' }), '#b83d0b');
  assert.equal(buttonFill({ accent: 'blue' }), '#2b6a4f');
});

test('site-wide button rules', () => {
  const cases = [
    [{}, '', ''],
    [{ buttonShape: 'pill' }, '.qm-btn{border-radius:999px;}\n', ''],
    [
      { buttonShape: 'square', buttonSize: 'small' },
      '.qm-btn{border-radius:0;}\n',
      '.qm-btn{font-size:.95rem;line-height:1.5;padding:.75rem 1.4rem;}\n',
    ],
    [
      { buttonSize: 'xlarge', buttonOutline: 'thick' },
      '',
      '.qm-btn{font-size:1.5rem;line-height:1.2;padding:.5625rem 2.21rem;}\n.qm-btn.style-secondary{border-width:4px;}\n',
    ],
    [
      { buttonSize: 'huge', buttonOutline: 'thin', buttonShape: 'blob' },
      '',
      '.qm-btn.style-secondary{border-width:2px;}\n',
    ],
  ];
  for (const [settings, shape, size] of cases) {
    const project = onePage([], settings);
    assert.equal(buttonShapeRule(project), shape, JSON.stringify(settings));
    assert.equal(buttonSizeRules(project), size, JSON.stringify(settings));
  }
  assert.equal(buttonFontRule({ buttonFont: 'figtree', fonts: 'warm' }), '');
  assert.equal(
    buttonFontRule({ buttonFont: 'georgia', fonts: 'warm' }),
    '.qm-btn{font-family:Georgia, "Times New Roman", serif;}\n',
  );
});

test("a single button's own look", () => {
  const cases = [
    [{}, 'primary', ''],
    [{ look: 'round' }, 'primary', ''],
    [
      { look: { color: '#FFE08A', shape: 'pill', size: 'small', font: 'inter', outline: 'thin' } },
      'secondary',
      '--qm-button:#ffe08a;--qm-btn-ink:#2b2924;border-radius:999px;font-size:.95rem;line-height:1.5;padding:.75rem 1.4rem;font-family:"QM Inter", "QM Inter Fallback", Arial, "Helvetica Neue", sans-serif;border-width:2px;',
    ],
    [{ look: { shape: 'square', outline: 'thick' } }, 'link', ''],
    [{ look: { shape: 'square', outline: 'thick' } }, 'primary', 'border-radius:0;'],
    [
      { look: { size: 'normal', color: '#000000' } },
      'primary',
      '--qm-button:#000000;--qm-btn-ink:#ffffff;font-size:1.2rem;line-height:1.2;padding:.7425rem 1.77rem;',
    ],
    [
      { look: { font: 'cinzel' } },
      'primary',
      'font-family:"QM Cinzel", "QM Cinzel Fallback", Georgia, "Times New Roman", serif;font-synthesis:weight;',
    ],
  ];
  for (const [button, style, expected] of cases)
    assert.equal(buttonLookStyle(button, style), expected, JSON.stringify(button));
});

test('image rules only for the corners and shapes in use', () => {
  const image = (props) => ({ id: 'i', type: 'image', props });
  const project = onePage([
    sectionWith([
      image({ corners: 'circle', shape: 'wide' }),
      image({ corners: 'square', shape: 'portrait' }),
      { id: 'c', type: 'card', props: { children: [image({ shape: 'original' }), image({ shape: 'landscape' })] } },
    ]),
  ]);
  assert.equal(
    imageCornerRules(project, '#canvas '),
    [
      '#canvas .qm-row .qm-el-image.corners-square img,#canvas .qm-row .qm-el-image.corners-square .placeholder{border-radius:0;}',
      '#canvas .qm-row .qm-el-image.corners-circle img,#canvas .qm-row .qm-el-image.corners-circle .placeholder{width:14rem; max-width:100%; height:auto; min-height:0; aspect-ratio:1/1; border-radius:50%; margin-left:auto; margin-right:auto;}',
      '#canvas .qm-row .qm-el-image.corners-circle img{object-fit:cover; background:none;}',
      '',
    ].join('\n'),
  );
  assert.equal(
    imageShapeRules(project),
    [
      '.qm-row .qm-el-image.shape-landscape img,.qm-row .qm-el-image.shape-landscape .placeholder{height:auto; min-height:0; aspect-ratio:3/2; box-sizing:border-box;}',
      '.qm-row .qm-el-image.shape-portrait img,.qm-row .qm-el-image.shape-portrait .placeholder{height:auto; min-height:0; aspect-ratio:2/3; box-sizing:border-box;}',
      '.qm-row .qm-el-image.shape-original img{height:auto; min-height:0;}',
      '.qm-row .qm-el-image.shape-original .placeholder{height:auto; min-height:0; aspect-ratio:3/2; box-sizing:border-box;}',
      '',
    ].join('\n'),
  );
  assert.equal(imageCornerRules(onePage([sectionWith([image({})])])) + imageShapeRules(onePage([])), '');
});

test('link rules by colours and underline mode', () => {
  const rules = (settings, prefix = '') => linkRules(onePage([], settings), prefix);
  assert.equal(rules({}), '');
  assert.equal(
    rules({ linkColor: '#AA0000' }),
    '.qm-el-text a{color:#aa0000;}\n.qm-section.tone-light .qm-el-text a:not(.tone-dark *),.qm-el-card.tone-light .qm-el-text a{color:#ffffff;text-decoration-color:currentColor;}\n',
  );
  assert.equal(
    rules({ linkColorDark: '#ffe08a', linkUnderline: 'hover' }, '#canvas '),
    '#canvas .qm-section.tone-light .qm-el-text a:not(.tone-dark *),#canvas .qm-el-card.tone-light .qm-el-text a{color:#ffe08a;text-decoration-color:currentColor;}\n' +
      '#canvas .qm-el-text a{text-decoration-line:none;}\n#canvas .qm-el-text a:hover,#canvas .qm-el-text a:focus-visible{text-decoration-line:underline;}\n',
  );
  assert.equal(rules({ linkUnderline: 'never' }), '.qm-el-text a{text-decoration-line:none;}\n');
  assert.equal(rules({ linkUnderline: 'hoveroff' }), '.qm-el-text a:hover{text-decoration-line:none;}\n');
});

test('single-link looks: reading, writing and their rules', () => {
  assert.deepEqual(readLinkLook({ color: '#ABC', line: 'sometimes', weight: 'heavy' }), {
    color: '#aabbcc',
    line: '',
    weight: '',
  });
  assert.deepEqual(readLinkLook({ color: '#11223344', line: 'hoveroff', weight: 'bold' }), {
    color: '#112233',
    line: 'hoveroff',
    weight: 'bold',
  });
  assert.equal(
    linkLookAttributes({ color: '#f00', line: 'never', weight: 'bold' }),
    ' data-color="#ff0000" data-line="never" data-weight="bold" style="color:#ff0000;font-weight:bold"',
  );
  assert.equal(linkLookAttributes({ line: 'always' }), ' data-line="always"');
  assert.equal(linkLookAttributes({ weight: 'bold' }), ' data-weight="bold" style="font-weight:bold"');
  assert.equal(linkLookAttributes({}), '');

  const text = (words) => ({ id: 't', type: 'text', props: { text: words } });
  const project = onePage([
    sectionWith([
      text('<a href="#a" data-line="hoveroff">a</a><a href="#b" data-line="sometimes">b</a>'),
      { id: 'c', type: 'card', props: { children: [text('<a href="#c" data-line="never">c</a>')] } },
    ]),
  ]);
  const S = (m) => `.qm-el-text a[data-line="${m}"]`;
  assert.equal(
    linkLookRules(project),
    [
      `${S('never')}{text-decoration-line:none!important;}`,
      `${S('hoveroff')}{text-decoration-line:underline!important;}`,
      `${S('hoveroff')}:hover{text-decoration-line:none!important;}`,
      '',
    ].join('\n'),
  );
  assert.equal(
    linkLookRules(
      onePage([sectionWith([text('<a href="#h" data-line="hover">h</a><a href="#i" data-line="always">i</a>')])]),
      '#canvas ',
    ),
    [
      `#canvas ${S('always')}{text-decoration-line:underline!important;}`,
      `#canvas ${S('hover')}{text-decoration-line:none!important;}`,
      `#canvas ${S('hover')}:hover,#canvas ${S('hover')}:focus-visible{text-decoration-line:underline!important;}`,
      '',
    ].join('\n'),
  );
});

test('the exported style sheet: base sheet, then the generated rules in order', () => {
  const project = everyElementProject();
  Object.assign(project.site.settings, { buttonShape: 'pill', buttonSize: 'small', linkUnderline: 'never' });
  project.site.pages[0].sections[0].rows[0].elements[0].props.text = '<a href="#x" data-line="always">x</a>';
  const css = siteStyleSheet(project);
  assert.ok(
    css.startsWith(
      `${BASE_SHEET}\n/* Fonts: Fraunces, Figtree, Cinzel. SIL Open Font License 1.1, https://openfontlicense.org */\n`,
    ),
  );
  const order = [
    fontStyleSheet(project),
    '.qm-btn{border-radius:999px;}\n',
    '.qm-btn{font-size:.95rem;line-height:1.5;padding:.75rem 1.4rem;}\n',
    '.qm-row .qm-el-image.corners-circle img,',
    '.qm-row .qm-el-image.shape-landscape img,',
    '.qm-el-text a{text-decoration-line:none;}\n',
    '.qm-el-text a[data-line="always"]{text-decoration-line:underline!important;}\n',
  ];
  let at = 0;
  for (const piece of order) {
    const found = css.indexOf(piece, at);
    assert.ok(found >= at, `${piece.slice(0, 60)} in order`);
    at = found + piece.length;
  }
  assert.ok(css.endsWith('\n'));
  // Italic Figtree is carried for the emphasised word; Fraunces and Cinzel stay upright.
  assert.deepEqual(
    [...css.matchAll(/font-family:"(QM [A-Za-z ]+)";[^}]*font-style:(\w+)/g)].map((m) => `${m[1]} ${m[2]}`),
    ['QM Fraunces normal', 'QM Figtree normal', 'QM Figtree italic', 'QM Cinzel normal'],
  );
});

test('the canvas scoping of the generated rules', () => {
  const project = onePage(
    [
      sectionWith([
        { id: 't', type: 'text', props: { text: 'x', font: 'inter' } },
        { id: 'b', type: 'button', props: {} },
        { id: 'i', type: 'image', props: { corners: 'square' } },
      ]),
    ],
    {
      fonts: 'soft',
      buttonFont: 'roboto',
      buttonShape: 'square',
      buttonOutline: 'thin',
      siteName: 'A',
      nav: { enabled: true, linkFont: 'poppins', nameSize: 'large', linkColor: '#111111' },
    },
  );
  assert.equal(
    canvasFontRules(project),
    [
      '#canvas.qm-site{font-family:"QM Mulish", "QM Mulish Fallback", Arial, "Helvetica Neue", sans-serif;}',
      '#canvas .qm-el-text.variant-heading,#canvas .qm-el-text.variant-subheading,#canvas .qm-nav-name{font-family:"QM Cormorant", "QM Cormorant Fallback", Georgia, "Times New Roman", serif;}',
      '#canvas .qm-el-text.font-inter{font-family:"QM Inter", "QM Inter Fallback", Arial, "Helvetica Neue", sans-serif;}',
      '#canvas .qm-nav-links,#canvas .qm-menu-btn{font-family:"QM Poppins", "QM Poppins Fallback", Arial, "Helvetica Neue", sans-serif;}',
      '#canvas .qm-nav-name{font-size:1.6rem;}',
      '#canvas .qm-nav-name{font-size:1.97rem;}',
      '@media (max-width:600px){',
      '#canvas .qm-nav-name{font-size:1.6rem;}',
      '}',
      '#canvas .qm-nav-links a,.qm-nav.has-menu-btn .qm-menu-btn{color:#111111;}',
      '#canvas .qm-btn{font-family:"QM Roboto", "QM Roboto Fallback", Arial, "Helvetica Neue", sans-serif;}',
      '',
    ].join('\n'),
  );
  assert.equal(
    canvasShapeRules(project),
    '#canvas .qm-btn{border-radius:0;}\n#canvas .qm-btn.style-secondary{border-width:2px;}\n' +
      '#canvas .qm-row .qm-el-image.corners-square img,#canvas .qm-row .qm-el-image.corners-square .placeholder{border-radius:0;}\n',
  );
});

test('the site language', () => {
  assert.equal(siteLanguage(onePage([], { lang: 'hu' })), 'hu');
  assert.equal(siteLanguage(onePage([], { lang: 'xx' })), 'en');
  assert.equal(siteLanguage(null), 'en');
});

test("setting a button's own look keeps only valid keys, in order, and drops an empty look", () => {
  const button = { text: 'Go', look: { size: 'small' } };
  setButtonLook(button, 'color', '#FFF');
  setButtonLook(button, 'shape', 'pill');
  assert.deepEqual(button.look, { shape: 'pill', color: '#ffffff', size: 'small' });
  assert.deepEqual(Object.keys(button.look), ['shape', 'color', 'size']);
  setButtonLook(button, 'shape', 'blob');
  setButtonLook(button, 'color', '');
  assert.deepEqual(button.look, { size: 'small' });
  setButtonLook(button, 'size', null);
  assert.equal('look' in button, false);
  setButtonLook(button, 'weight', 'bold');
  assert.equal('look' in button, false);
});
