// Outside links go to the person's own programs; the editor page stays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, waitFor, sleep } from './support.mjs';

test('links, navigation and new windows to outside addresses', async () => {
  const session = await startSession();
  try {
    const page = await session.drive([], { extraEnv: { TAVELUNE_TEST_START_PAGE: 'tavelune://app/waiting.html' } });
    await page.execute('window.TaveluneHost.ready(); return true;');
    await session.mainWindow(null, 'Not found');
    const openedIncludes = (address) =>
      waitFor(`"${address}" to be opened`, () => session.opened().includes(address), 10000);

    // A primary click on an outside link.
    await page.execute(`const a = document.createElement('a'); a.href = 'https://example.com/menu';
      a.textContent = 'menu'; document.body.append(a); a.click(); return true;`);
    await openedIncludes('https://example.com/menu');

    // A link the editor already handled is left alone.
    await page.execute(`const a = document.createElement('a'); a.href = 'https://example.com/handled';
      a.addEventListener('click', (e) => e.preventDefault()); document.body.append(a); a.click(); return true;`);

    // A mail link inside a frame: the mail program is asked, the frame stays.
    await page.executeAsync(`const done = arguments[0];
      const frame = document.createElement('iframe');
      frame.srcdoc = '<a id="m" href="mailto:hello@example.com">mail</a>';
      frame.addEventListener('load', () => done(true));
      document.body.append(frame);`);
    await page.execute(`document.querySelector('iframe').contentDocument.getElementById('m').click(); return true;`);
    await openedIncludes('mailto:hello@example.com');

    // Navigation the bridge did not catch, and new windows.
    await page.execute(`location.href = 'https://example.org/direct'; return true;`);
    await openedIncludes('https://example.org/direct');
    // A middle click on a phone link asks for a new window: the phone program gets it.
    await page.execute(`const a = document.createElement('a'); a.href = 'tel:+3612345678'; a.target = '_blank';
      a.textContent = 'call'; a.style.cssText = 'position:fixed;left:0;top:0;width:200px;height:100px;display:block';
      document.body.append(a); return true;`);
    await session.run('xdotool', ['mousemove', '--sync', '50', '50', 'click', '2']);
    await openedIncludes('tel:+3612345678');
    await page.execute(`location.href = 'file:///etc/hostname'; return true;`);
    await sleep(1000);
    assert.equal(await page.execute('return location.href'), 'tavelune://app/waiting.html');
    assert.equal((await session.visibleWindows()).length + (await session.visibleWindows('Not found')).length, 1);

    // open_link itself: only web, mail and phone addresses, parser errors named.
    const call = (url) =>
      page.executeAsync(`const done = arguments[0];
      fetch('tavelune://app/__invoke/open_link', { method: 'POST',
        headers: { 'content-type': 'application/json', 'x-tavelune-bridge': '${session.bridgeToken}' },
        body: JSON.stringify({ url: ${JSON.stringify(url)} }) })
        .then((r) => r.text().then((t) => done([r.status, t])));`);
    assert.deepEqual(await call('javascript:alert(1)'), [400, 'Tavelune opens only web, email and phone links.']);
    assert.deepEqual(await call('/relative/page.html'), [400, 'relative URL without a base']);
    assert.deepEqual(await call('https://exa mple.com/'), [400, 'invalid domain character']);
    assert.deepEqual(await call('HTTPS://Example.COM'), [200, 'null']);
    await openedIncludes('https://example.com/');

    await sleep(500);
    const opened = session.opened();
    assert.ok(!opened.includes('https://example.com/handled'));
    assert.ok(!opened.some((a) => a.startsWith('javascript:') || a.startsWith('file:')));
  } finally {
    await session.close();
  }
});
