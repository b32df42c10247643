import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession } from './support.mjs';

test('the editor window appears with the page loaded', async () => {
  const session = await startSession();
  try {
    const host = session.launch();
    const id = await session.mainWindow(host);
    assert.match(await session.windowTitle(id), /Tavelune/);
    assert.equal(host.exitCode, null, 'the host is still running');
  } finally {
    await session.close();
  }
});
