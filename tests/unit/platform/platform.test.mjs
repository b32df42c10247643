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
