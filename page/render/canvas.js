// Draws the current page of the project on the editing canvas (`#canvas`,
// which also carries the class `qm-site`).

import { currentPage } from '../model/walkers.js';
import { siteLinks } from '../model/links.js';
import { siteFact, withKeptSite } from './site-cache.js';
import { renderPageParts, siteVariables } from './renderer.js';
import { siteLanguage, updateCanvasStyles } from './styles.js';

const SITE_PROPERTIES = ['--qm-accent', '--qm-button', '--qm-btn-ink'];

// What each canvas shows: the id of the page drawn, whether in preview, the
// markup of each top-level part and the nodes it became.
const drawn = new WeakMap();

// The nodes `markup` makes as children of the canvas.
function partNodes(canvas, markup) {
  if (!markup) return [];
  const range = canvas.ownerDocument.createRange();
  range.selectNodeContents(canvas);
  return [...range.createContextualFragment(markup).childNodes];
}

// Puts the nodes of `parts[from..to)` where the nodes of the drawn parts
// `[from..oldTo)` were.
function replaceParts(canvas, record, parts, from, to, oldTo) {
  const nodes = [];
  for (let i = from; i < to; i++) nodes.push(partNodes(canvas, parts[i]));
  const next = record.nodes.slice(oldTo).flat()[0] ?? null;
  for (const node of record.nodes.slice(from, oldTo).flat()) node.remove();
  for (const list of nodes) for (const node of list) canvas.insertBefore(node, next);
  record.nodes.splice(from, oldTo - from, ...nodes);
  record.parts.splice(from, oldTo - from, ...parts.slice(from, to));
}

// Replaces only the parts whose markup changed since the last drawing: the
// unchanged ends are kept, and between them each part that differs when the
// count of parts is the same, else the whole stretch between them.
function patchParts(canvas, record, parts) {
  const old = record.parts;
  let start = 0;
  while (start < old.length && start < parts.length && old[start] === parts[start]) start++;
  let oldEnd = old.length;
  let end = parts.length;
  while (oldEnd > start && end > start && old[oldEnd - 1] === parts[end - 1]) {
    oldEnd--;
    end--;
  }
  if (end !== oldEnd) {
    replaceParts(canvas, record, parts, start, end, oldEnd);
    return;
  }
  for (let i = start; i < end; i++) if (old[i] !== parts[i]) replaceParts(canvas, record, parts, i, i + 1, i + 1);
}

// Whether the canvas holds exactly the nodes drawn last, in their places.
function stillShown(canvas, record) {
  const nodes = record.nodes.flat();
  return nodes.length === canvas.childNodes.length && nodes.every((node, i) => canvas.childNodes[i] === node);
}

// The next drawing of `canvas` replaces all it shows: its nodes were changed
// by hand (an inline edit), so the markup it was drawn from no longer tells.
export function forgetCanvas(canvas) {
  drawn.delete(canvas);
}

// `state`: `{project, pageId, selection, drag, preview, pickedButton,
// resize, picturePath}`; the editor state besides the project is
// optional; `picturePath` gives the address each picture is drawn with.
// Drawing the page last drawn again (also as it was before an undo) replaces
// only the parts that changed; another page is drawn whole.
export function renderCanvas(canvas, state) {
  const { project, pageId } = state;
  const page = currentPage(project, pageId);
  withKeptSite(project, page, () => drawPage(canvas, state, page));
}

function drawPage(canvas, state, page) {
  const { project, preview = false } = state;
  canvas.classList.toggle('editing', !preview);
  const variables = new Map(
    siteVariables(project?.site?.settings)
      .split(';')
      .map((d) => {
        const at = d.indexOf(':');
        return [d.slice(0, at), d.slice(at + 1)];
      }),
  );
  // Setting a property or attribute to the value it has would still make
  // the browser look at the styles of the whole canvas again.
  for (const name of SITE_PROPERTIES) {
    const value = variables.get(name) ?? '';
    if (canvas.style.getPropertyValue(name) === value) continue;
    if (value) canvas.style.setProperty(name, value);
    else canvas.style.removeProperty(name);
  }
  const lang = siteLanguage(project);
  if (canvas.getAttribute('lang') !== lang) canvas.setAttribute('lang', lang);
  const site = siteFact(project, 'links', null, () => siteLinks(project));
  const parts = renderPageParts(project, page, !preview, state, state.picturePath, site);
  const record = drawn.get(canvas);
  if (record && record.pageId === page?.id && record.preview === preview && stillShown(canvas, record)) {
    patchParts(canvas, record, parts);
  } else {
    const fresh = { pageId: page?.id, preview, parts: [], nodes: [] };
    canvas.replaceChildren();
    replaceParts(canvas, fresh, parts, 0, parts.length, 0);
    drawn.set(canvas, fresh);
  }
  updateCanvasStyles(canvas.ownerDocument, project);
}
