// SVG pictures in a project: kept only when they pass the allow-list,
// otherwise replaced by a blank picture of the same size.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  isAllowedSvg,
  replaceUnsafeSvgPictures,
  safePicture,
  svgPictureSize,
  svgPictureText,
} from '../../../page/model/svg-pictures.js';
import { placeholderPicture } from '../../../page/model/factories.js';
import { HARMLESS, HOSTILE } from '../../fixtures/svg/encodings.mjs';

const SVG = 'xmlns="http://www.w3.org/2000/svg"';
const uri = (svg) => `data:image/svg+xml;utf8,${encodeURIComponent(svg)}`;

test('pictures of shapes, text and fills pass', () => {
  const kept = [
    `<svg ${SVG} width="800" height="600"><rect width="100%" height="100%" fill="#eee"/><text x="50%" y="50%" font-family="Georgia,serif">Caf&#233; &amp; Bar</text></svg>`,
    `<?xml version="1.0" encoding="UTF-8"?>\n<!-- drawn by hand -->\n<svg ${SVG} xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 10 10"><defs><linearGradient id="g"><stop offset="0" stop-color="#fff"/></linearGradient></defs><circle cx="5" cy="5" r="4" fill="url(#g)" style="opacity:.5"/><use xlink:href="#g"/></svg>`,
  ];
  for (const svg of kept) assert.equal(isAllowedSvg(svg), true, svg);
  // The placeholders Tavelune makes itself, whatever their words.
  const placeholder = placeholderPicture('Caf\u00e9 <b> & "quotes"', '#d9d6cf', '#2b2924');
  assert.equal(safePicture(placeholder), placeholder);
});

test('script, handlers, foreign content and outside references are refused', () => {
  const refused = {
    script: `<svg ${SVG}><script>alert(1)</script></svg>`,
    handler: `<svg ${SVG} onload="alert(1)"/>`,
    'handler in capitals': `<svg ${SVG} ONLOAD="alert(1)"/>`,
    foreignObject: `<svg ${SVG}><foreignObject><p>hi</p></foreignObject></svg>`,
    'outside use': `<svg ${SVG}><use href="https://example.com/x.svg#a"/></svg>`,
    'outside fill': `<svg ${SVG}><rect fill="url(https://example.com/x)"/></svg>`,
    'outside style': `<svg ${SVG}><rect style="fill:url(//example.com/x)"/></svg>`,
    link: `<svg ${SVG}><a href="javascript:alert(1)"><rect/></a></svg>`,
    image: `<svg ${SVG}><image href="#a"/></svg>`,
    animation: `<svg ${SVG}><set attributeName="href" to="javascript:alert(1)"/></svg>`,
    'style sheet': `<svg ${SVG}><style>rect{fill:red}</style></svg>`,
    doctype: `<!DOCTYPE svg [<!ENTITY x "y">]><svg ${SVG}/>`,
    entity: `<svg ${SVG}><text>&x;</text></svg>`,
    cdata: `<svg ${SVG}><![CDATA[<script>]]></svg>`,
    'other namespace': `<svg xmlns="http://www.w3.org/1999/xhtml"/>`,
    'other prefix': `<svg ${SVG} xmlns:h="http://www.w3.org/1999/xhtml"><h:script/></svg>`,
    unclosed: `<svg ${SVG}><rect/>`,
    'second root': `<svg ${SVG}></svg><svg ${SVG}/>`,
    'not svg': '<html><body>hi</body></html>',
  };
  for (const [name, svg] of Object.entries(refused)) assert.equal(isAllowedSvg(svg), false, name);
});

test('a refused picture becomes a blank picture of the same size', () => {
  const bad = `<svg ${SVG} width="320" height="200" onload="alert(1)"><rect/></svg>`;
  const base64 = `data:image/svg+xml;base64,${Buffer.from(bad).toString('base64')}`;
  for (const picture of [uri(bad), base64]) {
    const safe = safePicture(picture);
    const text = svgPictureText(safe);
    assert.equal(isAllowedSvg(text), true);
    assert.deepEqual(svgPictureSize(text), { width: 320, height: 200 });
  }
  assert.deepEqual(svgPictureSize(`<svg ${SVG} viewBox="0 0 1200 630">`), { width: 1200, height: 630 });
  assert.deepEqual(svgPictureSize('not a picture'), { width: 800, height: 600 });
  // A picture that cannot be read at all is refused too.
  assert.notEqual(safePicture('data:image/svg+xml,%E0%A4%A'), 'data:image/svg+xml,%E0%A4%A');
  // Other pictures pass untouched.
  assert.equal(safePicture('data:image/png;base64,iVBORw0KGgo='), 'data:image/png;base64,iVBORw0KGgo=');
});

test('every SVG picture anywhere in a document is checked', () => {
  const bad = uri(`<svg ${SVG} width="10" height="20"><script>alert(1)</script></svg>`);
  const good = placeholderPicture('Photo', '#ccc', '#333');
  const project = {
    site: {
      settings: { favicon: bad, sharePicture: good },
      pages: [
        { sections: [{ background: { type: 'photo', value: bad }, rows: [{ elements: [{ props: { src: bad } }] }] }] },
      ],
    },
  };
  assert.equal(replaceUnsafeSvgPictures(project), 3);
  const text = JSON.stringify(project);
  assert.ok(!text.includes(encodeURIComponent('<script>')));
  assert.equal(project.site.settings.sharePicture, good);
  assert.deepEqual(svgPictureSize(svgPictureText(project.site.settings.favicon)), { width: 10, height: 20 });
});

test('a picture is kept only as UTF-8 holding characters XML allows, in every form of data address', () => {
  const forms = {
    base64: (bytes) => `data:image/svg+xml;base64,${bytes.toString('base64')}`,
    'percent-encoded': (bytes) =>
      `data:image/svg+xml,${[...bytes].map((b) => `%${b.toString(16).padStart(2, '0')}`).join('')}`,
  };
  for (const [form, uriOf] of Object.entries(forms)) {
    for (const [name, { bytes }] of Object.entries(HOSTILE)) {
      const picture = uriOf(bytes);
      assert.notEqual(safePicture(picture), picture, `${name}, ${form}`);
    }
    for (const [name, bytes] of Object.entries(HARMLESS)) {
      const picture = uriOf(bytes);
      assert.equal(safePicture(picture), picture, `${name}, ${form}`);
    }
  }
  // Text kept in the address as it is: an unpaired surrogate cannot be
  // written as UTF-8 at all.
  assert.equal(isAllowedSvg(`<svg ${SVG}><text>a\uD800b</text></svg>`), false);
  assert.equal(isAllowedSvg(`<svg ${SVG}><text>a\u{1F600}b</text></svg>`), true);
});

test('a charset named in the data address must be UTF-8', () => {
  const body = encodeURIComponent(`<svg ${SVG}/>`);
  const cases = [
    ['data:image/svg+xml;charset=utf-8,', true],
    ['data:image/svg+xml;charset="UTF-8";base64,', true],
    ['data:image/svg+xml;utf8,', true],
    ['data:image/svg+xml;charset=iso-2022-jp,', false],
    ['data:image/svg+xml;CHARSET=utf-16;base64,', false],
    ['data:image/svg+xml;charset=utf-8x,', false],
  ];
  for (const [head, kept] of cases) {
    const picture = head + (head.includes('base64') ? Buffer.from(`<svg ${SVG}/>`).toString('base64') : body);
    assert.equal(safePicture(picture) === picture, kept, head);
  }
});
