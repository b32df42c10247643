// Every list of the properties panel, in every panel that has lists, chosen
// from in Chromium: no <select> may leave the document or move while its own
// input or change event runs (WebKitGTK's list pop-up ends the editor's web
// process when it does), the panel is still rebuilt after the choice, the
// focus comes back to the list, and a choice takes at most one undo step.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { linksProject } from '../fixtures/editor/links.mjs';

let b;
let page;
before(async () => {
  b = await openEditor();
  page = b.page;
  // Watches every list event from its start (a capturing listener on the
  // window runs first) to its end (a bubbling one on the window runs last):
  // a list that was taken out, put back or moved meanwhile is written down.
  await page.evaluate(() => {
    window.__listsDetached = [];
    const watched = new Map();
    const observer = new MutationObserver(() => {});
    observer.observe(document, { childList: true, subtree: true });
    const isList = (node) => node instanceof HTMLSelectElement;
    for (const type of ['input', 'change']) {
      window.addEventListener(
        type,
        (event) => {
          if (!isList(event.target)) return;
          observer.takeRecords();
          watched.set(event, { parent: event.target.parentNode, next: event.target.nextSibling });
        },
        true,
      );
      window.addEventListener(type, (event) => {
        const place = watched.get(event);
        if (!place) return;
        watched.delete(event);
        const list = event.target;
        const removed = observer
          .takeRecords()
          .some((record) => [...record.removedNodes].some((node) => node === list || node.contains(list)));
        const moved = list.parentNode !== place.parent || list.nextSibling !== place.next;
        if (removed || moved || !list.isConnected)
          window.__listsDetached.push(`${type} of ${list.dataset.field || list.id || 'a list'}`);
      });
    }
  });
});
after(() => b?.close());

// Opens the fixture afresh, without the question about unsaved changes.
async function fresh() {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  const project = linksProject();
  project.site.settings.nav = { enabled: true, sticky: true, cta: { text: 'Call us', link: 'tel:+3612345678' } };
  await openProject(page, project);
}

const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);

// Goes through every list the panel shows, up to `most` choices in each
// (lists that a choice brings along are gone through before the next one),
// each as a person makes it: the list has the focus, the value changes, then
// input and change arrive. After each choice the panel is built again for the
// choice (or kept in place) and the focus comes back to the list; a choice
// takes at most one undo step. Runs in the page; answers the choices made, as
// "field=value", and what went wrong. The sweep ends where the panel turns to
// another selection (a section moved to another page, say).
function sweepPanel(most) {
  return page.evaluate(async (most) => {
    // Every kind of link, "A WhatsApp chat" among them.
    const mostIn = (name) => (name === 'linkkind' ? Infinity : most);
    const { editor } = await import('/page/editor/state.js');
    const selection = JSON.stringify(editor.selection);
    const listOf = (name) => document.querySelector(`#propBody select[data-field="${name}"]`);
    const names = () =>
      JSON.stringify(editor.selection) !== selection
        ? []
        : [...document.querySelectorAll('#propBody select')].map((list) => list.dataset.field).filter(Boolean);
    // A rebuild waits for the task after the event: one task later it has run.
    const focusBack = async (name) => {
      await new Promise((resolve) => setTimeout(resolve));
      for (const end = Date.now() + 20000; Date.now() < end;) {
        const again = listOf(name);
        if (!again || document.activeElement === again) return true;
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      return false;
    };
    const done = new Set();
    const chosen = [];
    const problems = [];
    async function chooseIn(name) {
      const values = [...listOf(name).options]
        .filter((o) => !o.selected && !o.disabled && o.value !== '')
        .map((o) => o.value);
      for (const value of values.slice(0, mostIn(name))) {
        const list = listOf(name);
        if (!list || ![...list.options].some((o) => o.value === value)) continue;
        const steps = editor.history.undo.length;
        list.focus();
        list.value = value;
        list.dispatchEvent(new Event('input', { bubbles: true }));
        list.dispatchEvent(new Event('change', { bubbles: true }));
        chosen.push(`${name}=${value}`);
        if (!(await focusBack(name))) problems.push(`the focus did not come back to ${name} after ${value}`);
        const taken = editor.history.undo.length - steps;
        if (taken > 1) problems.push(`${name}=${value} took ${taken} undo steps`);
        await sweep();
      }
    }
    async function sweep() {
      for (;;) {
        const next = names().find((name) => !done.has(name));
        if (!next) return;
        done.add(next);
        await chooseIn(next);
      }
    }
    await sweep();
    return { chosen, problems };
  }, most);
}

async function show(kind, id = null, extra = {}) {
  await inEditor(
    page,
    async ({ state }, { kind, id, extra }) => {
      const { panelState } = await import('/page/editor/panel/panel-state.js');
      Object.assign(panelState.open, extra.open ?? {});
      state.editor.linkSelection = null;
      (await import('/page/editor/canvas/selection.js')).select(kind, id);
      if (extra.link) {
        state.editor.linkSelection = extra.link;
        (await import('/page/editor/panel/panel.js')).renderPanel();
      }
    },
    { kind, id, extra },
  );
}

const PANELS = [
  { what: 'the site settings', kind: null, extra: { open: { website: true, fonts: true, pages: true } } },
  { what: 'a section', kind: 'section', id: 'sec-main' },
  { what: 'the shared footer', kind: 'section', id: 'sec-foot' },
  { what: 'a button and its link kinds', kind: 'element', id: 'el-btn' },
  { what: 'an image and its link', kind: 'element', id: 'el-img' },
  { what: 'a text', kind: 'element', id: 'el-plain' },
  { what: 'a link in a text', kind: 'element', id: 'el-text', extra: { link: { elementId: 'el-text', index: 1 } } },
  { what: 'a row', kind: 'row', id: 'row-img' },
  { what: 'the menu bar', kind: 'menu' },
];

test('no list of any panel leaves its place while its own choice is delivered', async () => {
  const chosen = {};
  for (const panel of PANELS) {
    await fresh();
    await show(panel.kind, panel.id, panel.extra);
    const swept = await sweepPanel(2);
    assert.deepEqual(swept.problems, [], panel.what);
    chosen[panel.what] = swept.chosen;
  }
  assert.deepEqual(await page.evaluate(() => window.__listsDetached), []);
  // The sweep really went through the lists that rebuild the panel.
  const all = Object.values(chosen).flat();
  for (const name of ['linkkind', 'linkpage', 'linkvalue', 'sectype', 'font', 'movetopage'])
    assert.ok(
      all.some((choice) => choice.startsWith(`${name}=`)),
      `${name} was chosen from: ${JSON.stringify(chosen)}`,
    );
  assert.ok(all.includes('linkkind=whatsapp'), `A WhatsApp chat was chosen: ${JSON.stringify(chosen)}`);
});

test('a choice in a list that rebuilds the panel shows its new fields and keeps one undo step', async () => {
  await fresh();
  await show('element', 'el-btn');
  const steps = await undoCount();
  const list = page.locator('#propBody [data-field="linkkind"]');
  const kindBefore = await list.inputValue();
  await list.focus();
  await list.selectOption('whatsapp');
  // The WhatsApp number's field belongs to the panel built for the new kind.
  await page.locator('#propBody [data-block="link"] label', { hasText: 'WhatsApp number' }).waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'linkkind');
  assert.equal((await undoCount()) - steps, 1);
  await inEditor(page, ({ actions }) => actions.undo());
  await show('element', 'el-btn');
  assert.equal(await page.locator('#propBody [data-field="linkkind"]').inputValue(), kindBefore);
  assert.deepEqual(await page.evaluate(() => window.__listsDetached), []);
});
