// The site's whole style sheet for an export, and the generated style
// elements of the editing canvas.

import { asObject } from '../model/values.js';
import { readSettings } from '../model/settings.js';
import { BASE_SHEET } from './base-sheet.js';
import { buttonShapeRule, buttonSizeRules } from './buttons.js';
import { allFontFaces, embeddedFontAddress, fontRules, fontStyleSheet } from './font-rules.js';
import { imageCornerRules, imageShapeRules } from './image-rules.js';
import { linkLookRules, linkRules } from './link-rules.js';
import { withSiteSurvey } from './site-survey.js';

// `fontAddress(face)` gives each embedded face's source; by default the
// faces travel inside the sheet.
export function siteStyleSheet(project, fontAddress = embeddedFontAddress) {
  return withSiteSurvey(
    project,
    () =>
      `${BASE_SHEET.trim()}\n${fontStyleSheet(project, fontAddress)}${buttonShapeRule(project)}` +
      `${buttonSizeRules(project)}${imageCornerRules(project, '')}${imageShapeRules(project, '')}${linkRules(project, '')}` +
      `${linkLookRules(project, '')}`,
  );
}

// The site language: the `lang` of exported pages and of the canvas.
export function siteLanguage(project) {
  return readSettings(asObject(asObject(asObject(project).site).settings)).lang;
}

// The font rules scoped to the canvas.
export function canvasFontRules(project) {
  return fontRules(project)
    .replace(/\.qm-site\{/g, '#canvas.qm-site{')
    .replace(/(^|,)\.qm-el-text/gm, '$1#canvas .qm-el-text')
    .replace(/(^|,)(\.qm-nav-|\.qm-menu-btn)/gm, '$1#canvas $2')
    .replace(/^\.qm-btn\{/gm, '#canvas .qm-btn{');
}

// The button, picture and link rules scoped to the canvas.
export function canvasShapeRules(project) {
  const buttons = (buttonShapeRule(project) + buttonSizeRules(project)).replace(/^\.qm-btn/gm, '#canvas .qm-btn');
  const prefix = '#canvas ';
  return (
    buttons +
    imageCornerRules(project, prefix) +
    imageShapeRules(project, prefix) +
    linkRules(project, prefix) +
    linkLookRules(project, prefix)
  );
}

function styleElement(doc, id) {
  let element = doc.getElementById(id);
  if (!element) {
    element = doc.createElement('style');
    element.id = id;
    doc.head.appendChild(element);
  }
  return element;
}

function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

// Fills the canvas's three generated style elements in the document's head,
// making them on first use: every embedded face once, then the project's
// font rules and its shape and link rules, replaced only when they changed.
export function updateCanvasStyles(doc, project) {
  let faces = doc.getElementById('fontFaces');
  if (!faces) {
    // Written once: reading back the text of all faces would cost more than the rest of a redraw.
    faces = styleElement(doc, 'fontFaces');
    faces.textContent = allFontFaces();
  }
  withSiteSurvey(project, () => {
    setText(styleElement(doc, 'fontRules'), canvasFontRules(project));
    setText(styleElement(doc, 'shapeRules'), canvasShapeRules(project));
  });
}
