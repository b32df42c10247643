// The render context: what one render of a page needs to know besides the
// part being drawn. It is set for the duration of one render and put back
// afterwards, also when rendering fails, so nested or interleaved renders do
// not leak into each other.

import { asObject, isObject } from '../model/values.js';
import { readSettings } from '../model/settings.js';
import { pageContext } from '../model/links.js';

const NO_EDITOR = Object.freeze({ selection: null, drag: null, pickedButton: null, resize: null });

// The picture resolver of a render that keeps every picture where it is.
export const samePicture = (uri) => uri;

function makeContext(project, page, canvasMode, editor, picturePath, site) {
  const links = site ? pageContext(project, page, site) : pageContext(project, page);
  const e = asObject(editor);
  return {
    project,
    settings: readSettings(asObject(asObject(project).site).settings),
    canvasMode: canvasMode === true,
    page: links.page,
    links,
    picturePath: typeof picturePath === 'function' ? picturePath : samePicture,
    editor:
      canvasMode === true
        ? {
            selection: isObject(e.selection) ? e.selection : null,
            drag: isObject(e.drag) ? e.drag : null,
            pickedButton: isObject(e.pickedButton) ? e.pickedButton : null,
            resize: isObject(e.resize) ? e.resize : null,
          }
        : NO_EDITOR,
  };
}

let current = makeContext(null, null, false, null, samePicture);

export function renderContext() {
  return current;
}

// Runs `draw` with a context for `page` of `project`; `editor` holds, in
// canvas mode, `{selection: {kind, id}, drag, pickedButton: {elementId,
// index}, resize: {spans: {<element id>: span}, push: <element id>}}` (each
// optional; the drag is described in model/drops.js).
// `picturePath(uri)` gives the address each picture is drawn with (the
// export hands in its photo collector's paths); `site` is the site's page
// files (`siteLinks`), worked out once when every page is drawn.
export function withRenderContext(project, page, canvasMode, editor, draw, picturePath = samePicture, site = null) {
  const previous = current;
  current = makeContext(project, page, canvasMode, editor, picturePath, site);
  try {
    return draw();
  } finally {
    current = previous;
  }
}

// Whether the editor's selection is the given kind and id.
export function isSelected(kind, id) {
  const s = current.editor.selection;
  return current.canvasMode && s !== null && s.kind === kind && s.id === id && id !== '';
}

export function isSelectedKind(kind) {
  const s = current.editor.selection;
  return current.canvasMode && s !== null && s.kind === kind;
}

export function dragKind() {
  return current.canvasMode && current.editor.drag ? current.editor.drag.kind : '';
}
