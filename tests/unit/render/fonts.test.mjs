import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  FONT_CATALOGUE,
  fontStack,
  hasItalic,
  noItalicNote,
  siteFonts,
  storeSiteFonts,
} from '../../../page/render/font-catalogue.js';
import {
  allFontFaces,
  fallbackFaces,
  fontFace,
  fontRules,
  fontStyleSheet,
  usedFonts,
} from '../../../page/render/font-rules.js';
import { FONT_FACES } from '../../../page/fonts/faces.js';
import { onePage, sectionWith } from '../../fixtures/render/projects.mjs';

const fontsDir = new URL('../../../page/fonts/', import.meta.url);

const text = (id, props) => ({ id, type: 'text', props: { text: 'x', ...props } });

test('the 32 embedded faces: families, styles, weights and their WOFF2 files', () => {
  assert.equal(FONT_FACES.length, 32);
  const expected = {
    fraunces: 'QM Fraunces',
    newsreader: 'QM Newsreader',
    cormorant: 'QM Cormorant',
    playfair: 'QM Playfair',
    gelasio: 'QM Gelasio',
    figtree: 'QM Figtree',
    inter: 'QM Inter',
    mulish: 'QM Mulish',
    archivo: 'QM Archivo',
    roboto: 'QM Roboto',
    opensans: 'QM Open Sans',
    montserrat: 'QM Montserrat',
    poppins: 'QM Poppins',
    oswald: 'QM Oswald',
    cinzel: 'QM Cinzel',
  };
  for (const font of FONT_CATALOGUE) {
    const faces = font.faces.map((f) => `${f.style} ${f.weight.join('-')}`);
    if (font.id === 'georgia') assert.deepEqual(faces, []);
    else if (font.id === 'poppins')
      assert.deepEqual(faces, [
        'normal 400-400',
        'normal 600-600',
        'normal 700-700',
        'italic 400-400',
        'italic 600-600',
        'italic 700-700',
      ]);
    else if (font.id === 'oswald' || font.id === 'cinzel') assert.deepEqual(faces, ['normal 400-700']);
    else assert.deepEqual(faces, ['normal 400-700', 'italic 400-700'], font.id);
    for (const face of font.faces) {
      assert.equal(face.family, expected[font.id]);
      const bytes = fs.readFileSync(new URL(face.file, fontsDir));
      assert.equal(bytes.subarray(0, 4).toString('latin1'), 'wOF2', face.file);
      assert.equal(Buffer.from(face.data, 'base64').compare(bytes), 0, `${face.file} is the file the page carries`);
      assert.ok(bytes.length > 8 * 1024 && bytes.length < 80 * 1024, `${face.file} is ${bytes.length} bytes`);
    }
    if (font.faces.length)
      assert.ok(
        fs.existsSync(new URL(`licences/${font.faces[0].file.replace(/-(normal|italic).*$/, '')}-OFL.txt`, fontsDir)),
        `${font.id} licence`,
      );
  }
});

test('font stacks, italics and the site fonts', () => {
  assert.equal(fontStack('fraunces'), '"QM Fraunces", "QM Fraunces Fallback", Georgia, "Times New Roman", serif');
  assert.equal(fontStack('inter'), '"QM Inter", "QM Inter Fallback", Arial, "Helvetica Neue", sans-serif');
  assert.equal(fontStack('oswald'), '"QM Oswald", "QM Oswald Fallback", Arial, "Helvetica Neue", sans-serif');
  assert.equal(fontStack('cinzel'), '"QM Cinzel", "QM Cinzel Fallback", Georgia, "Times New Roman", serif');
  assert.equal(fontStack('georgia'), 'Georgia, "Times New Roman", serif');
  assert.equal(fontStack('nope'), 'Georgia, "Times New Roman", serif');
  assert.deepEqual(['georgia', 'poppins', 'oswald', 'cinzel', 'inter'].map(hasItalic), [
    true,
    true,
    false,
    false,
    true,
  ]);
  const cases = [
    [{}, 'georgia', 'georgia'],
    [{ fonts: 'warm' }, 'fraunces', 'figtree'],
    [{ fonts: 'nopair' }, 'georgia', 'georgia'],
    [{ fonts: { heading: 'oswald', body: 'oswald' } }, 'oswald', 'georgia'],
    [{ fonts: { heading: 'x', body: 'inter' } }, 'georgia', 'inter'],
  ];
  for (const [settings, heading, body] of cases)
    assert.deepEqual(siteFonts(settings), { heading, body }, JSON.stringify(settings));
});

test('font rules in their order', () => {
  const project = onePage(
    [
      sectionWith([
        text('a', { variant: 'heading', font: 'cinzel' }),
        text('b', { variant: 'body', font: 'oswald' }),
        text('c', { variant: 'body', font: 'poppins' }),
        { id: 'card', type: 'card', props: { children: [text('d', { variant: 'subheading', font: 'fraunces' })] } },
        { id: 'btn', type: 'button', props: { text: 'Go' } },
      ]),
    ],
    {
      fonts: { heading: 'oswald', body: 'inter' },
      buttonFont: 'gelasio',
      siteName: 'Luna',
      nav: {
        enabled: true,
        nameFont: 'cormorant',
        linkFont: 'oswald',
        nameSize: 'small',
        nameColor: 'accent',
        nameBold: false,
        linkSize: 'large',
        linkColor: '#123456',
        linkUnderline: 'never',
      },
    },
  );
  assert.equal(
    fontRules(project),
    [
      '.qm-site{font-family:"QM Inter", "QM Inter Fallback", Arial, "Helvetica Neue", sans-serif;}',
      '.qm-el-text.variant-heading,.qm-el-text.variant-subheading,.qm-nav-name{font-family:"QM Oswald", "QM Oswald Fallback", Arial, "Helvetica Neue", sans-serif;font-synthesis:weight;}',
      '.qm-el-text.font-fraunces{font-family:"QM Fraunces", "QM Fraunces Fallback", Georgia, "Times New Roman", serif;}',
      '.qm-el-text.font-poppins{font-family:"QM Poppins", "QM Poppins Fallback", Arial, "Helvetica Neue", sans-serif;}',
      '.qm-el-text.font-cinzel{font-family:"QM Cinzel", "QM Cinzel Fallback", Georgia, "Times New Roman", serif;font-synthesis:weight;}',
      '.qm-nav-name{font-family:"QM Cormorant", "QM Cormorant Fallback", Georgia, "Times New Roman", serif;}',
      '.qm-nav-name{font-size:1.6rem;}',
      '.qm-nav-name{font-size:1.35rem;}',
      '@media (max-width:600px){',
      '.qm-nav-name{font-size:1.23rem;}',
      '}',
      '.qm-nav-name,.qm-nav-name span{color:#2b6a4f;}',
      '.qm-nav-name{font-weight:400;}',
      '.qm-nav-links a{font-size:1.2rem;}',
      '@media (max-width:600px){',
      '.qm-nav-links a{font-size:1.1rem;}',
      '}',
      '.qm-nav-links a,.qm-nav.has-menu-btn .qm-menu-btn{color:#123456;}',
      '.qm-nav-links a:hover,.qm-nav-links a[aria-current="page"]{text-decoration-line:none;}',
      '.qm-nav-links a[aria-current="page"]{font-weight:700;}',
      '.qm-btn{font-family:"QM Gelasio", "QM Gelasio Fallback", Georgia, "Times New Roman", serif;}',
      '',
    ].join('\n'),
  );
});

test('menu link underline modes', () => {
  const rules = (mode) => fontRules(onePage([], { siteName: 'A', nav: { enabled: true, linkUnderline: mode } }));
  assert.equal(rules('hover'), '');
  assert.equal(
    rules('always'),
    '.qm-nav-links a{text-decoration-line:underline;text-underline-offset:.3em;}\n.qm-nav-links a[aria-current="page"]{font-weight:700;}\n',
  );
  assert.equal(
    rules('hoveroff'),
    '.qm-nav-links a{text-decoration-line:underline;text-underline-offset:.3em;}\n.qm-nav-links a:hover{text-decoration-line:none;}\n.qm-nav-links a[aria-current="page"]{font-weight:700;}\n',
  );
  // The bar's rules go when the bar is off.
  assert.equal(fontRules(onePage([], { nav: { enabled: false, linkUnderline: 'never', nameSize: 'large' } })), '');
});

test('a button font equal to the body font, or a site without buttons, writes no button rule', () => {
  const button = { id: 'b', type: 'button', props: {} };
  assert.equal(
    fontRules(onePage([sectionWith([button])], { fonts: { heading: 'inter', body: 'inter' }, buttonFont: 'inter' })),
    '.qm-site{font-family:"QM Inter", "QM Inter Fallback", Arial, "Helvetica Neue", sans-serif;}\n',
  );
  assert.equal(fontRules(onePage([sectionWith([])], { buttonFont: 'oswald' })), '');
  assert.equal(
    fontRules(onePage([sectionWith([button])], { buttonFont: 'oswald' })),
    '.qm-btn{font-family:"QM Oswald", "QM Oswald Fallback", Arial, "Helvetica Neue", sans-serif;font-synthesis:weight;}\n',
  );
});

test('used fonts and their italic flags', () => {
  const project = onePage(
    [
      sectionWith([
        text('a', { variant: 'heading', text: 'Big <I>news</I>' }),
        text('b', { variant: 'body', font: 'montserrat' }),
        { id: 'btn', type: 'button', props: { look: { font: 'roboto' }, more: [{ look: { font: 'archivo' } }] } },
      ]),
    ],
    {
      fonts: { heading: 'poppins', body: 'mulish' },
      buttonFont: 'cinzel',
      siteName: 'A',
      nav: { enabled: true, linkFont: 'opensans' },
    },
  );
  assert.deepEqual(
    [...usedFonts(project)],
    [
      ['mulish', false],
      ['poppins', true],
      ['opensans', false],
      ['cinzel', false],
      ['roboto', false],
      ['archivo', false],
      ['montserrat', false],
    ],
  );
  // A blank site name brings no name font; Georgia never counts.
  assert.deepEqual([...usedFonts(onePage([], { siteName: ' ', nav: { enabled: true, nameFont: 'inter' } }))], []);
});

test('the fonts in use follow texts and buttons changed in place between two redraws', () => {
  const project = onePage([sectionWith([text('a', { variant: 'heading', text: 'Plain' })])], {
    fonts: { heading: 'poppins', body: 'mulish' },
  });
  const element = project.site.pages[0].sections[0].rows[0].elements[0];
  assert.deepEqual(
    [...usedFonts(project)],
    [
      ['mulish', false],
      ['poppins', false],
    ],
  );
  element.props.text = 'Plain <em>and slanted</em>';
  assert.deepEqual(
    [...usedFonts(project)],
    [
      ['mulish', false],
      ['poppins', true],
    ],
  );
  element.props.font = 'inter';
  project.site.pages[0].sections[0].rows[0].elements.push({
    id: 'b',
    type: 'button',
    props: { look: { font: 'oswald' } },
  });
  assert.deepEqual(
    [...usedFonts(project)],
    [
      ['mulish', false],
      ['oswald', false],
      ['inter', true],
    ],
  );
});

test('a site in Georgia carries no font comment and no faces', () => {
  assert.equal(fontStyleSheet(onePage([sectionWith([text('a', {})])])), '');
});

test('the font style sheet: comment, faces in catalogue order, italics only when needed, then the rules', () => {
  const project = (words) =>
    onePage([sectionWith([text('a', { variant: 'heading', text: words }), text('b', { font: 'fraunces' })])], {
      fonts: { heading: 'poppins', body: 'georgia' },
    });
  const upright = fontStyleSheet(project('Plain'));
  assert.ok(
    upright.startsWith('/* Fonts: Fraunces, Poppins. SIL Open Font License 1.1, https://openfontlicense.org */\n'),
  );
  const families = (css) =>
    [...css.matchAll(/@font-face\{font-family:"([^"]+)";.*?font-weight:(\d+ \d+);font-style:(\w+)/g)].map(
      (m) => `${m[1]} ${m[2]} ${m[3]}`,
    );
  assert.deepEqual(families(upright), [
    'QM Fraunces 400 700 normal',
    'QM Poppins 400 400 normal',
    'QM Poppins 600 600 normal',
    'QM Poppins 700 700 normal',
  ]);
  assert.deepEqual(families(fontStyleSheet(project('<em>Slanted</em>'))).slice(1), [
    'QM Poppins 400 400 normal',
    'QM Poppins 600 600 normal',
    'QM Poppins 700 700 normal',
    'QM Poppins 400 400 italic',
    'QM Poppins 600 600 italic',
    'QM Poppins 700 700 italic',
  ]);
  assert.ok(upright.endsWith(fontRules(project('Plain'))));
});

test('one @font-face rule per face', () => {
  const face = { family: 'QM Test', data: 'AAAA', weight: [400, 400], style: 'italic' };
  assert.equal(
    fontFace(face),
    '@font-face{font-family:"QM Test";src:url(data:font/woff2;base64,AAAA) format("woff2");font-weight:400 400;font-style:italic;font-display:swap;}\n',
  );
  assert.equal((allFontFaces().match(/src:url\(data:font\/woff2/g) || []).length, 32);
});

test('the fallback faces: a local font sized to each embedded font, upright and bold', () => {
  for (const font of FONT_CATALOGUE) {
    const faces = fallbackFaces(font).split('\n').filter(Boolean);
    if (font.id === 'georgia') {
      assert.deepEqual(faces, []);
      continue;
    }
    assert.equal(faces.length, 2, font.id);
    const local = font.fallback.startsWith('Arial')
      ? ['Arial', 'Arial Bold']
      : ['Times New Roman', 'Times New Roman Bold'];
    faces.forEach((face, i) => {
      assert.ok(face.startsWith(`@font-face{font-family:"${font.family} Fallback";src:local("${local[i]}"),`), face);
      assert.match(face, i === 0 ? /;font-weight:100 500;/ : /;font-weight:600 900;/);
      const percent = (name) => Number(new RegExp(`;${name}:([0-9.]+)%;`).exec(face)[1]);
      // Every embedded font is between 0.7 and 1.5 times as wide as the local font, and its
      // lines are between 0.9 and 1.6 em high.
      assert.ok(percent('size-adjust') > 70 && percent('size-adjust') < 150, `${font.id}: ${face}`);
      const line = (percent('ascent-override') + percent('descent-override') + percent('line-gap-override')) / 100;
      const em = (line * percent('size-adjust')) / 100;
      assert.ok(em > 0.9 && em < 1.6, `${font.id}: ${em} em`);
      assert.match(face, /;unicode-range:U\+20-7E,[^;]*;\}$/);
    });
  }
  // The export carries the fallback faces of the fonts it uses, after their faces.
  const css = fontStyleSheet(onePage([sectionWith([text('a', { variant: 'heading' })])], { fonts: 'warm' }));
  assert.deepEqual(
    [...css.matchAll(/font-family:"(QM [A-Za-z ]+)";src:(url|local)/g)].map((m) => `${m[1]} ${m[2]}`),
    [
      'QM Fraunces url',
      'QM Figtree url',
      'QM Fraunces Fallback local',
      'QM Fraunces Fallback local',
      'QM Figtree Fallback local',
      'QM Figtree Fallback local',
    ],
  );
});

test("storing the site fonts, and the fonts panel's notes", () => {
  const settings = { fonts: 'warm' };
  storeSiteFonts(settings, 'georgia', 'georgia');
  assert.equal('fonts' in settings, false);
  storeSiteFonts(settings, 'cinzel', 'oswald');
  assert.deepEqual(settings.fonts, { heading: 'cinzel', body: 'georgia' });
  assert.equal(noItalicNote('cinzel'), ' Cinzel has no italic, so slanted words in headings stay upright.');
  assert.equal(noItalicNote('fraunces'), '');
});
