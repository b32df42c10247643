import test from 'node:test';
import assert from 'node:assert/strict';
import '../../support/dom.mjs';
import { setButtonWords, setTextWords } from '../../../page/model/words.js';

function project() {
  const buttons = { text: 'Call', more: ['junk', { text: 'Write' }, { text: 'Visit' }, { text: 'Beyond three' }] };
  return {
    site: {
      pages: [
        {
          id: 'home',
          sections: [
            {
              id: 's',
              rows: [
                {
                  id: 'r',
                  elements: [
                    { id: 't', type: 'text', props: { text: 'Old' } },
                    { id: 'b', type: 'button', props: buttons },
                    { id: 'bare', type: 'text' },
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

const elementOf = (p, id) => p.site.pages[0].sections[0].rows[0].elements.find((e) => e.id === id);

test("a text's words are stored cleaned, and only a real change counts", () => {
  const p = project();
  assert.equal(setTextWords(p, 'home', 't', '<p>One</p><p>Two<script>x()</script></p>'), true);
  assert.equal(elementOf(p, 't').props.text, 'One<br>Two');
  assert.equal(setTextWords(p, 'home', 't', '<div>One</div>Two'), false, 'the same stored words');
  assert.equal(setTextWords(p, 'home', 't', '<b></b>'), true);
  assert.equal('text' in elementOf(p, 't').props, false, 'no words are stored as no key');
  assert.equal(setTextWords(p, 'home', 't', ''), false);
  assert.equal(setTextWords(p, 'home', 'bare', 'new <em>words</em>'), true);
  assert.equal(elementOf(p, 'bare').props.text, 'new <em>words</em>');
  assert.equal(setTextWords(p, 'home', 'b', 'not a text'), false);
  assert.equal(setTextWords(p, 'home', 'gone', 'x'), false);
});

test("a button's words go to the picked button of its group, as plain words", () => {
  const p = project();
  assert.equal(setButtonWords(p, 'home', 'b', 0, 'Ring <us>'), true);
  assert.equal(elementOf(p, 'b').props.text, 'Ring <us>');
  // the group skips entries that are no buttons, as it is read
  assert.equal(setButtonWords(p, 'home', 'b', 1, 'Email'), true);
  assert.equal(elementOf(p, 'b').props.more[1].text, 'Email');
  assert.equal(setButtonWords(p, 'home', 'b', 2, 'Visit'), false, 'unchanged');
  assert.equal(setButtonWords(p, 'home', 'b', 3, 'x'), false, 'a group holds three buttons');
  assert.equal(elementOf(p, 'b').props.more[3].text, 'Beyond three');
  assert.equal(setButtonWords(p, 'home', 'b', -1, 'x'), false);
  assert.equal(setButtonWords(p, 'home', 't', 0, 'x'), false, 'not a button');
  assert.equal(setButtonWords(p, 'home', 'b', 0, ''), true);
  assert.equal('text' in elementOf(p, 'b').props, false);
});
