// The editor page's web process ending while the program runs (a crash
// inside WebKit): the host loads the editor again at once, the page offers
// the automatic backup and says why it started again; a page that ends again
// within a minute is not loaded in a loop but the window says so and offers
// to close; closing while the page is dead closes at once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, waitFor, isRunning, webProcessesOf, crashWebProcess } from './support.mjs';

const ENDED_AGAIN = '^The editor stopped again$';

// Runs `body` in the page once its start-up has finished, with the editor's
// state and change gate, and answers its value.
async function inEditor(page, body) {
  const result = await page.executeAsync(
    `
    const done = arguments[arguments.length - 1];
    const load = (name) => import(new URL(name, document.baseURI).href);
    (async () => {
      while (document.documentElement.dataset.startup !== 'done') await new Promise((r) => setTimeout(r, 50));
      const [{ editor }, actions] = await Promise.all([load('editor/state.js'), load('editor/actions.js')]);
      ${body}
    })().then((value) => done({ value }), (error) => done({ error: String(error) }));`,
  );
  if (result.error) throw new Error(result.error);
  return result.value;
}

// What the page shows in its own dialogs: the restore question and the message box.
const dialogs = (page) =>
  page.execute(`
  const shown = (id) => document.getElementById(id)?.open ?? false;
  return {
    address: location.search,
    restore: shown('restoreDialog')
      ? [...document.querySelectorAll('#restoreDialog h2, #restoreDialog p')].map((n) => n.textContent)
      : null,
    message: shown('msgDialog')
      ? [document.getElementById('msgTitle').textContent, document.getElementById('msgBody').textContent]
      : null,
  };`);

// Ends the page's web process and waits for the host to start another one
// (or, with `reload` false, checks that it does not).
async function crashPage(host) {
  const [web] = webProcessesOf(host.pid);
  assert.ok(web, 'the host has a web process');
  await crashWebProcess(web);
  return web;
}

async function pageAgain(session, host, old) {
  await waitFor('a new web process for the editor', () => webProcessesOf(host.pid).some((pid) => pid !== old), 60000);
}

test('a crashed editor comes back with the restore question and the change; ending again within a minute offers to close', async () => {
  const session = await startSession();
  try {
    const { host, connect } = await session.attach();
    let page = await connect();
    // A change, and the automatic backup that holds it.
    await inEditor(
      page,
      `(await load('start/start-page.js')).hideStartScreen();
      actions.defineActions([{ name: 'testRename', step: 'step', perform: (project) => {
        project.site.settings.siteName = 'Harbour Bakery';
        return true;
      } }]);
      actions.runAction('testRename');
      const backup = await load('model/backup.js');
      while (!(localStorage.getItem(backup.BACKUP_KEY) || '').includes('Harbour Bakery'))
        await new Promise((r) => setTimeout(r, 50));`,
    );

    const first = await crashPage(host);
    await pageAgain(session, host, first);
    page = await connect();
    const back = await waitFor('the restore question', async () => {
      const shown = await dialogs(page);
      return shown.restore && shown;
    });
    assert.equal(back.address, '?restarted');
    assert.deepEqual(back.restore, [
      'The editor had to restart',
      'Something went wrong inside the editor, so it started again. Your latest work was kept in the automatic backup. Restore it?',
    ]);
    assert.equal(back.message, null);
    await page.execute("document.getElementById('restoreYes').click(); return true;");
    const restored = await inEditor(
      page,
      `return { name: editor.project.site.settings.siteName, status: document.getElementById('status').textContent };`,
    );
    assert.equal(restored.name, 'Harbour Bakery');
    assert.notEqual(restored.status, 'No unsaved changes');

    // Within the minute: no reload, but the notice.
    const second = await crashPage(host);
    const [notice] = await waitFor('the notice that the editor stopped again', () =>
      session.visibleWindows(ENDED_AGAIN),
    );
    assert.ok(isRunning(host.pid), 'the program still runs');
    assert.deepEqual(
      webProcessesOf(host.pid).filter((pid) => pid !== second),
      [],
      'no new web process: the page is not loaded again',
    );
    // "Close Tavelune" is the notice's default answer.
    await session.run('xdotool', ['windowfocus', '--sync', notice]);
    await session.run('xdotool', ['key', '--clearmodifiers', 'Return']);
    const { code } = await host.exited;
    assert.equal(code, 0);
  } finally {
    await session.close();
  }
});

test('without a backup the restart is told; "Try Again" loads the editor again; closing the window while the page is dead closes it', async () => {
  const session = await startSession();
  try {
    const { host, window, connect } = await session.attach();
    await connect();
    const first = await crashPage(host);
    await pageAgain(session, host, first);
    let page = await connect();
    const told = await waitFor('the restart message', async () => {
      const shown = await dialogs(page);
      return shown.message && shown;
    });
    assert.deepEqual(told, {
      address: '?restarted',
      restore: null,
      message: [
        'The editor had to restart',
        'Something went wrong inside the editor, so it started again. There was no unsaved work to restore.',
      ],
    });

    const second = await crashPage(host);
    const [notice] = await waitFor('the notice', () => session.visibleWindows(ENDED_AGAIN));
    await session.run('xdotool', ['windowfocus', '--sync', notice]);
    await session.run('xdotool', ['key', '--clearmodifiers', 'alt+t']);
    await pageAgain(session, host, second);
    page = await connect();
    await waitFor('the restarted editor', async () => (await dialogs(page)).message);

    // Ends again at once after the try: the notice again, and the window's
    // own close button closes the program without asking the dead page.
    await crashPage(host);
    await waitFor('the notice again', () => session.visibleWindows(ENDED_AGAIN));
    await session.requestClose(window);
    const { code } = await host.exited;
    assert.equal(code, 0);
  } finally {
    await session.close();
  }
});
