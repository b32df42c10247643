import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PALETTES, applyPalette, matchingPalette, paletteRoles } from '../../../page/model/palettes.js';
import { PNG, everyElementProject, onePage, sectionWith } from '../../fixtures/render/projects.mjs';

test('palette roles per page', () => {
  const s = (sectionType = 'custom') => ({ sectionType });
  assert.deepEqual(paletteRoles([s('hero'), s(), s(), s('footer'), s()]), ['main', 'base', 'alt', 'main', 'base']);
  assert.deepEqual(paletteRoles([s('footer'), s('footer'), s()]), ['main', 'main', 'base']);
});

test('applying a palette colours sections and cards, keeps photos, and resets the colours', () => {
  const card = (bg) => ({ id: 'c', type: 'card', props: { background: bg, toneManual: true } });
  const project = onePage(
    [
      sectionWith([card({ type: 'color', value: '#123456' }), card({ type: 'image', image: PNG })], {
        id: 's1',
        toneManual: true,
      }),
      sectionWith([card({ type: 'color', value: '#000' }), card(undefined)], {
        id: 's2',
        background: { type: 'image', image: PNG, overlay: { strength: 60 } },
        textTone: 'light',
      }),
      sectionWith([], { id: 's3', background: 'junk' }),
    ],
    {
      accent: '#000000',
      buttonColor: '#ff0000',
      linkColor: '#00ff00',
      linkColorDark: '#0000ff',
      linkLineColor: '#111111',
      nav: { enabled: true, bg: 'own', bgColor: '#ff00ff' },
    },
  );
  const before = JSON.stringify(project.site.pages[0].sections[1].background);
  applyPalette(project, 'espresso');
  const [s1, s2, s3] = project.site.pages[0].sections;
  assert.deepEqual(s1.background, { type: 'color', value: '#3b2418' });
  assert.equal(s1.textTone, 'light');
  assert.equal(s1.toneManual, undefined);
  assert.deepEqual(s1.rows[0].elements[0].props, {
    background: { type: 'color', value: '#4d3222' },
    textTone: 'light',
  });
  assert.equal(s1.rows[0].elements[1].props.background.type, 'image', 'a photo card is left alone');
  assert.equal(JSON.stringify(s2.background), before, 'a photo section keeps its photo');
  assert.equal(s2.textTone, 'light', 'and its tone');
  assert.deepEqual(
    s2.rows[0].elements[0].props.background,
    { type: 'color', value: '#f7ecdd' },
    'its colour cards take the card colour',
  );
  assert.equal(s2.rows[0].elements[1].props.background, undefined);
  assert.deepEqual(s3.background, { type: 'color', value: '#fbf3e8' });
  assert.equal(s3.textTone, undefined);
  assert.deepEqual(project.site.settings, { accent: '#b83d0b', nav: { enabled: true, sticky: true, bg: 'top' } });
  assert.equal(matchingPalette(project).id, 'espresso');
});

test('the matching palette', () => {
  for (const palette of PALETTES) {
    const project = everyElementProject();
    applyPalette(project, palette);
    assert.equal(matchingPalette(project)?.id, palette.id);
    project.site.settings.linkColor = '#ff0000';
    assert.equal(matchingPalette(project), null, `${palette.id} with a link colour`);
  }
  const project = everyElementProject();
  applyPalette(
    project,
    PALETTES.find((p) => p.id === 'honey'),
  );
  project.site.pages[1].sections[0].background.value = '#FBECB8';
  assert.equal(matchingPalette(project)?.id, 'honey', 'colours compare without case');
  project.site.pages[1].sections[0].textTone = 'light';
  assert.equal(matchingPalette(project), null, 'a tone that does not suit the colour');
  assert.equal(matchingPalette(onePage([sectionWith([])])), null);
  assert.equal(matchingPalette(null), null);
  // An unknown palette changes nothing.
  const untouched = everyElementProject();
  applyPalette(untouched, 'plaid');
  assert.deepEqual(untouched, everyElementProject());
});
