// The social addresses editor in Chromium: what each network's box stores
// from odd input and the icon it draws on the canvas, the note and the rows'
// marks that follow typing, one undo step per run of typing, the bottom
// icons switch and colour, the same editor inside a social icons element's
// panel, axe-core and the keyboard.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';
import { onePageSite, withSocialElement } from '../fixtures/editor/menu-bar.mjs';

let b;
let page;
before(async () => {
  b = await openEditor();
  page = b.page;
});
after(() => b?.close());

async function fresh(project) {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, project);
}

const select = (kind, id) =>
  inEditor(page, async (m, { kind, id }) => (await import('/page/editor/canvas/selection.js')).select(kind, id), {
    kind,
    id,
  });
const settings = () => inEditor(page, ({ state }) => state.editor.project.site.settings);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
const undo = () => inEditor(page, ({ actions }) => actions.runAction('undo'));
const box = (key) => page.locator(`#propBody [data-social="${key}"]`);
const socialNote = () =>
  page
    .locator('#propBody [data-note="socialNote"]')
    .evaluate((n) => ({ text: n.textContent, warn: n.classList.contains('warn') }));
const bottomLinks = () =>
  page.locator('#canvas [data-bottom-social] a').evaluateAll((links) => links.map((a) => a.getAttribute('href')));

// Focuses a network's box, replaces its words by typing, and leaves it.
async function typeAddress(key, words) {
  await box(key).focus();
  await box(key).selectText();
  if (words === '') await page.keyboard.press('Delete');
  else await page.keyboard.type(words);
  await box(key).blur();
}

// What is typed for each network, as stored, and the address its icon links to.
const NETWORKS = [
  { key: 'facebook', typed: 'https://www.facebook.com/CornerCafe', href: 'https://www.facebook.com/CornerCafe' },
  { key: 'instagram', typed: '@cornercafe', href: 'https://www.instagram.com/cornercafe' },
  { key: 'tiktok', typed: '@@corner.cafe', href: 'https://www.tiktok.com/@corner.cafe' },
  { key: 'youtube', typed: 'HTTPS://youtube.com/@CornerCafe', href: 'HTTPS://youtube.com/@CornerCafe' },
  { key: 'whatsapp', typed: '+36 (20) 123-4567', href: 'https://wa.me/36201234567' },
  { key: 'x', typed: '  cornercafe ', href: 'https://x.com/cornercafe' },
];

test('each network keeps what was typed and draws its icon at the bottom; each run of typing is one undo step', async () => {
  await fresh(onePageSite());
  await select('social');
  assert.equal(await page.textContent('#propTitle'), 'Social icons at the bottom');
  assert.equal(await page.textContent('#propBody > .slotNote'), 'Social icons at the bottom of your page.');
  assert.deepEqual(await socialNote(), {
    text: 'Type your username, or paste the whole address. Empty boxes are ignored.',
    warn: false,
  });
  assert.deepEqual(
    await page
      .locator('#propBody [data-social]')
      .evaluateAll((n) => n.map((i) => [i.dataset.social, i.placeholder, i.title])),
    [
      ['facebook', 'your page name', 'Facebook'],
      ['instagram', 'your username', 'Instagram'],
      ['tiktok', 'your username', 'TikTok'],
      ['youtube', 'your channel', 'YouTube'],
      ['whatsapp', '36 20 123 4567', 'WhatsApp'],
      ['x', 'your username', 'X'],
    ],
  );

  // The boxes share the edit run their first focus opened, as every typing
  // field of the panel does: one undo step however much is typed.
  const steps = await undoCount();
  for (const [i, { key, typed, href }] of NETWORKS.entries()) {
    await typeAddress(key, typed);
    assert.equal((await settings()).social[key], typed, `${key}: stored as typed`);
    assert.equal(await undoCount(), steps + 1, `${key}: still the run's one undo step`);
    assert.ok((await bottomLinks()).includes(href), `${key}: the canvas links to ${href}`);
    assert.equal(await box(key).evaluate((n) => n.closest('.socialRow').classList.contains('filled')), true);
    const n = i + 1;
    assert.deepEqual(await socialNote(), {
      text: `${n} ${n === 1 ? 'address' : 'addresses'} ready. Leave a box empty to hide that one.`,
      warn: false,
    });
  }
  assert.deepEqual(
    await bottomLinks(),
    NETWORKS.map((n) => n.href),
    'in display order',
  );

  // A WhatsApp box without digits gives no icon; an emptied box hides its
  // icon. The panel shown afresh starts a new run.
  await select('social');
  await typeAddress('whatsapp', 'call me');
  assert.equal((await bottomLinks()).length, 5);
  await typeAddress('instagram', '');
  assert.equal('instagram' in (await settings()).social, false, 'an empty box stores nothing');
  assert.equal(await box('instagram').evaluate((n) => n.closest('.socialRow').classList.contains('filled')), false);
  assert.equal((await bottomLinks()).length, 4);

  // Undo takes back that run as one step, and the one before it.
  await undo();
  assert.deepEqual((await settings()).social, Object.fromEntries(NETWORKS.map((n) => [n.key, n.typed])));
  await select('social');
  assert.equal(await box('instagram').inputValue(), '@cornercafe', 'the panel shows it again');
  await undo();
  assert.deepEqual((await settings()).social, {});
});

test('the bottom icons switch and their colour; the warning when the icons are nowhere on the website', async () => {
  await fresh(onePageSite({ social: { facebook: 'cornercafe' } }));
  await select('social');
  const swatchRow = page.locator('#propBody [data-swatches="socialcolor"]');
  assert.equal(await swatchRow.count(), 1, 'the colour row shows while the icons are on');
  await page.click('#propBody [data-socialcolor="#1f4e79"]');
  assert.equal((await settings()).socialColor, '#1f4e79');
  assert.match(await page.getAttribute('#canvas [data-bottom-social]', 'style'), /color:\s*#1f4e79/);
  await page.click('#propBody [data-swatches="socialcolor"] .sw-auto');
  assert.equal('socialColor' in (await settings()), false, 'automatic removes the key');

  const steps = await undoCount();
  await page.click('#propBody [data-field="socialbottom"]');
  assert.equal((await settings()).socialBottom, false);
  assert.equal(await undoCount(), steps + 1);
  assert.equal(await swatchRow.count(), 0, 'no colour row while the icons are off');
  assert.equal(await page.locator('#canvas [data-bottom-social]').count(), 0);
  assert.deepEqual(await socialNote(), {
    text: 'These icons are not on your website now. Tick the box below, or drag Social icons from the Elements list onto the page.',
    warn: true,
  });
  await page.click('#propBody [data-field="socialbottom"]');
  assert.equal((await settings()).socialBottom, true, 'ticking stores true');
  assert.equal((await socialNote()).warn, false);
  // The switch leaves its run open: the address typed next joins its step.
  const beforeTick = await undoCount();
  await typeAddress('instagram', 'cornercafe');
  assert.equal((await settings()).social.instagram, 'cornercafe');
  assert.equal(await undoCount(), beforeTick, 'the switch and the typing after it are one undo step');

  // A WhatsApp number typed the national way links to its international form.
  await typeAddress('whatsapp', '06 30 123 4567');
  assert.ok((await bottomLinks()).includes('https://wa.me/36301234567'), (await bottomLinks()).join(' '));
});

test('inside a social icons element: the same addresses, the summary following the typing, its own closing note', async () => {
  const project = withSocialElement(onePageSite({ socialBottom: false }));
  await fresh(project);
  await select('element', 'el-social');
  assert.equal(await page.getAttribute('[data-group="social"]', 'aria-expanded'), 'true', 'opens with no address');
  assert.equal(await page.textContent('[data-group="social"] .pSum'), 'No addresses yet');
  await box('instagram').focus();
  await page.keyboard.type('cornercafe');
  assert.equal(await page.textContent('[data-group="social"] .pSum'), '1 address', 'the summary follows in place');
  assert.equal(
    await page.evaluate(() => document.activeElement.dataset.social),
    'instagram',
    'the box keeps the focus',
  );
  assert.deepEqual(await socialNote(), { text: '1 address ready. Leave a box empty to hide that one.', warn: false });
  assert.equal(
    await page.locator('#canvas [data-el-id="el-social"] a').getAttribute('href'),
    'https://www.instagram.com/cornercafe',
  );
  assert.equal(
    await page.locator('#pGroup-social > .slotNote').last().textContent(),
    'The addresses and the icons at the bottom are one setting for your whole website.',
  );
});

test('the addresses editor passes axe-core and is used by keyboard alone', async () => {
  await fresh(onePageSite({ social: { facebook: 'cornercafe' } }));
  await select('social');
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the bottom icons panel' });
  await box('facebook').focus();
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.social), 'instagram');
  await page.keyboard.type('cafe');
  assert.equal((await settings()).social.instagram, 'cafe');
  await page.focus('#propBody [data-field="socialbottom"]');
  await page.keyboard.press('Space');
  assert.equal((await settings()).socialBottom, false);
  assert.equal(
    await page.evaluate(() => document.activeElement.dataset.field),
    'socialbottom',
    'the rebuilt panel gives the focus back to the switch',
  );

  await fresh(withSocialElement(onePageSite()));
  await select('element', 'el-social');
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the social icons panel' });
});
