// Draws the current page of the project on the editing canvas (`#canvas`,
// which also carries the class `qm-site`).

import { currentPage } from '../model/walkers.js';
import { renderPage, siteVariables } from './renderer.js';
import { siteLanguage, updateCanvasStyles } from './styles.js';

const SITE_PROPERTIES = ['--qm-accent', '--qm-button', '--qm-btn-ink'];

// `state`: `{project, pageId, selection, drag, preview, pickedButton,
// resize, picturePath}`; the editor state besides the project is
// optional; `picturePath` gives the address each picture is drawn with.
export function renderCanvas(canvas, state) {
  const { project, pageId, preview = false } = state;
  canvas.classList.toggle('editing', !preview);
  const variables = new Map(
    siteVariables(project?.site?.settings)
      .split(';')
      .map((d) => {
        const at = d.indexOf(':');
        return [d.slice(0, at), d.slice(at + 1)];
      }),
  );
  for (const name of SITE_PROPERTIES) {
    if (variables.has(name)) canvas.style.setProperty(name, variables.get(name));
    else canvas.style.removeProperty(name);
  }
  canvas.setAttribute('lang', siteLanguage(project));
  canvas.innerHTML = renderPage(project, currentPage(project, pageId), !preview, state, state.picturePath);
  updateCanvasStyles(canvas.ownerDocument, project);
}
