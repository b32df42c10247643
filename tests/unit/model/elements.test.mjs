import test from 'node:test';
import assert from 'node:assert/strict';
import { newElement, readElement } from '../../../page/model/elements.js';
import { readButtons } from '../../../page/model/kinds/button.js';

test('element readers take valid values and fall back otherwise', () => {
  const text = (props, extra = {}) => readElement({ id: 'e', type: 'text', props, ...extra });
  for (const span of [2, 13, 6.5, '6', null, -1, 1e308]) {
    assert.equal(text({}, { colSpan: span }).colSpan, 12, String(span));
  }
  for (const span of [3, 6, 12]) assert.equal(text({}, { colSpan: span }).colSpan, span);
  assert.equal(readElement({ type: 'text', colSpan: 4 }, true).colSpan, 12, 'card children span 12');

  assert.equal(text({ variant: 'heading', align: 'justify' }).props.align, 'left');
  assert.equal(text({ variant: 'body', align: 'justify' }).props.align, 'justify');
  assert.equal(text({ variant: 'heading', textSize: 'xsmall' }).props.textSize, 'normal');
  assert.equal(text({ textSize: 'xsmall' }).props.textSize, 'xsmall');
  assert.equal(text({ font: 'oswald' }).props.font, '', 'a headings font is ignored on body text');
  assert.equal(text({ variant: 'heading', font: 'oswald' }).props.font, 'oswald');
  assert.equal(text({ color: 'rgba(255,0,0,0.5)' }).props.color, '#ff000080');
  assert.equal(text({ text: 42 }).props.text, '');

  const img = readElement({
    type: 'image',
    props: { src: 'data:image/bmp;base64,AAAA', corners: 'circle', shape: 'wide', fit: 'contain' },
  });
  assert.equal(img.props.src, '', 'a bmp picture shows the placeholder');
  assert.equal(img.props.shape, 'auto');
  assert.equal(img.props.fit, 'cover');
  for (const src of ['data:image/png;base64,AA', 'data:image/svg+xml;utf8,%3Csvg%3E', 'data:image/webp;base64,AA']) {
    assert.equal(readElement({ type: 'image', props: { src } }).props.src, src);
  }
  for (const src of ['javascript:alert(1)', 'https://example.com/a.png', 'data:text/html,<b>', 'data:image/png']) {
    assert.equal(readElement({ type: 'image', props: { src } }).props.src, '', src);
  }

  assert.equal(readElement({ type: 'spacer', props: { blockPlace: 'right' } }).blockPlace, 'left');
  assert.equal(readElement({ type: 'text', props: { blockPlace: 'right' } }).blockPlace, 'right');
  assert.equal(readElement({ type: 'text', props: { blockPlace: 'right' } }, true).blockPlace, 'left');
  assert.deepEqual(readElement({ type: 'video', props: { x: 1 } }).type, '');
  assert.deepEqual(readElement('garbage'), { id: '', type: '', colSpan: 12, blockPlace: 'left', props: {} });

  const card = readElement({ type: 'card', props: { children: [{ type: 'card' }, { type: 'text' }, 'x', null] } });
  assert.deepEqual(card.props.children, [{ type: 'text' }], 'a card inside a card is not drawn');
  assert.equal(card.props.background.type, 'none');
  assert.equal(card.props.place, 'left top');
});

test('buttons read one to three entries with their looks', () => {
  const props = {
    text: 'One',
    style: 'fancy',
    icon: false,
    look: { shape: 'pill', color: '#ABC', font: 'nope', size: 'large', outline: 'thick', extra: 1 },
    more: [{ text: 'Two', openInNewTab: 'yes' }, 'skip me', { text: 'Three', style: 'link' }, { text: 'Four' }],
  };
  const buttons = readButtons(props);
  assert.deepEqual(
    buttons.map((b) => b.text),
    ['One', 'Two', 'Three'],
  );
  assert.equal(buttons[0].style, 'primary');
  assert.equal(buttons[0].icon, false);
  assert.equal(buttons[1].icon, true);
  assert.equal(buttons[1].openInNewTab, false);
  assert.equal(buttons[2].style, 'link');
  assert.deepEqual(buttons[0].look, { shape: 'pill', color: '#aabbcc', outline: 'thick' });
  assert.deepEqual(readButtons(null).length, 1);
});

test('newElement makes palette elements with new ids', () => {
  const want = {
    text: { text: 'Write something here.', variant: 'body', align: 'left' },
    image: { src: '', alt: '', fit: 'cover' },
    button: { text: 'Click Here', link: '', style: 'primary', openInNewTab: false },
    spacer: { height: 'medium' },
    card: { children: [], padding: 'medium' },
    social: { align: 'center', size: 'medium' },
  };
  for (const [type, props] of Object.entries(want)) {
    const el = newElement(type, { sectionType: 'custom' });
    assert.equal(el.type, type);
    assert.equal(el.colSpan, 12);
    assert.match(el.id, /^el-/);
    assert.deepEqual(el.props, props);
  }
  assert.equal(newElement('text', { sectionType: 'hero' }).props.align, 'center');
  assert.equal(newElement('text').props.align, 'left');
  assert.notEqual(newElement('card').props.children, newElement('card').props.children);
  for (const bad of ['video', '__proto__', 'constructor', null]) assert.equal(newElement(bad), null);
});
