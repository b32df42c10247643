// Real mouse drags in Chromium through Playwright's mouse (which drives the
// browser's own drag and drop), and what the editor shows meanwhile.
import { inEditor, openProject } from './editor-page.mjs';
import { describe, layout } from '../fixtures/model/layout.mjs';

// Opens a page in the notation of tests/fixtures/model/layout.mjs. The
// changes of the test before count as saved, so that no unsaved-changes
// question comes between, and a button a failed test left down is released.
export async function showLayout(page, text, options) {
  await page.mouse.up();
  await page.evaluate(async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, layout(text, options));
  await page.waitForSelector('#canvas [data-section-id]');
}

// A point inside the box of `selector`, at fractions `fx`, `fy` of its size.
export async function pointIn(page, selector, fx = 0.5, fy = 0.5) {
  const box = await page.locator(selector).first().boundingBox();
  if (!box) throw new Error(`${selector} is not on the page`);
  return { x: box.x + box.width * fx, y: box.y + box.height * fy };
}

// Moves the mouse to a point; during a drag the browser reports the drag
// over the place under the pointer once the pointer has moved there, so it
// arrives by a last short step.
export async function hover(page, { x, y }) {
  await page.mouse.move(x - 2, y);
  await page.mouse.move(x, y);
}

// Presses at `from` and starts dragging; answers once the editor has a drag
// under way and the canvas shows `ready` (the drag's zones).
export async function startDrag(page, from, ready = '#canvas .qm-dz') {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 8, from.y + 8, { steps: 3 });
  await page.waitForFunction(
    (selector) =>
      import('/page/editor/state.js').then(
        ({ editor }) => editor.dragState !== null && document.querySelector(selector) !== null,
      ),
    ready,
  );
}

// Releases the mouse and waits until the drag is over.
export async function release(page) {
  await page.mouse.up();
  await page.waitForFunction(() => import('/page/editor/state.js').then(({ editor }) => editor.dragState === null));
}

// A whole drag: from a point to the point `to()` answers once the zones are
// drawn (they move things on the page), then released.
export async function dragTo(page, from, to, ready) {
  await startDrag(page, from, ready);
  await hover(page, await to());
  await release(page);
}

// The lit target: "<element id> dz-left" (or dz-right) for the side of an
// element, the classes of a lit zone, or "canvas".
export const lit = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('#canvas .hot, #canvas .dz-left, #canvas .dz-right, #canvas.hot')].map((n) => {
      if (n.id === 'canvas') return 'canvas';
      if (n.dataset.elId) return `${n.dataset.elId} ${n.classList.contains('dz-left') ? 'dz-left' : 'dz-right'}`;
      return n.className;
    }),
  );

// The current page in the notation of tests/fixtures/model/layout.mjs.
export async function pageLayout(page) {
  return describe(await inEditor(page, ({ state }) => state.editor.project));
}

// How many undo steps the history holds, and how many redo steps.
export const history = (page) =>
  inEditor(page, ({ state }) => [state.editor.history.undo.length, state.editor.history.redo.length]);

export const zoneCount = (page) => page.evaluate(() => document.querySelectorAll('#canvas .qm-dz').length);
