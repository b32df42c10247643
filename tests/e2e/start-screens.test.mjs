// The start screen, the About box and the restore question in Chromium, on a
// fixture page that builds them alone. A test that needs the desktop host puts
// a stand-in for the bridge's window.TaveluneHost in place before the page
// loads (the real bridge only exists inside the desktop program).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openBrowser, addTopInitScript } from '../support/browser.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';

const FIXTURE = '/tests/fixtures/start/screens.html';

async function openFixture({ host = null, storage = {} } = {}) {
  const b = await openBrowser({ width: 1280, height: 900 });
  await addTopInitScript(
    b.page,
    ({ host, storage }) => {
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        for (const [k, v] of Object.entries(storage)) localStorage.setItem(k, v);
      }
      if (host) {
        window.hostCalls = [];
        const answer = (name, value) => () => {
          window.hostCalls.push(name);
          return Promise.resolve(value);
        };
        // The recent projects as the host lists them; forgetting one takes it
        // off the list the next answer gives.
        let recent = host.recent ?? null;
        window.TaveluneHost = Object.freeze({
          appInfo: answer('appInfo', host.info),
          openGuide: answer('openGuide', null),
          ...(host.lastFile ? { lastFile: answer('lastFile', null) } : {}),
          ...(recent
            ? {
                recentProjects: () => Promise.resolve(recent),
                forgetRecent: (path) => {
                  window.hostCalls.push(`forgetRecent:${path}`);
                  recent = recent.filter((entry) => entry.path !== path);
                  return Promise.resolve(recent);
                },
              }
            : {}),
        });
      }
    },
    { host, storage },
  );
  await b.page.goto(`${b.address}${FIXTURE}`);
  await b.page.waitForFunction(() => document.documentElement.dataset.ready === 'yes');
  return b;
}

const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;

test("the start screen: tiles in order, each drawing in its template's colours, font and button shape", async () => {
  const b = await openFixture();
  try {
    const { page } = b;
    await page.evaluate(() => window.startFixture.screen.show());
    await page.locator('#galleryOverlay').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#startHeading').textContent(), 'Tavelune');
    assert.equal(
      await page.locator('.start-lead').textContent(),
      'Pick a starting point. Everything on it can be changed.',
    );
    assert.equal(
      await page.locator('.start-note').textContent(),
      'Choosing one replaces the page you have open now. If it has unsaved changes, Tavelune asks first.',
    );
    const tiles = await page.locator('.start-tile').evaluateAll((nodes) =>
      nodes.map((n) => ({
        key: n.dataset.template,
        name: n.querySelector('.tile-name').textContent,
        desc: n.querySelector('.tile-desc').textContent,
        width: n.getBoundingClientRect().width,
      })),
    );
    assert.deepEqual(
      tiles.map((t) => [t.key, t.name, t.desc]),
      [
        ['blank', 'Blank Canvas', 'One empty section, ready for anything.'],
        ['cafe', 'Café / Restaurant', 'Warm and cozy, menu up front.'],
        ['shop', 'Shop / Retail', 'Clean and bright, products first.'],
        ['salon', 'Salon / Personal Care', 'Fresh and polished, easy booking.'],
        ['trade', 'Trade / Local Service', 'Bold and trustworthy, call today.'],
        ['simple', 'Simple Business', 'Clear and professional, fits anyone.'],
      ],
    );
    for (const t of tiles) assert.ok(t.width >= 230, `${t.key} tile is ${t.width}px wide`);
    assert.deepEqual(await page.locator('[data-template="blank"] .tile-pic span').allTextContents(), [
      '+',
      'Start from Scratch',
    ]);

    const drawings = await page.locator('.start-tile:not([data-template="blank"])').evaluateAll((nodes) =>
      nodes.map((n) => {
        const style = (sel) => getComputedStyle(n.querySelector(sel));
        const bars = [...n.querySelectorAll('.tile-bar')];
        return {
          background: style('.tile-pic').backgroundColor,
          name: n.querySelector('.tile-biz').textContent,
          ink: style('.tile-biz').color,
          font: style('.tile-biz').fontFamily,
          bars: bars.map((bar) => [
            getComputedStyle(bar).backgroundColor,
            Math.round((bar.getBoundingClientRect().width / bar.parentElement.clientWidth) * 100),
          ]),
          button: style('.tile-btn').backgroundColor,
          radius: style('.tile-btn').borderTopLeftRadius,
        };
      }),
    );
    const white40 = 'rgba(255, 255, 255, 0.4)';
    const expected = [
      ['#3b2418', "Your Café's Name", 'QM Fraunces', '#b83d0b', '4px'],
      ['#1d4ed8', "Your Shop's Name", 'QM Figtree', '#a84d08', '999px'],
      ['#0f5257', "Your Salon's Name", 'QM Cormorant', '#be185d', '999px'],
      ['#1f2937', 'Your Company Name', 'QM Archivo', '#b91c1c', '0px'],
      ['#065f46', 'Your Business Name', 'QM Newsreader', '#1d4ed8', '4px'],
    ];
    drawings.forEach((d, i) => {
      const [hero, name, family, accent, radius] = expected[i];
      assert.equal(d.background, rgb(hero), name);
      assert.equal(d.name, name);
      assert.equal(d.ink, 'rgb(255, 255, 255)', name);
      assert.ok(d.font.startsWith(`"${family}"`), `${name}: ${d.font}`);
      // Bars are sized within the padded picture area, so allow for the padding.
      assert.deepEqual(
        d.bars.map(([colour]) => colour),
        [white40, white40],
        name,
      );
      assert.ok(Math.abs(d.bars[0][1] - 70) <= 12 && Math.abs(d.bars[1][1] - 40) <= 8, `${name}: ${d.bars}`);
      assert.equal(d.button, rgb(accent), name);
      assert.equal(d.radius, radius, name);
    });
    // A plain browser cannot open a file again by its path: no list of recent projects.
    assert.equal(await page.locator('.start-recent').isHidden(), true);
    await page.screenshot({ path: path.join(b.outDir, 'start-screen.png') });

    await page.locator('[data-template="salon"]').click();
    await page.locator('[data-template="blank"]').click();
    assert.deepEqual(await page.evaluate(() => window.startFixture.chosen), ['salon', 'blank']);
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});

test('the start screen closes with ✕ and with a click on the backdrop, not with a click on its panel', async () => {
  const b = await openFixture();
  try {
    const { page } = b;
    const overlay = page.locator('#galleryOverlay');
    const open = () => page.evaluate(() => window.startFixture.screen.show());
    await open();
    assert.equal(await page.locator('.start-close').getAttribute('title'), 'Keep the current page');
    await page.locator('.start-close').click();
    assert.equal(await overlay.isVisible(), false);
    await open();
    await page.locator('.start-lead').click();
    assert.equal(await overlay.isVisible(), true);
    await page.mouse.click(8, 8);
    assert.equal(await overlay.isVisible(), false);
    await open();
    await page.keyboard.press('Escape');
    assert.equal(await overlay.isVisible(), false);
    assert.deepEqual(await page.evaluate(() => window.startFixture.chosen), []);
  } finally {
    await b.close();
  }
});

test('the start-up lists store the choice at once, and offer the last file only with a host', async () => {
  const cases = [
    [null, {}, ['gallery', 'blank'], 'gallery'],
    [{ lastFile: true }, { 'tavelune-startup': 'last' }, ['gallery', 'last', 'blank'], 'last'],
    [null, { 'tavelune-startup': 'last' }, ['gallery', 'blank'], 'gallery'],
  ];
  for (const [host, storage, values, current] of cases) {
    const b = await openFixture({ host: host && { ...host, info: { version: '1.0.9', system: 'Linux' } }, storage });
    try {
      const { page } = b;
      await page.evaluate(() => window.startFixture.screen.show());
      const pick = page.locator('#startupPick');
      assert.deepEqual(await pick.locator('option').evaluateAll((o) => o.map((x) => x.value)), values);
      assert.equal(await pick.inputValue(), current, JSON.stringify(storage));
      await pick.selectOption('blank');
      assert.equal(await page.evaluate(() => localStorage.getItem('tavelune-startup')), 'blank');
      await pick.selectOption('gallery');
      assert.equal(await page.evaluate(() => localStorage.getItem('tavelune-startup')), null);
      assert.equal(await page.locator('label[for="startupPick"]').textContent(), 'When Tavelune starts');
    } finally {
      await b.close();
    }
  }
});

test('the About box: version from the host, the guide through the host, the start-up list, Close focused', async () => {
  const b = await openFixture({ host: { info: { version: '1.0.9', system: 'Linux' }, lastFile: true } });
  try {
    const { page } = b;
    await page.evaluate(() => {
      window.startFixture.about.show();
      window.startFixture.about.show();
    });
    const dialog = page.locator('#aboutDialog');
    await dialog.waitFor({ state: 'visible' });
    assert.equal(await page.locator('#aboutTitle').textContent(), 'Tavelune 2027');
    await page.locator('#aboutVersion').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#aboutVersion').textContent(), 'Version 1.0.9 for Linux.');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'aboutClose');
    assert.deepEqual(await page.locator('#aboutStartPick option').allTextContents(), [
      'Show the start screen',
      'Open the last file I worked on',
      'Start with an empty page',
    ]);
    await page.locator('#aboutStartPick').selectOption('last');
    assert.equal(await page.evaluate(() => localStorage.getItem('tavelune-startup')), 'last');
    const text = await dialog.textContent();
    for (const words of [
      'The Start Here guide explains every part of Tavelune, step by step.',
      'The same choice sits at the foot of the start screen.',
      'The fonts are used under the SIL Open Font License 1.1.',
    ]) {
      assert.ok(text.includes(words), words);
    }
    await page.locator('#aboutGuide').click();
    assert.deepEqual(await page.evaluate(() => window.hostCalls.filter((c) => c === 'openGuide')), ['openGuide']);
    assert.equal(b.context.pages().length, 1, 'no browser tab is opened inside the desktop program');
    await page.locator('#aboutClose').click();
    assert.equal(await dialog.isVisible(), false);
    assert.equal(await page.locator('dialog[open]').count(), 0);
  } finally {
    await b.close();
  }
});

test('the About box in a plain browser: no version line, and the guide opens in a new tab', async () => {
  const b = await openFixture();
  try {
    const { page } = b;
    await page.evaluate(() => window.startFixture.about.show());
    assert.equal(await page.locator('#aboutVersion').isVisible(), false);
    const [guide] = await Promise.all([b.context.waitForEvent('page'), page.locator('#aboutGuide').click()]);
    await guide.waitForLoadState();
    assert.ok(guide.url().endsWith('/guide/Start-Here.html'), guide.url());
    assert.equal(await guide.title(), 'Start Here: your guide to Tavelune');
  } finally {
    await b.close();
  }
});

test('the restore question answers only to its buttons', async () => {
  const b = await openFixture();
  try {
    const { page } = b;
    for (const [button, answer] of [
      ['#restoreYes', 'restore'],
      ['#restoreDiscard', 'fresh'],
    ]) {
      await page.evaluate(() => {
        window.restoreAnswer = window.startFixture.restore.ask();
      });
      assert.equal(await page.locator('#restoreTitle').textContent(), 'Welcome back');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'restoreYes');
      await page.keyboard.press('Escape');
      assert.equal(await page.locator('#restoreDialog').isVisible(), true, 'Escape does not answer');
      await page.locator(button).click();
      assert.equal(await page.evaluate(() => window.restoreAnswer), answer);
      assert.equal(await page.locator('#restoreDialog').isVisible(), false);
    }
    assert.deepEqual(await page.locator('#restoreDialog .actions button').allTextContents(), [
      'Start Fresh',
      'Restore',
    ]);
  } finally {
    await b.close();
  }
});

test('the recent projects on the start screen: names, folders and times, keyboard use, a gone file removed, no axe findings', async () => {
  const saved = Date.UTC(2026, 11, 14, 9, 5);
  const recent = [
    {
      path: '/home/anna/Sites/Corner Shop.tavelune',
      name: 'Corner Shop.tavelune',
      folder: '/home/anna/Sites',
      saved,
      gone: false,
    },
    { path: '/media/usb/Old Shop.tavelune', name: 'Old Shop.tavelune', folder: '/media/usb', saved: null, gone: true },
    {
      path: '/home/anna/Documents/A folder with a rather long name for a small café/Bakery.quillmere',
      name: 'Bakery.quillmere',
      folder: '/home/anna/Documents/A folder with a rather long name for a small café',
      saved,
      gone: false,
    },
  ];
  const b = await openFixture({ host: { info: null, recent } });
  try {
    const { page } = b;
    await page.evaluate(() => window.startFixture.screen.show());
    const list = page.getByRole('list', { name: 'Recent projects' });
    await list.getByRole('listitem').nth(2).waitFor();
    assert.equal(await page.getByRole('heading', { name: 'Recent projects' }).count(), 1);
    const rows = await page
      .locator('.recent-item')
      .evaluateAll((items) =>
        items.map((item) =>
          [...item.querySelectorAll('.recent-name, .recent-folder, .recent-saved')].map((n) => n.textContent),
        ),
      );
    const when = await page.evaluate(
      (t) =>
        new Intl.DateTimeFormat('en-GB', {
          day: 'numeric',
          month: 'short',
          year: 'numeric',
          hour: '2-digit',
          minute: '2-digit',
        }).format(new Date(t)),
      saved,
    );
    assert.match(when, /^14 Dec 2026, \d\d:\d\d$/);
    assert.deepEqual(rows, [
      ['Corner Shop', '/home/anna/Sites', `Last saved ${when}`],
      ['Old Shop', '/media/usb', 'This file is gone. It may have been moved, renamed or deleted.'],
      [
        'Bakery.quillmere',
        '/home/anna/Documents/A folder with a rather long name for a small café',
        `Last saved ${when}`,
      ],
    ]);
    // Each present project is one button named by what it shows; the gone one has only its Remove button.
    assert.equal(await list.getByRole('button', { name: /^Corner Shop \/home\/anna\/Sites Last saved/ }).count(), 1);
    assert.equal(await list.getByRole('button', { name: /Old Shop \/media/ }).count(), 0);
    assert.equal(await list.getByRole('button', { name: 'Remove Old Shop from the list' }).count(), 1);
    await assertNoSeriousAxeViolations(page, {
      selector: '#galleryOverlay',
      label: 'the start screen with recent projects',
    });

    await page.screenshot({ path: path.join(b.outDir, 'start-screen-recent.png') });
    // By keyboard: from the close button, Tab reaches the first project and Enter opens it.
    await page.locator('.start-close').focus();
    await page.keyboard.press('Tab');
    assert.equal(
      await page.evaluate(() => document.activeElement.querySelector('.recent-name')?.textContent),
      'Corner Shop',
    );
    await page.keyboard.press('Enter');
    assert.deepEqual(await page.evaluate(() => window.startFixture.chosen), [
      'recent:/home/anna/Sites/Corner Shop.tavelune',
    ]);
    // Tab again: the gone project's Remove button; Enter takes it off, and the focus goes on to the next project.
    await page.keyboard.press('Tab');
    assert.equal(
      await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
      'Remove Old Shop from the list',
    );
    await page.keyboard.press('Enter');
    await page.locator('.recent-item').nth(1).waitFor();
    await page.waitForFunction(() => document.querySelectorAll('.recent-item').length === 2);
    assert.deepEqual(await page.locator('.recent-name').allTextContents(), ['Corner Shop', 'Bakery.quillmere']);
    assert.ok((await page.evaluate(() => window.hostCalls)).includes('forgetRecent:/media/usb/Old Shop.tavelune'));
    assert.equal(
      await page.evaluate(() => document.activeElement.querySelector('.recent-name')?.textContent),
      'Bakery.quillmere',
    );
    await assertNoSeriousAxeViolations(page, { selector: '#galleryOverlay', label: 'the list after a removal' });
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});
