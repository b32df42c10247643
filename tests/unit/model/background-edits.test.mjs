import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  setBackgroundColour,
  setBackgroundFocal,
  setBackgroundType,
  setOverlayColour,
  setOverlayStrength,
  setTextTone,
} from '../../../page/model/background-edits.js';
import { PNG } from '../../fixtures/render/projects.mjs';

// Each case: the owner before, the change, the owner after and whether it
// reported a change.
const CASES = [
  {
    name: 'a card without background gets a colour, and dark text on a pale one',
    owner: {},
    change: (o) => setBackgroundColour(o, true, '#fafafa'),
    after: { background: { type: 'color', value: '#fafafa' } },
  },
  {
    name: 'a dark colour turns the text light by itself',
    owner: { background: { type: 'color', value: '#ffffff' } },
    change: (o) => setBackgroundColour(o, false, '#1f4e79'),
    after: { background: { type: 'color', value: '#1f4e79' }, textTone: 'light' },
  },
  {
    name: 'a tone chosen by hand stays',
    owner: { background: { type: 'color', value: '#ffffff' }, toneManual: true },
    change: (o) => setBackgroundColour(o, false, '#1f4e79'),
    after: { background: { type: 'color', value: '#1f4e79' }, toneManual: true },
  },
  {
    name: 'a photo type keeps the colour value and the overlay',
    owner: { background: { type: 'color', value: '#123456', overlay: { color: 'light' } }, textTone: 'light' },
    change: (o) => setBackgroundType(o, true, 'image'),
    after: { background: { type: 'image', value: '#123456', overlay: { color: 'light' } }, textTone: 'light' },
  },
  {
    name: 'a card going back to none with nothing else stored loses its background key',
    owner: { background: { type: 'color' } },
    change: (o) => setBackgroundType(o, true, 'none'),
    after: {},
  },
  {
    name: 'the middle spot and a dark overlay at 45 are the defaults and stored as no keys',
    owner: { background: { type: 'image', image: PNG, focal: 'left top', overlay: { color: 'light', strength: 60 } } },
    change: (o) =>
      setBackgroundFocal(o, true, 'center center') &&
      setOverlayColour(o, true, 'dark') &&
      setOverlayStrength(o, true, 45),
    after: { background: { type: 'image', image: PNG }, textTone: 'light' },
  },
  {
    name: 'the strength is a whole number from 0 to 100, and a light overlay gives dark text',
    owner: { background: { type: 'image', image: PNG }, textTone: 'light' },
    change: (o) => setOverlayStrength(o, false, 140.4) && setOverlayColour(o, false, 'light'),
    after: { background: { type: 'image', image: PNG, overlay: { strength: 100, color: 'light' } } },
  },
  {
    name: 'a weak dark overlay leaves the photo dark text',
    owner: { background: { type: 'image', image: PNG }, textTone: 'light' },
    change: (o) => setOverlayStrength(o, false, 20),
    after: { background: { type: 'image', image: PNG, overlay: { strength: 20 } } },
  },
  {
    name: 'the same colour again changes nothing',
    owner: { background: { type: 'color', value: '#abcdef' } },
    change: (o) => setBackgroundColour(o, false, '#abcdef'),
    after: { background: { type: 'color', value: '#abcdef' } },
    changed: false,
  },
  {
    name: 'a tone chosen by hand is stored with its mark; dark is no key',
    owner: { textTone: 'light' },
    change: (o) => setTextTone(o, 'dark'),
    after: { toneManual: true },
  },
  {
    name: 'choosing the tone in effect still marks it as chosen',
    owner: {},
    change: (o) => setTextTone(o, 'dark'),
    after: { toneManual: true },
  },
  {
    name: 'choosing it again once marked changes nothing',
    owner: { toneManual: true },
    change: (o) => setTextTone(o, 'dark'),
    after: { toneManual: true },
    changed: false,
  },
];

for (const c of CASES) {
  test(`background edits: ${c.name}`, () => {
    const owner = structuredClone(c.owner);
    assert.equal(c.change(owner), c.changed ?? true);
    assert.deepEqual(owner, c.after);
  });
}
