import test from 'node:test';
import assert from 'node:assert/strict';
import {
  normaliseColour,
  solidColour,
  isHexColour,
  colourChannels,
  relativeLuminance,
  contrastRatio,
  colourContrast,
  brightnessOf,
  prefersWhiteText,
  inkFor,
} from '../../../page/lib/colour.js';

test('normaliseColour reads hex and rgb forms into one canonical form', () => {
  const cases = [
    ['#ABC', '#aabbcc'],
    ['  #AbCdEf  ', '#abcdef'],
    ['#abcf', '#aabbcc'],
    ['#abc8', '#aabbcc88'],
    ['#11223300', ''],
    ['#112233ff', '#112233'],
    ['#11223380', '#11223380'],
    ['rgba(10, 20, 30, 50%)', '#0a141e80'],
    ['rgb(255,0,0)', '#ff0000'],
    ['RGB(1 2 3)', '#010203'],
    ['rgb(1 2 3 / 0.5)', '#01020380'],
    ['rgba(1,2,3,1)', '#010203'],
    ['rgba(1,2,3,7)', '#010203'],
    ['rgba(1,2,3,.25)', '#01020340'],
    ['rgb( 1 , 2 , 3 )', '#010203'],
    ['rgba(1,2,3,150%)', '#010203'],
    ['rgba(1,2,3,-0.5)', ''],
    ['rgb(1,2,3,)', ''],
    ['rgb(300,0,0)', ''],
    ['rgba(0,0,0,0)', ''],
    ['rgba(0,0,0,0%)', ''],
    // an alpha that rounds to nothing is transparent, one that rounds to 255 is opaque
    ['rgba(0,0,0,0.001)', ''],
    ['rgba(0,0,0,0.999)', '#000000'],
    ['rgb(1000,0,0)', ''],
    ['rgb(1.5,0,0)', ''],
    ['rgb(-1,0,0)', ''],
    ['rgb(1,2)', ''],
    ['#12345', ''],
    ['#1234567', ''],
    ['#ggg', ''],
    ['red', ''],
    ['', ''],
    ['transparent', ''],
    ['#abc; background:url(x)', ''],
  ];
  for (const [input, want] of cases) assert.equal(normaliseColour(input), want, input);
});

test('normaliseColour gives empty for any value that is not a string', () => {
  for (const v of [null, undefined, 0, 123456, true, {}, [], ['#fff']]) {
    assert.equal(normaliseColour(v), '');
  }
});

test('normalised colours read back unchanged', () => {
  for (const input of ['#abc', '#abcd', 'rgba(9,8,7,0.3)', 'rgb(0 0 0 / 1%)', '#ff00ff7f']) {
    const once = normaliseColour(input);
    assert.equal(normaliseColour(once), once, input);
  }
});

test('solidColour drops the alpha; isHexColour accepts # and 3 to 8 hex digits', () => {
  assert.equal(solidColour('rgba(10,20,30,0.5)'), '#0a141e');
  assert.equal(solidColour('nope'), '');
  for (const ok of ['#abc', '#12345', '#ABCDEF12']) assert.equal(isHexColour(ok), true, ok);
  for (const bad of ['#ab', '#123456789', 'abc', ' #abc', 'rgb(0,0,0)', null, 42]) {
    assert.equal(isHexColour(bad), false, String(bad));
  }
});

test('colour channels come from the first six hex digits; unreadable counts as white', () => {
  assert.deepEqual(colourChannels('#102030'), [16, 32, 48]);
  assert.deepEqual(colourChannels('#abc'), [170, 187, 204]);
  assert.deepEqual(colourChannels('#10203000'), [16, 32, 48]);
  assert.deepEqual(colourChannels('#1020304'), [16, 32, 48]);
  assert.deepEqual(colourChannels('rgb(1,2,3)'), [1, 2, 3]);
  for (const bad of ['#12345', 'blue', '', null]) assert.deepEqual(colourChannels(bad), [255, 255, 255]);
});

test('luminance and contrast follow the WCAG 2 formulas', () => {
  assert.equal(relativeLuminance(0, 0, 0), 0);
  assert.equal(relativeLuminance(255, 255, 255), 1);
  // the linear part below the 0.03928 threshold
  assert.ok(Math.abs(relativeLuminance(10, 10, 10) - 10 / 255 / 12.92) < 1e-12);
  assert.equal(contrastRatio(1, 0), 21);
  assert.equal(contrastRatio(0, 1), 21);
  assert.equal(colourContrast('#000', '#fff'), 21);
  assert.equal(colourContrast('#777777', '#777777'), 1);
  // well-known figure: #767676 on white is just over 4.5
  const c = colourContrast('#767676', '#ffffff');
  assert.ok(c > 4.5 && c < 4.6, String(c));
  assert.equal(brightnessOf('#ffffff'), 255);
  assert.equal(brightnessOf('#000'), 0);
});

test('inkFor chooses white or the near-black text colour by contrast', () => {
  const cases = [
    ['#ffffff', '#2b2924'],
    ['#1d4ed8', '#ffffff'],
    ['#000000', '#ffffff'],
    ['#fdf6ec', '#2b2924'],
    ['#2b6a4f', '#ffffff'],
    ['#ffcc00', '#2b2924'],
    ['not a colour', '#2b2924'],
  ];
  for (const [fill, ink] of cases) {
    assert.equal(inkFor(fill), ink, fill);
    assert.equal(prefersWhiteText(fill), ink === '#ffffff', fill);
  }
});
