import { test } from 'node:test';
import assert from 'node:assert/strict';
import { addButton, clampButton, removeButton, writeButtonKey } from '../../../page/model/button-edits.js';

const three = () => ({
  text: 'Call',
  link: 'tel:+3612345678',
  linkKind: 'phone',
  icon: false,
  look: { shape: 'pill' },
  align: 'center',
  more: [
    { text: 'Write', link: 'mailto:a@example.com', style: 'secondary', look: { color: '#1f4e79' } },
    { text: 'Visit', link: 'https://example.com/', style: 'link', openInNewTab: true },
  ],
});

test('removing the first of three moves the second into the element and keeps the group settings', () => {
  const props = three();
  assert.equal(removeButton(props, 0), true);
  assert.deepEqual(props, {
    text: 'Write',
    link: 'mailto:a@example.com',
    style: 'secondary',
    look: { color: '#1f4e79' },
    align: 'center',
    more: [{ text: 'Visit', link: 'https://example.com/', style: 'link', openInNewTab: true }],
  });
  assert.equal(removeButton(props, 1), true);
  assert.equal('more' in props, false, 'an empty list is no key');
  assert.equal(removeButton(props, 0), false, 'a lone button stays');
});

test('a new button: outline after solid, solid after anything else, three at most', () => {
  const props = { text: 'Go', link: '', style: 'primary', openInNewTab: false };
  assert.equal(addButton(props), 1);
  assert.deepEqual(props.more, [{ text: 'Click Here', link: '', style: 'secondary', openInNewTab: false }]);
  assert.equal(addButton(props), 2);
  assert.equal(props.more[1].style, 'primary');
  assert.equal(addButton(props), -1);
  assert.equal(props.more.length, 2);
  const links = { text: 'Go', style: 'link' };
  addButton(links);
  assert.equal(links.more[0].style, 'primary');
});

test('the picked button is clamped to the group and one key of it is written in its shortest form', () => {
  const props = three();
  assert.equal(clampButton(props, 7), 2);
  assert.equal(clampButton(props, undefined), 0);
  assert.equal(writeButtonKey(props, 2, 'style', 'primary', 'primary'), true);
  assert.equal('style' in props.more[1], false);
  assert.equal(writeButtonKey(props, 2, 'style', 'primary', 'primary'), false);
  assert.equal(writeButtonKey(props, 5, 'style', 'link', 'primary'), false, 'no such button');
});
