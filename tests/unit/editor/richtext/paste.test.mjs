import test from 'node:test';
import assert from 'node:assert/strict';
import { cutPaste, LONGEST_PASTE } from '../../../../page/editor/richtext/paste.js';

test('a long paste is cut at the end of a word, never inside a character', () => {
  const cases = [
    { name: 'short words stay whole', words: 'one two three', limit: 100, cut: 'one two three' },
    { name: 'exactly the limit stays whole', words: 'abcd', limit: 4, cut: 'abcd' },
    { name: 'cut before the word the limit falls in', words: 'one two three', limit: 10, cut: 'one two' },
    { name: 'a line break counts as a word end', words: 'one\ntwo three', limit: 9, cut: 'one\ntwo' },
    { name: 'one long word is cut at the limit', words: 'x'.repeat(5000), limit: 3000, cut: 'x'.repeat(3000) },
    {
      name: 'a surrogate pair is not split',
      words: `${'x'.repeat(2999)}\u{1F600}y`,
      limit: 3000,
      cut: 'x'.repeat(2999),
    },
  ];
  for (const { name, words, limit, cut } of cases) assert.equal(cutPaste(words, limit), cut, name);
  const line = 'A line of plain words pasted from a spreadsheet\t42\n';
  const big = line.repeat(Math.ceil(1_000_000 / line.length));
  const kept = cutPaste(big);
  assert.ok(kept.length <= LONGEST_PASTE && kept.length > LONGEST_PASTE - 1000);
  assert.ok(big.startsWith(kept));
});
