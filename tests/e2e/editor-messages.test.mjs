// The message dialog and the flash note.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, inEditor } from '../support/editor-page.mjs';

test('the message dialog shows its two texts as plain text, modally, until OK', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    await inEditor(page, ({ messages }) => messages.showMessage("Couldn't save", '<b>Not markup</b> & more'));
    const shown = await page.evaluate(() => ({
      open: document.getElementById('msgDialog').open,
      modal: document.getElementById('msgDialog').matches(':modal'),
      title: document.getElementById('msgTitle').textContent,
      body: document.getElementById('msgBody').innerHTML,
      focus: document.activeElement.id,
    }));
    assert.deepEqual(shown, {
      open: true,
      modal: true,
      title: "Couldn't save",
      body: '&lt;b&gt;Not markup&lt;/b&gt; &amp; more',
      focus: 'msgOk',
    });
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.getElementById('msgDialog').open), false);
  } finally {
    await b.close();
  }
});

test('a flash note stays 4 seconds after the latest one', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    const note = () =>
      page.evaluate(() => {
        const n = document.getElementById('flashNote');
        return { hidden: n.hidden, text: n.textContent, live: n.getAttribute('aria-live') };
      });
    await inEditor(page, ({ messages }) => messages.flashNote('First'));
    await page.waitForTimeout(2500);
    await inEditor(page, ({ messages }) => messages.flashNote('Second'));
    await page.waitForTimeout(2500);
    assert.deepEqual(await note(), { hidden: false, text: 'Second', live: 'polite' });
    await page.waitForTimeout(1800);
    assert.equal((await note()).hidden, true);
  } finally {
    await b.close();
  }
});
