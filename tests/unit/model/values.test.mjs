import test from 'node:test';
import assert from 'node:assert/strict';
import { makeId, pickAllowed, plainToRichText, storeOrRemove } from '../../../page/model/values.js';

test('pickAllowed keeps allowed values and falls back otherwise', () => {
  assert.equal(pickAllowed('b', ['a', 'b'], 'a'), 'b');
  for (const bad of ['c', 'B', null, undefined, 1, ['b'], { b: 1 }])
    assert.equal(pickAllowed(bad, ['a', 'b'], 'a'), 'a');
});

test('makeId gives prefix, time in base 36 and five random base-36 characters', () => {
  const before = Date.now();
  const id = makeId('el');
  const m = /^el-([0-9a-z]+)-([0-9a-z]{5})$/.exec(id);
  assert.ok(m, id);
  const time = parseInt(m[1], 36);
  assert.ok(time >= before && time <= Date.now());
  const many = new Set(Array.from({ length: 200 }, () => makeId('sec')));
  assert.ok(many.size > 190, 'ids are random enough not to repeat in a burst');
});

test('plainToRichText escapes and turns line breaks into <br>', () => {
  assert.equal(plainToRichText(`a & b < c > d " e ' f`), 'a &amp; b &lt; c &gt; d &quot; e &#39; f');
  assert.equal(plainToRichText('one\r\ntwo\nthree'), 'one<br>two<br>three');
  assert.equal(plainToRichText(null), '');
});

test('storeOrRemove stores only values that differ from the default', () => {
  const props = { textSize: 'large' };
  storeOrRemove(props, 'textSize', 'normal', 'normal');
  assert.equal('textSize' in props, false);
  storeOrRemove(props, 'buttonShape', 'pill', 'rounded');
  assert.equal(props.buttonShape, 'pill');
});
