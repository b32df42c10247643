// The pipette where no program may read the screen: the host asks the desktop
// portal (the real xdg-desktop-portal, with a stand-in screenshot backend) to
// let the person pick a colour, and offers no pipette when there is no portal.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { startSession, waitFor } from './support.mjs';

const backendBin = process.env.TAVELUNE_PORTAL_BACKEND;
const noScreenRead = { TAVELUNE_TEST_NO_SCREEN_READ: '1' };

const pick = (page) =>
  page.executeAsync(`const done = arguments[arguments.length - 1];
    window.TaveluneHost.pickColour().then((colour) => done({ colour }), (error) => done({ refused: error.message }));`);

// Starts the portal with the stand-in backend; `answer(text)` sets what the person does next.
async function startPortal(session) {
  const answerFile = join(session.home, 'portal-answer');
  const portals = join(session.home, 'portals');
  mkdirSync(portals);
  writeFileSync(
    join(portals, 'stand-in.portal'),
    '[portal]\nDBusName=org.tavelune.TestPortal\n' +
      'Interfaces=org.freedesktop.impl.portal.Screenshot;org.freedesktop.impl.portal.Access;\nUseIn=tavelune-test\n',
  );
  writeFileSync(answerFile, 'cancel');
  const backend = session.launch(['org.tavelune.TestPortal', answerFile], { bin: backendBin });
  await waitFor('the portal backend', () => backend.output.includes('ready'));
  // Started by hand, with the stand-in's settings; asking for the portal before
  // it owns its name would have the bus start the system's own instead.
  session.launch(['--replace'], {
    bin: '/usr/libexec/xdg-desktop-portal',
    extraEnv: { XDG_CURRENT_DESKTOP: 'tavelune-test', XDG_DESKTOP_PORTAL_DIR: portals },
  });
  const owned = ['call', '--session', '--dest', 'org.freedesktop.DBus', '--object-path', '/org/freedesktop/DBus'];
  await waitFor('the portal', async () =>
    (
      await session.run('gdbus', [
        ...owned,
        '--method',
        'org.freedesktop.DBus.NameHasOwner',
        'org.freedesktop.portal.Desktop',
      ])
    ).includes('true'),
  );
  return {
    answer: (text) => writeFileSync(answerFile, text),
    said: (line) => backend.output.split('\n').filter((l) => l === line).length,
  };
}

test('the portal picks the colour, or cancels, or fails with a clear refusal', async () => {
  const session = await startSession();
  try {
    const portal = await startPortal(session);
    const page = await session.drive([], { extraEnv: noScreenRead });
    assert.equal(await page.execute('return window.__TAVELUNE_PIPETTE__'), true);

    const answers = [
      ['colour 0.0705882 0.670588 0.203922', { colour: '#12ab34' }],
      ['colour 1 0.5 0', { colour: '#ff8000' }],
      ['cancel', { colour: null }],
      ['fail', { refused: 'The screen could not be read.' }],
    ];
    for (const [answer, expected] of answers) {
      portal.answer(answer);
      assert.deepEqual(await pick(page), expected, answer);
    }
    assert.equal(portal.said('pick'), answers.length);
    // A failed pick leaves nothing open.
    portal.answer('cancel');
    assert.deepEqual(await pick(page), { colour: null });
  } finally {
    await session.close();
  }
});

test('while the portal waits a second pick is refused, and Escape in the editor withdraws the request', async () => {
  const session = await startSession();
  try {
    const portal = await startPortal(session);
    const page = await session.drive([], { extraEnv: noScreenRead });
    portal.answer('wait');
    await page.execute(`window.__pick = null;
      window.TaveluneHost.pickColour().then((colour) => { window.__pick = { colour }; });
      return true;`);
    await waitFor('the portal to be asked', () => portal.said('pick') === 1);
    assert.deepEqual(await pick(page), { refused: 'The pipette is already open.' });
    await page.execute("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' })); return true;");
    assert.deepEqual(await waitFor('the pick to end', () => page.execute('return window.__pick')), { colour: null });
    await waitFor('the portal request to be closed', () => portal.said('closed') === 1);
    portal.answer('colour 0 0 1');
    assert.deepEqual(await pick(page), { colour: '#0000ff' }, 'the next pick works');
  } finally {
    await session.close();
  }
});

test('with neither a readable screen nor a portal there is no pipette', async () => {
  const session = await startSession();
  try {
    const page = await session.drive([], { extraEnv: noScreenRead });
    assert.equal(await page.execute('return window.__TAVELUNE_PIPETTE__'), false);
    assert.equal(await page.execute("return 'pickColour' in window.TaveluneHost"), false);
    const refusal = await page.executeAsync(`const done = arguments[arguments.length - 1];
      fetch('tavelune://app/__invoke/pick_screen_colour', { method: 'POST',
        headers: { 'content-type': 'application/json', 'x-tavelune-bridge': '${session.bridgeToken}' }, body: '{}' })
        .then((response) => response.text()).then(done);`);
    assert.equal(refusal, 'The screen could not be read.');
  } finally {
    await session.close();
  }
});
