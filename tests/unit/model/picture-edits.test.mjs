import { test } from 'node:test';
import assert from 'node:assert/strict';
import { setBackgroundPhoto, setElementPhoto } from '../../../page/model/picture-edits.js';

const PHOTO = 'data:image/jpeg;base64,AAAA';

function project() {
  return {
    site: {
      pages: [
        {
          id: 'home',
          sections: [
            { id: 's-plain', background: { type: 'color', value: '#fdf6ec' }, rows: [] },
            { id: 's-manual', textTone: 'dark', toneManual: true, rows: [] },
            {
              id: 's-light',
              background: {
                type: 'color',
                value: '#112233',
                overlay: { color: 'light', strength: 60 },
                focal: 'left top',
              },
              textTone: 'light',
              rows: [
                {
                  id: 'r',
                  elements: [
                    { id: 'img', type: 'image', props: { src: '' } },
                    { id: 'card', type: 'card', props: { children: [] } },
                  ],
                },
              ],
            },
          ],
        },
      ],
    },
  };
}

test('an element photo lands only in an image that still exists', () => {
  const p = project();
  assert.equal(setElementPhoto(p, 'home', 'img', PHOTO), true);
  assert.equal(p.site.pages[0].sections[2].rows[0].elements[0].props.src, PHOTO);
  assert.equal(setElementPhoto(p, 'home', 'img', PHOTO), false, 'the same photo changes nothing');
  assert.equal(setElementPhoto(p, 'home', 'card', PHOTO), false, 'a card is no image');
  assert.equal(setElementPhoto(p, 'home', 'gone', PHOTO), false);
});

test('a background photo keeps colour, overlay and focal point, and a first photo sets the tone', () => {
  const p = project();
  const [plain, manual, light] = p.site.pages[0].sections;
  assert.equal(setBackgroundPhoto(p, 'home', { sectionId: 's-plain' }, PHOTO), true);
  assert.deepEqual(plain.background, { type: 'image', value: '#fdf6ec', image: PHOTO });
  assert.equal(plain.textTone, 'light', 'the default dark overlay at 45 wants white text');

  setBackgroundPhoto(p, 'home', { sectionId: 's-manual' }, PHOTO);
  assert.equal(manual.textTone, 'dark', 'a tone chosen by hand stays');

  setBackgroundPhoto(p, 'home', { sectionId: 's-light' }, PHOTO);
  assert.deepEqual(light.background.overlay, { color: 'light', strength: 60 });
  assert.equal(light.background.focal, 'left top');
  assert.equal('textTone' in light, false, 'a light overlay wants dark text, the default');

  light.textTone = 'light';
  setBackgroundPhoto(p, 'home', { sectionId: 's-light' }, 'data:image/png;base64,BBBB');
  assert.equal(light.textTone, 'light', 'a second photo leaves the tone alone');

  assert.equal(setBackgroundPhoto(p, 'home', { cardId: 'card' }, PHOTO), true);
  const card = light.rows[0].elements[1].props;
  assert.deepEqual(card.background, { type: 'image', image: PHOTO });
  assert.equal(card.textTone, 'light');
  assert.equal(setBackgroundPhoto(p, 'home', { cardId: 'img' }, PHOTO), false, 'an image is no card');
  assert.equal(setBackgroundPhoto(p, 'home', { sectionId: 'gone' }, PHOTO), false);
});
