// Closing the main window: the host asks the page and closes on its answer,
// waits for a page that acknowledged, and closes a dead page after 5 seconds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, waitFor, sleep, isRunning } from './support.mjs';

test('closing with nothing unsaved ends the program', async () => {
  const session = await startSession();
  try {
    const host = session.launch();
    const id = await session.mainWindow(host);
    await session.requestClose(id);
    const { code } = await Promise.race([host.exited, sleep(60000).then(() => ({ code: 'still running' }))]);
    assert.equal(code, 0);
  } finally {
    await session.close();
  }
});

test('a page that never acknowledges is closed after 5 seconds', async () => {
  const session = await startSession();
  try {
    const page = await session.drive();
    const id = await session.mainWindow();
    await page.execute('setTimeout(() => { for (;;) {} }, 50); return true;');
    await sleep(300);
    await session.requestClose(id);
    await sleep(2500);
    assert.ok(isRunning(page.hostPid), 'still open while the host waits for an acknowledgement');
    await waitFor('the host to end', () => !isRunning(page.hostPid), 60000);
  } finally {
    await session.close();
  }
});

test('a page that acknowledged is waited for; "no" keeps the window; the next question is round 2', async () => {
  const session = await startSession();
  try {
    const page = await session.drive();
    const id = await session.mainWindow();
    await page.execute(`
      window.__rounds = [];
      const original = window.__taveluneClose;
      window.__taveluneClose = (round) => { window.__rounds.push(round); return original(round); };
      const answers = [false, 'after seven seconds'];
      window.Tavelune = { closeRequested() {
        const answer = answers.shift();
        if (answer === false) return new Promise((resolve) => setTimeout(() => resolve(false), 1000));
        return new Promise((resolve) => setTimeout(() => resolve(undefined), 7000));
      } };
      return true;`);
    // Two quick clicks: one question.
    await session.requestClose(id);
    await session.requestClose(id);
    await waitFor('the first question', async () => (await page.execute('return window.__rounds.length')) > 0);
    await sleep(6000);
    assert.deepEqual(await page.execute('return window.__rounds'), [1]);
    assert.ok(isRunning(page.hostPid), 'the page said no: the window stays');
    assert.deepEqual(await session.visibleWindows(), [id]);

    await session.requestClose(id);
    await waitFor('the second question', async () => (await page.execute('return window.__rounds.length')) > 1);
    assert.deepEqual(await page.execute('return window.__rounds'), [1, 2]);
    await sleep(5500);
    assert.ok(isRunning(page.hostPid), 'the page acknowledged: the host waits past 5 seconds');
    // The answer (undefined counts as yes) arrives 7 seconds after the question.
    await waitFor('the host to end', () => !isRunning(page.hostPid), 60000);
  } finally {
    await session.close();
  }
});
