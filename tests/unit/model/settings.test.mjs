import test from 'node:test';
import assert from 'node:assert/strict';
import { readFonts, readNav, readSettings } from '../../../page/model/settings.js';

test('settings read with their fallbacks', () => {
  const s = readSettings({
    lang: 'xx',
    accent: 'green',
    buttonColor: '#11223344',
    linkUnderline: 'sometimes',
    buttonSize: 'large',
    socialBottom: 'no',
    shareMode: 'own',
    favicon: 'data:image/x-icon;base64,AA',
    social: { facebook: 'cafe', instagram: 5, myspace: 'old' },
    nav: {
      enabled: true,
      logo: 'data:image/svg+xml;utf8,x',
      nameColor: 'accent',
      linkFont: 'cinzel',
      extraLinks: [{ text: 'a' }, 'x', { text: 'b' }, { text: 'c' }, { text: 'd' }, { text: 'e' }],
    },
  });
  assert.equal(s.lang, 'en');
  assert.equal(s.accent, '#2b6a4f');
  assert.equal(s.buttonColor, '#112233');
  assert.equal(s.linkUnderline, 'always');
  assert.equal(s.buttonSize, 'normal', 'there is no size called large');
  assert.equal(s.socialBottom, true);
  assert.equal(s.shareMode, 'own');
  assert.equal(s.favicon, '');
  assert.deepEqual(s.social, { facebook: 'cafe', instagram: '', tiktok: '', youtube: '', whatsapp: '', x: '' });
  assert.equal(s.nav.enabled, true);
  assert.equal(s.nav.sticky, true);
  assert.equal(s.nav.logo, '', 'the logo takes base64 bitmaps only');
  assert.equal(s.nav.nameColor, 'accent');
  assert.equal(s.nav.linkFont, '');
  assert.equal(s.nav.linkUnderline, 'hover');
  assert.deepEqual(
    s.nav.extraLinks.map((l) => l.text),
    ['a', 'b', 'c', 'd'],
    'the first four extra links',
  );
  assert.equal(readNav({ button: { text: 'Call us', show: true } }).button.show, true);
  assert.equal(readNav({}).button, null);
  assert.deepEqual(readSettings(null).fonts, { heading: 'georgia', body: 'georgia' });
});

test('site fonts read from the object and the older pair id', () => {
  const cases = [
    ['warm', { heading: 'fraunces', body: 'figtree' }],
    ['classic', { heading: 'georgia', body: 'georgia' }],
    ['unknown', { heading: 'georgia', body: 'georgia' }],
    [
      { heading: 'oswald', body: 'cinzel' },
      { heading: 'oswald', body: 'georgia' },
    ],
    [{ heading: 'inter' }, { heading: 'inter', body: 'georgia' }],
    [['warm'], { heading: 'georgia', body: 'georgia' }],
  ];
  for (const [fonts, want] of cases) assert.deepEqual(readFonts(fonts), want, JSON.stringify(fonts));
});
