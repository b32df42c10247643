import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pictureTargetPage, setBackgroundPhoto, setElementPhoto } from '../../../page/model/picture-edits.js';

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
  assert.equal(setElementPhoto(p, 'img', PHOTO), true);
  assert.equal(p.site.pages[0].sections[2].rows[0].elements[0].props.src, PHOTO);
  assert.equal(setElementPhoto(p, 'img', PHOTO), false, 'the same photo changes nothing');
  assert.equal(setElementPhoto(p, 'card', PHOTO), false, 'a card is no image');
  assert.equal(setElementPhoto(p, 'gone', PHOTO), false);
});

test('a background photo keeps colour, overlay and focal point, and a first photo sets the tone', () => {
  const p = project();
  const [plain, manual, light] = p.site.pages[0].sections;
  assert.equal(setBackgroundPhoto(p, { sectionId: 's-plain' }, PHOTO), true);
  assert.deepEqual(plain.background, { type: 'image', value: '#fdf6ec', image: PHOTO });
  assert.equal(plain.textTone, 'light', 'the default dark overlay at 45 wants white text');

  setBackgroundPhoto(p, { sectionId: 's-manual' }, PHOTO);
  assert.equal(manual.textTone, 'dark', 'a tone chosen by hand stays');

  setBackgroundPhoto(p, { sectionId: 's-light' }, PHOTO);
  assert.deepEqual(light.background.overlay, { color: 'light', strength: 60 });
  assert.equal(light.background.focal, 'left top');
  assert.equal('textTone' in light, false, 'a light overlay wants dark text, the default');

  light.textTone = 'light';
  setBackgroundPhoto(p, { sectionId: 's-light' }, 'data:image/png;base64,BBBB');
  assert.equal(light.textTone, 'light', 'a second photo leaves the tone alone');

  assert.equal(setBackgroundPhoto(p, { cardId: 'card' }, PHOTO), true);
  const card = light.rows[0].elements[1].props;
  assert.deepEqual(card.background, { type: 'image', image: PHOTO });
  assert.equal(card.textTone, 'light');
  assert.equal(setBackgroundPhoto(p, { cardId: 'img' }, PHOTO), false, 'an image is no card');
  assert.equal(setBackgroundPhoto(p, { sectionId: 'gone' }, PHOTO), false);
});

// The person may be on another page when a picture is ready: its target is
// found on any page, in the shared footer or in a card there.
test('a picture finds its target wherever it is', () => {
  const p = project();
  const image = (id) => ({ id, type: 'image', props: { src: '' } });
  p.site.pages.push({
    id: 'about',
    sections: [
      {
        id: 's-about',
        rows: [
          {
            id: 'r2',
            elements: [image('img-2'), { id: 'card-2', type: 'card', props: { children: [image('img-in-card')] } }],
          },
        ],
      },
    ],
  });
  p.site.footer = { id: 'foot', rows: [{ id: 'r3', elements: [image('img-foot')] }] };
  const cases = [
    { target: { elementId: 'img-2' }, page: 'about', set: () => setElementPhoto(p, 'img-2', PHOTO) },
    { target: { elementId: 'img-in-card' }, page: 'about', set: () => setElementPhoto(p, 'img-in-card', PHOTO) },
    { target: { elementId: 'img-foot' }, page: null, set: () => setElementPhoto(p, 'img-foot', PHOTO) },
    {
      target: { sectionId: 's-about' },
      page: 'about',
      set: () => setBackgroundPhoto(p, { sectionId: 's-about' }, PHOTO),
    },
    { target: { sectionId: 'foot' }, page: null, set: () => setBackgroundPhoto(p, { sectionId: 'foot' }, PHOTO) },
    { target: { cardId: 'card-2' }, page: 'about', set: () => setBackgroundPhoto(p, { cardId: 'card-2' }, PHOTO) },
    { target: { elementId: 'gone' }, page: null, set: () => setElementPhoto(p, 'gone', PHOTO), changes: false },
  ];
  for (const { target, page, set, changes = true } of cases) {
    assert.equal(pictureTargetPage(p, target), page, JSON.stringify(target));
    assert.equal(set(), changes, JSON.stringify(target));
  }
  const about = p.site.pages[1].sections[0];
  assert.equal(about.rows[0].elements[0].props.src, PHOTO);
  assert.equal(about.rows[0].elements[1].props.children[0].props.src, PHOTO);
  assert.equal(about.rows[0].elements[1].props.background.image, PHOTO);
  assert.equal(about.background.image, PHOTO);
  assert.equal(p.site.footer.rows[0].elements[0].props.src, PHOTO);
  assert.equal(p.site.footer.background.image, PHOTO);
});
