import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserPlatform } from '../../../page/platform/browser.js';
import { desktopPlatform } from '../../../page/platform/desktop.js';

test('the browser asks before leaving only with unsaved work and no desktop host', () => {
  const cases = [
    [true, false, true],
    [false, false, false],
    [true, true, false],
  ];
  for (const [dirty, host, asks] of cases) {
    const handlers = [];
    const win = { addEventListener: (type, handler) => handlers.push([type, handler]) };
    const platform = host ? desktopPlatform({}, win) : browserPlatform(win);
    platform.askBeforeLeaving(() => dirty);
    const event = {
      defaultPrevented: false,
      returnValue: undefined,
      preventDefault() {
        this.defaultPrevented = true;
      },
    };
    for (const [type, handler] of handlers) if (type === 'beforeunload') handler(event);
    assert.equal(event.defaultPrevented, asks, `dirty ${dirty}, host ${host}`);
  }
});

test('the screen pipette is offered only where the host has it, and its refusal reaches the caller', async () => {
  const win = { addEventListener() {} };
  assert.equal(browserPlatform(win).canPickScreenColour(), false);
  assert.equal(await browserPlatform(win).pickScreenColour(), null);
  assert.equal(desktopPlatform({}, win).canPickScreenColour(), false);

  const answers = { picked: '#12ab34', cancelled: null };
  for (const [name, answer] of Object.entries(answers)) {
    const platform = desktopPlatform({ pickColour: async () => answer }, win);
    assert.equal(platform.canPickScreenColour(), true, name);
    assert.equal(await platform.pickScreenColour(), answer, name);
  }
  const refusing = desktopPlatform(
    {
      pickColour: async () => {
        throw new Error('The pipette is already open.');
      },
    },
    win,
  );
  await assert.rejects(refusing.pickScreenColour(), { message: 'The pipette is already open.' });
});

test('recent projects come only from a host that keeps them; an unreadable one rejects with the host text', async () => {
  const win = { addEventListener() {} };
  const browser = browserPlatform(win);
  assert.equal(browser.offersRecent(), false);
  assert.deepEqual(await browser.recentProjects(), []);
  assert.equal(await browser.openRecent('/a.tavelune'), null);
  const bare = desktopPlatform({}, win);
  assert.equal(bare.offersRecent(), false);
  assert.deepEqual(await bare.recentProjects(), []);

  const entry = { path: '/home/a/Shop.tavelune', name: 'Shop.tavelune', folder: '/home/a', saved: 1, gone: false };
  const answers = [
    ['a list', [entry], [entry]],
    ['no list', null, []],
    ['not a list', { projects: [entry] }, []],
  ];
  for (const [name, answer, expected] of answers) {
    const platform = desktopPlatform({ recentProjects: async () => answer }, win);
    assert.equal(platform.offersRecent(), true, name);
    assert.deepEqual(await platform.recentProjects(), expected, name);
  }
  const failing = desktopPlatform(
    {
      recentProjects: async () => {
        throw new Error('broken');
      },
      openRecent: async () => {
        throw new Error('No such file or directory (os error 2)');
      },
      forgetRecent: async () => {
        throw new Error('broken');
      },
    },
    win,
  );
  assert.deepEqual(await failing.recentProjects(), []);
  assert.deepEqual(await failing.forgetRecent(entry.path), []);
  await assert.rejects(failing.openRecent(entry.path), { message: 'No such file or directory (os error 2)' });
  const file = { name: 'Shop.tavelune', text: '{}', handle: {} };
  assert.equal(await desktopPlatform({ openRecent: async () => file }, win).openRecent(entry.path), file);
});
