import test from 'node:test';
import assert from 'node:assert/strict';
import {
  automaticTextTone,
  pageLabel,
  readBackground,
  readPage,
  readSection,
  sectionName,
} from '../../../page/model/readers.js';

test('automaticTextTone follows the background, its photo and overlay', () => {
  const photo = 'data:image/jpeg;base64,AAAA';
  const cases = [
    [undefined, 'dark'],
    ['#000000', 'dark'],
    [{ type: 'color', value: '#000000' }, 'light'],
    [{ type: 'color', value: '#fdf6ec' }, 'dark'],
    [{ value: '#1d4ed8' }, 'light'],
    [{ type: 'image', value: '#000000', image: '' }, 'light'],
    [{ type: 'image', value: '#000000', image: 'data:image/bmp;base64,AA' }, 'light'],
    [{ type: 'image', value: '#000000', image: photo }, 'light'],
    [{ type: 'image', value: '#000000', image: photo, overlay: { color: 'light', strength: 90 } }, 'dark'],
    [{ type: 'image', image: photo, overlay: { color: '#eeeeee', strength: 90 } }, 'dark'],
    [{ type: 'image', image: photo, overlay: { color: '#222222', strength: 90 } }, 'light'],
    [{ type: 'image', image: photo, overlay: { color: 'dark', strength: 24 } }, 'dark'],
    [{ type: 'image', image: photo, overlay: { color: 'dark', strength: 25 } }, 'light'],
    [{ type: 'image', image: photo, overlay: { color: 'dark', strength: -50 } }, 'dark'],
    [{ type: 'image', image: photo, overlay: { color: 'dark', strength: '90' } }, 'light'],
    [{ type: 'none', value: '#000000' }, 'dark'],
  ];
  for (const [bg, tone] of cases) assert.equal(automaticTextTone(bg), tone, JSON.stringify(bg));
  // A card's background is none until chosen; a section's is a colour.
  assert.equal(automaticTextTone({ value: '#000000' }, true), 'dark');
  assert.equal(automaticTextTone({ type: 'color', value: '#000000' }, true), 'light');
});

test('sections, backgrounds, pages and names read with their fallbacks', () => {
  assert.equal(readSection({ textTone: 'Light' }).textTone, 'dark');
  assert.equal(readSection({ textTone: 'light' }).textTone, 'light');
  const bg = readBackground({
    type: 'none',
    value: 'red',
    overlay: { color: 'rgb(1,2,3)', strength: 400 },
    focal: 'top',
  });
  assert.deepEqual(bg, {
    type: 'color',
    value: '#ffffff',
    image: '',
    overlay: { color: '#010203', strength: 100 },
    focal: 'center center',
  });
  assert.equal(readBackground({ value: '#ABC' }).value, '#ABC');
  assert.equal(readBackground({ overlay: { strength: 'x' } }).overlay.strength, 45);
  const names = [
    [{ sectionType: 'hero' }, 'Home'],
    [{ sectionType: 'testimonials' }, 'Reviews'],
    [{ sectionType: 'custom' }, ''],
    [{ sectionType: 'constructor' }, ''],
    [{ sectionType: 'toString' }, ''],
    [{ sectionType: 'hero', navLabel: '  Start  ' }, 'Start'],
    [{ sectionType: 'gallery', navLabel: '   ' }, 'Gallery'],
  ];
  for (const [section, name] of names) assert.equal(sectionName(section), name, JSON.stringify(section));
  assert.equal(pageLabel({ name: '  ' }), 'Untitled page');
  assert.equal(readPage({ name: ' Menu ' }).label, 'Menu');
  assert.deepEqual(readPage(7).sections, []);
});
