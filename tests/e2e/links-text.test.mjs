// Links in text in Chromium: the link dialog over selected words (adding,
// cutting existing links, merging neighbours, places of this site, typed
// addresses made safe, Cancel), and the link view of a link picked on the
// canvas (changing, removing, a look of its own, the site's link look);
// keyboard use and axe-core over the dialog and the view.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { assertNoSeriousAxeViolations } from '../support/axe.mjs';
import { linksProject } from '../fixtures/editor/links.mjs';

let b;
let page;
before(async () => {
  b = await openEditor();
  page = b.page;
});
after(() => b?.close());

async function fresh() {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, linksProject());
  await page.waitForSelector('#canvas [data-el-id="el-text"]');
}

// Picks the text's nth link with a single click. The editor reads two clicks on
// one element within its double-click time as a double click, which a fast
// machine reaches between steps, so the last click is forgotten first.
async function pickLink(n) {
  await inEditor(page, async () => (await import('/page/editor/canvas/clicks.js')).forgetClick());
  await page.click(`#canvas [data-el-id="el-text"] a >> nth=${n}`);
}

const stored = (id) =>
  inEditor(
    page,
    ({ state, walkers }, id) => walkers.findElement(state.editor.project, null, id)?.element.props.text,
    id,
  );
const settings = () => inEditor(page, ({ state }) => state.editor.project.site.settings);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
const title = () => page.textContent('#propTitle');
const action = (name) => page.locator(`#propBody [data-action="${name}"]`);
const field = (name) => page.locator(`#propBody [data-field="${name}"]`).first();
const options = (selector) =>
  page.$eval(selector, (s) => [...s.options].map((o) => `${o.selected ? '*' : ''}${o.textContent}`));

async function startEdit(id) {
  await page.dblclick(`#canvas [data-el-id="${id}"] p`);
  await page.waitForFunction(() => document.activeElement?.isContentEditable);
}

// Selects the words from `from` to the end of `to` inside the open edit.
async function selectWords(from, to) {
  const picked = await page.evaluate(
    ([from, to]) => {
      const box = document.activeElement;
      const walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
      const range = document.createRange();
      let started = false;
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (!started && node.data.includes(from)) {
          range.setStart(node, node.data.indexOf(from));
          started = true;
        }
        if (started && node.data.includes(to)) {
          range.setEnd(node, node.data.indexOf(to) + to.length);
          break;
        }
      }
      const selection = document.getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
      return String(selection);
    },
    [from, to],
  );
  return picked;
}

async function openAddDialog(from, to) {
  await selectWords(from, to);
  await page.click('#propBody [data-rich="link"]');
  await page.waitForSelector('#linkDialog[open]');
}

const dialogState = () =>
  page.evaluate(() => ({
    title: document.getElementById('linkTitle').textContent,
    apply: document.getElementById('linkApply').textContent,
    input: document.getElementById('linkInput').value,
    page: document.getElementById('linkPage').value,
    pageShown: !document.getElementById('linkPage').closest('[data-part]').hidden,
    place: document.getElementById('linkPlace').value,
    focus: document.activeElement.id,
  }));

test('"Add a link" makes the selected words one link, merging across bold words', async () => {
  await fresh();
  await startEdit('el-plain');
  await openAddDialog('bread', 'baked');
  assert.deepEqual(await dialogState(), {
    title: 'Add a link',
    apply: 'Add Link',
    input: '',
    page: 'home',
    pageShown: true,
    place: '',
    focus: 'linkInput',
  });
  assert.deepEqual(await options('#linkPage'), ['*Home (this page)', 'About us']);
  assert.deepEqual(await options('#linkPlace'), [
    '*Choose a section…',
    'Top of the page',
    'Home (Hero)',
    'Our bread',
    'Section 3',
    'Footer (every page)',
  ]);
  await page.keyboard.type('example.org/bread');
  await page.click('#linkApply');
  assert.equal(await page.$('#linkDialog[open]'), null);
  assert.equal(
    await stored('el-plain'),
    'Fresh <a href="https://example.org/bread"><strong>bread</strong> baked</a> daily here',
  );
  assert.equal(await page.evaluate(() => String(document.getSelection())), 'bread baked', 'the new link is selected');
  assert.equal(await page.evaluate(() => document.activeElement.isContentEditable), true, 'the edit goes on');
  await page.keyboard.press('Escape');
  assert.equal(await undoCount(), 1);
});

test('a place on this site replaces an old link it covers; typed addresses of other schemes get https://', async () => {
  await fresh();
  await startEdit('el-text');
  await openAddDialog('us', ' or');
  await page.selectOption('#linkPlace', { label: 'Section 3' });
  await page.click('#linkApply');
  assert.match(await stored('el-text'), /^Call <a href="#sec-plain">us or<\/a> see /);

  await selectWords('see', 'see');
  await page.click('#propBody [data-rich="link"]');
  await page.waitForSelector('#linkDialog[open]');
  await page.fill('#linkInput', 'javascript:alert(1)');
  await page.keyboard.press('Enter');
  assert.match(await stored('el-text'), / <a href="https:\/\/javascript:alert\(1\)">see<\/a> /);
  await page.keyboard.press('Escape');
});

test("the dialog's page, place and address follow one another, and Cancel changes nothing", async () => {
  await fresh();
  await startEdit('el-plain');
  await openAddDialog('daily', 'daily');
  await page.fill('#linkInput', 'example.org');
  await page.selectOption('#linkPlace', { label: 'Our bread' });
  assert.equal((await dialogState()).input, '', 'choosing a place empties the address');
  await page.type('#linkInput', 'x');
  assert.equal((await dialogState()).place, '', 'typing resets the place');
  await page.selectOption('#linkPage', 'about');
  assert.deepEqual(await options('#linkPlace'), [
    'Choose a section…',
    '*Top of the page',
    'About',
    'Section 2',
    'Footer (every page)',
  ]);
  assert.equal((await dialogState()).input, '', 'choosing a page empties the address');
  await page.click('#linkCancel');
  assert.equal(await page.$('#linkDialog[open]'), null);
  assert.equal(await stored('el-plain'), 'Fresh <strong>bread</strong> baked daily here');
  assert.equal(await undoCount(), 0);
  assert.equal(await page.evaluate(() => String(document.getSelection())), 'daily', 'the edit has its words back');
  assert.equal(await page.evaluate(() => document.activeElement.isContentEditable), true);
  // Escape is Cancel too.
  await page.click('#propBody [data-rich="link"]');
  await page.waitForSelector('#linkDialog[open]');
  await page.keyboard.press('Escape');
  assert.equal(await page.$('#linkDialog[open]'), null);
  assert.equal(await page.evaluate(() => String(document.getSelection())), 'daily');
  await page.keyboard.press('Escape');
});

test('a link picked on the canvas: where it goes, changing it, and removing it with its words kept', async () => {
  await fresh();
  await pickLink(1);
  assert.equal(await title(), 'Link');
  assert.equal(await page.textContent('#canvas [data-selected-link]'), 'the team');
  const shown = () => page.locator('#propBody .linkShown').allTextContents();
  assert.deepEqual(await shown(), ['the team', 'The top of the page About us']);

  await action('link-change').click();
  assert.deepEqual(await dialogState(), {
    title: 'Change the link',
    apply: 'Save Link',
    input: '',
    page: 'about',
    pageShown: true,
    place: 'page:about',
    focus: 'linkInput',
  });
  await page.selectOption('#linkPlace', { label: 'About' });
  await page.click('#linkApply');
  assert.match(
    await stored('el-text'),
    / see <a href="#sec-story" data-color="#1f7a4d" style="color:#1f7a4d"><strong>the team<\/strong><\/a> and /,
  );
  assert.deepEqual(await shown(), ['the team', 'The About section on the page About us']);
  assert.equal(await undoCount(), 1);

  // Saving the same address, an empty one or Cancel changes nothing.
  for (const finish of ['#linkApply', '#linkCancel']) {
    await action('link-change').click();
    await page.click(finish);
  }
  await action('link-change').click();
  await page.selectOption('#linkPlace', '');
  await page.click('#linkApply');
  assert.equal(await undoCount(), 1);

  await action('link-remove').click();
  assert.match(await stored('el-text'), / see <strong>the team<\/strong> and /);
  assert.notEqual(await title(), 'Link', 'the text panel is back');
  assert.equal(await page.$('#canvas [data-selected-link]'), null);
  await page.click('#btnUndo');
  assert.match(await stored('el-text'), /<a href="#sec-story"/);

  // A web link shows its address; a deleted target is named.
  await pickLink(0);
  assert.deepEqual(await shown(), ['us', 'A phone call to +3612345678']);
  await action('link-change').click();
  assert.equal((await dialogState()).input, 'tel:+3612345678');
  assert.equal((await dialogState()).page, 'home');
  await page.keyboard.press('Escape');
  await pickLink(2);
  await inEditor(page, async ({ actions }) => {
    actions.defineActions([
      {
        name: 'dropAbout',
        step: 'step',
        perform: (project) => {
          project.site.pages.pop();
          return true;
        },
      },
    ]);
    actions.runAction('dropAbout');
  });
  await pickLink(2);
  assert.deepEqual(await shown(), ['our story', 'A section that has been deleted']);
  await action('link-change').click();
  assert.deepEqual(
    { place: (await dialogState()).place, pageShown: (await dialogState()).pageShown },
    { place: '', pageShown: false },
  );
  await page.keyboard.press('Escape');
});

test('a look of its own for one link, and "Match my other links" undone in one step', async () => {
  await fresh();
  await pickLink(0);
  await action('link-own-open').click();
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Same as other links');
  await page.click('#propBody [data-linkowncolor="#8f3b2d"]');
  await field('ownline').selectOption('never');
  await field('ownweight').selectOption('bold');
  assert.match(
    await stored('el-text'),
    /^Call <a href="tel:\+3612345678" data-color="#8f3b2d" data-line="never" data-weight="bold" style="color:#8f3b2d;font-weight:bold">us<\/a>/,
  );
  assert.equal(await undoCount(), 3);
  assert.equal(
    await page.locator('#propBody [data-block="linkOwn"] .sw[aria-pressed="true"]').getAttribute('aria-label'),
    'Brick red',
  );
  await field('ownline').selectOption('');
  await field('ownweight').selectOption('');
  assert.match(
    await stored('el-text'),
    /^Call <a href="tel:\+3612345678" data-color="#8f3b2d" style="color:#8f3b2d">us<\/a>/,
  );
  await action('link-own-clear').click();
  assert.match(await stored('el-text'), /^Call <a href="tel:\+3612345678">us<\/a>/);
  assert.equal(await action('link-own-open').count(), 1, 'the block is closed');
  await page.click('#btnUndo');
  assert.match(await stored('el-text'), /^Call <a href="tel:\+3612345678" data-color="#8f3b2d"/);
});

test('"Link style…" shows every link\'s look; "Back to the text" returns', async () => {
  await fresh();
  await page.click('#canvas [data-el-id="el-plain"]');
  await action('link-style').click();
  assert.equal(await title(), 'Link');
  assert.match(
    await page.textContent('#propBody'),
    /^To change where a link goes, click it on the page\.Every link on your website/,
  );
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the link view without a link' });
  await page.click('#propBody [data-linkcolor="#1f4e79"]');
  assert.equal((await settings()).linkColor, '#1f4e79');
  await page.click('#propBody [data-linkcolor=""]');
  assert.equal('linkColor' in (await settings()), false);
  await page.click('#propBody [data-linkdark="#b5ead7"]');
  assert.equal((await settings()).linkColorDark, '#b5ead7');
  const linkNote = () => page.locator('#propBody .slotNote').last().textContent();
  assert.equal(await linkNote(), 'Every link in text on your website takes these.');
  await field('linkline').selectOption('hover');
  assert.equal((await settings()).linkUnderline, 'hover');
  assert.match(await linkNote(), /With no underline, a link stands out by its color alone/);
  await field('linkline').selectOption('always');
  assert.equal('linkUnderline' in (await settings()), false);
  await action('link-back').click();
  assert.equal(await title(), 'Text');
});

test('the dialog and the link view by keyboard, with axe-core', async () => {
  await fresh();
  await pickLink(1);
  assert.equal(await page.locator('#propBody [data-block="linkOwn"] select').count(), 2, 'a link with a look shows it');
  await assertNoSeriousAxeViolations(page, { selector: '#propPanel', label: 'the link view with a look of its own' });
  await action('link-change').focus();
  await page.keyboard.press('Enter');
  await page.waitForSelector('#linkDialog[open]');
  await assertNoSeriousAxeViolations(page, { selector: '#linkDialog', label: 'the link dialog' });
  // Tab from the address to the page and the place, then to the buttons.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'linkPage');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'linkPlace');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'linkApply');
  await page.keyboard.press('Enter');
  assert.equal(await page.$('#linkDialog[open]'), null);
  assert.match(await stored('el-text'), / see <a href="#sec-story" data-color/);
});
