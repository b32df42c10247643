// Keeping the view in place while drop zones appear and vanish: before the
// canvas is drawn again, the thing under a reference height is noted with
// its place on screen, and afterwards the window is scrolled by how far it
// moved.
const BOXES = '[data-el-id], [data-row-id], [data-section-id], [data-bottom-social]';

function keyOf(box) {
  for (const name of ['data-el-id', 'data-row-id', 'data-section-id']) {
    if (box.hasAttribute(name)) return `[${name}="${CSS.escape(box.getAttribute(name))}"]`;
  }
  return '[data-bottom-social]';
}

// The row nearest height `y` (distance 0 inside it), when it is nearer than
// half the window's height.
function nearestRow(canvas, y) {
  let best = null;
  let bestDistance = window.innerHeight / 2;
  for (const row of canvas.querySelectorAll('[data-row-id]')) {
    const { top, bottom } = row.getBoundingClientRect();
    const distance = y < top ? top - y : y > bottom ? y - bottom : 0;
    if (distance < bestDistance) {
      best = row;
      bestDistance = distance;
    }
  }
  return best;
}

// Notes what lies under height `y` of the window (when it is within the
// visible part of the canvas; else under the window's middle, clamped into
// the canvas).
export function takeAnchor(y) {
  const canvas = document.getElementById('canvas');
  const root = document.scrollingElement;
  const scrolled = root.scrollTop;
  const view = canvas.getBoundingClientRect();
  const top = Math.max(view.top, 0);
  const bottom = Math.min(view.bottom, window.innerHeight);
  const height = y >= top && y <= bottom ? y : Math.min(Math.max(window.innerHeight / 2, top), bottom);
  let box = document.elementFromPoint(view.left + view.width / 2, height)?.closest(BOXES) ?? null;
  if (box && !canvas.contains(box)) box = null;
  if (!box || box.hasAttribute('data-section-id')) box = nearestRow(canvas, height) ?? box;
  const boxes = [];
  for (let node = box; node; node = node.parentElement?.closest(BOXES) ?? null) {
    if (!node.hasAttribute('data-drag-self')) boxes.push({ key: keyOf(node), top: node.getBoundingClientRect().top });
  }
  return {
    atBottom: scrolled > 0 && scrolled + root.clientHeight >= root.scrollHeight - 2,
    left: root.scrollLeft,
    top: scrolled,
    boxes,
  };
}

// After the canvas was drawn again: at the bottom stay at the bottom; else
// the first noted box that is still there goes back to its place on screen;
// else the old scroll position comes back.
export function restoreAnchor(anchor) {
  const root = document.scrollingElement;
  if (anchor.atBottom) {
    root.scrollTop = root.scrollHeight;
    return;
  }
  const canvas = document.getElementById('canvas');
  for (const { key, top } of anchor.boxes) {
    const box = canvas.querySelector(key);
    if (box) {
      root.scrollTop += box.getBoundingClientRect().top - top;
      return;
    }
  }
  root.scrollTo(anchor.left, anchor.top);
}

// Draws the canvas again keeping the view in place around height `y`.
export function redrawAnchored(y, draw) {
  const anchor = takeAnchor(y);
  draw();
  restoreAnchor(anchor);
}
