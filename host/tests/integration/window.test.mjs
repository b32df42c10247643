import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, waitFor } from './support.mjs';

test('the editor window appears with the page loaded', async () => {
  const session = await startSession();
  try {
    const host = session.launch();
    const [id] = await waitFor('the main window', () => session.visibleWindows('Tavelune'), 60000);
    assert.match(await session.windowTitle(id), /Tavelune/);
    assert.equal(host.exitCode, null, 'the host is still running');
  } finally {
    await session.close();
  }
});
