import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeSetting, writeSiteFonts } from '../../../page/model/settings-edits.js';

test('a setting is stored in its shortest form and answers whether it changed', () => {
  const project = { site: { settings: { lang: 'hu', siteName: 'Shop' } } };
  const cases = [
    // key, value, default, changed, what the settings hold after
    ['lang', 'de', 'en', true, { lang: 'de', siteName: 'Shop' }],
    ['lang', 'de', 'en', false, { lang: 'de', siteName: 'Shop' }],
    ['lang', 'en', 'en', true, { siteName: 'Shop' }],
    ['lang', 'en', 'en', false, { siteName: 'Shop' }],
    ['siteName', '', undefined, true, { siteName: '' }],
    ['siteName', '', undefined, false, { siteName: '' }],
  ];
  for (const [key, value, defaultValue, changed, after] of cases) {
    assert.equal(writeSetting(project, key, value, defaultValue), changed, `${key} = ${value}`);
    assert.deepEqual(project.site.settings, after);
  }
  const bare = {};
  assert.equal(writeSetting(bare, 'siteUrl', 'cafe.hu', ''), true);
  assert.deepEqual(bare, { site: { settings: { siteUrl: 'cafe.hu' } } });
});

test('the site fonts: both kept, Georgia for both removes the key, the same pair changes nothing', () => {
  const project = { site: { settings: { fonts: 'warm' } } };
  assert.equal(writeSiteFonts(project, 'fraunces', 'figtree'), false, 'the older pair form reads as the same fonts');
  assert.equal(project.site.settings.fonts, 'warm');
  assert.equal(writeSiteFonts(project, 'oswald', 'oswald'), true);
  assert.deepEqual(
    project.site.settings.fonts,
    { heading: 'oswald', body: 'georgia' },
    'a headings-only body font reads as Georgia',
  );
  assert.equal(writeSiteFonts(project, 'georgia', 'georgia'), true);
  assert.equal('fonts' in project.site.settings, false);
  assert.equal(writeSiteFonts(project, 'georgia', 'georgia'), false);
});
