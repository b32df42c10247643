// Where a drag over the canvas would drop: the zone, empty section or side
// of an element under the pointer, and its highlight.
import { ELEMENT_DRAGS } from '../../model/drops.js';

const index = (text) => Number.parseInt(text, 10);

function draggingCard(canvas, drag) {
  if (drag.kind === 'palette-element') return drag.elType === 'card';
  return canvas.querySelector('[data-drag-self]')?.classList.contains('qm-el-card') === true;
}

// The drop a zone stands for (see model/drops.js), or null.
function zoneTarget(canvas, zone, drag) {
  const d = zone.dataset;
  if (d.zoneCard !== undefined) {
    return draggingCard(canvas, drag) ? null : { zone: 'card', cardId: d.zoneCard, index: index(d.zoneIndex) };
  }
  if (d.zoneSection !== undefined) return { zone: 'rows', sectionId: d.zoneSection, index: index(d.zoneIndex) };
  if (d.zoneSecIndex !== undefined) return { zone: 'sections', index: index(d.zoneSecIndex) };
  return null;
}

// The box of the element directly in a row that holds `node` (a card for
// anything inside it).
function topLevelBox(node) {
  let box = node.closest('[data-el-id]');
  while (box && !box.parentElement?.hasAttribute('data-row-id')) box = box.parentElement?.closest('[data-el-id]');
  return box ?? null;
}

// What dropping `drag` at `node` (the node under the pointer) and window x
// `x` would do: `{target, node, mark}` with the drop's target (plain data),
// the node that shows it and the class that lights it; null for nothing.
export function dropTargetAt(canvas, drag, node, x) {
  if (drag.kind === 'palette-menu') {
    const bar = canvas.querySelector('[data-zone-menu]') ?? canvas.querySelector('[data-menu-bar]') ?? canvas;
    return { target: { zone: 'menu' }, node: bar, mark: 'hot' };
  }
  const at = node instanceof Element ? node : node?.parentElement;
  if (!at || !canvas.contains(at)) return null;
  const zone = at.closest('.qm-dz');
  const target = zone && zoneTarget(canvas, zone, drag);
  if (target) return { target, node: zone, mark: 'hot' };
  if (!ELEMENT_DRAGS.includes(drag.kind)) return null;
  const empty = at.closest('[data-empty-target]');
  if (empty) return { target: { zone: 'empty', sectionId: empty.dataset.emptyTarget }, node: empty, mark: 'hot' };
  const box = topLevelBox(at);
  // A card's contents are reached through the card's zones: over them a
  // drop has no target, not a place beside the card.
  if (box && at.closest('[data-el-id]') !== box) return null;
  // Rows with room for one more are drawn with side zones (`dz-sides`).
  if (!box || box.hasAttribute('data-drag-self') || !box.parentElement.classList.contains('dz-sides')) return null;
  const { left, width } = box.getBoundingClientRect();
  const side = x < left + width / 2 ? 'left' : 'right';
  return { target: { zone: 'side', elId: box.dataset.elId, side }, node: box, mark: `dz-${side}` };
}

let lit = null;

// Lights the found target (or nothing) and puts out the one lit before.
export function highlight(found) {
  if (lit && (lit.node !== found?.node || lit.mark !== found?.mark)) lit.node.classList.remove(lit.mark);
  if (found) found.node.classList.add(found.mark);
  lit = found ?? null;
}

export const clearHighlight = () => highlight(null);
