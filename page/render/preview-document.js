// The preview document of one page: the page as a visitor's browser shows
// it, drawn by the same renderer in clean mode and with the same style sheet
// as the exported page, the sheet inlined and the pictures kept in place.
// Its one script (PREVIEW_SCRIPT) follows the site's links inside the
// preview and lets the editor keep one preview frame alive: the editor loads
// an empty preview document once (previewShell) and then sends each page's
// parts (previewParts) by message, so the frame's process, its parsed fonts
// and its style sheet stay from one Preview to the next.
import { asObject } from '../model/values.js';
import { pageTitle } from '../model/page-data.js';
import { escapeHtml } from '../lib/html.js';
import { renderPage, siteVariables } from './renderer.js';
import { siteLanguage, siteStyleSheet } from './styles.js';

// Handles every click in the preview. A link to a page file (with an
// optional anchor) is handed to the editor as `{tavelunePage, hash}`; a link
// to an anchor scrolls there (or to the top for "#" and "#top") and puts the
// anchor into the document's address, so the phone menu's `:target` marks
// work; any other link is left to the browser. Its `data-scroll-to` names
// the element to show at once when the document opens.
//
// A message from the parent window `{tavelunePreview: parts}` puts a page in
// (see previewParts; a part left out stays as it was, and `scrollTo` names
// the element to show, else the page opens at its top); `{tavelunePreview:
// null}` empties the page, which stops its videos and sounds. New fonts are
// loaded at once, even in a hidden frame where no text asks for them yet.
//
// The desktop host allows this script, and no other inline script, by its
// hash: changing one character here means changing the host's hash too
// (tests/unit/render/preview-document.test.mjs names the new one).
export const PREVIEW_SCRIPT = `(function () {
  var PAGE = /^([a-z0-9][a-z0-9-]*\\.html)(?:#([A-Za-z0-9_-]+))?$/;
  document.addEventListener('click', function (event) {
    var link = event.target instanceof Element ? event.target.closest('a[href]') : null;
    if (!link) return;
    var href = link.getAttribute('href');
    var page = PAGE.exec(href);
    if (page) {
      event.preventDefault();
      parent.postMessage({ tavelunePage: page[1], hash: page[2] || '' }, '*');
      return;
    }
    if (href.charAt(0) !== '#') return;
    event.preventDefault();
    var id = href.slice(1);
    try {
      id = decodeURIComponent(id);
    } catch (e) {}
    var target = id ? document.getElementById(id) : null;
    if (target) {
      if (getComputedStyle(target).position !== 'fixed') target.scrollIntoView();
    } else if (id === '' || id === 'top') {
      window.scrollTo(0, 0);
    } else {
      return;
    }
    var address = location.href.split('#')[0] + '#' + id;
    try {
      location.replace(address);
    } catch (e) {
      try {
        history.replaceState(null, '', address);
      } catch (e2) {}
    }
  });
  function show(id) {
    var shown = id ? document.getElementById(id) : null;
    var root = document.documentElement;
    root.style.scrollBehavior = 'auto';
    // Reading the style back makes the scroll below use it: instant.
    getComputedStyle(root).scrollBehavior;
    if (shown) shown.scrollIntoView();
    else window.scrollTo(0, 0);
    root.style.scrollBehavior = '';
  }
  function put(id, text) {
    var style = document.getElementById(id);
    if (typeof text !== 'string' || style.textContent === text) return;
    style.textContent = text;
    if (id === 'previewFonts' && document.fonts) {
      getComputedStyle(document.documentElement).color;
      document.fonts.forEach(function (face) {
        face.load().catch(function () {});
      });
    }
  }
  window.addEventListener('message', function (event) {
    var data = event.data;
    if (event.source !== parent || !data || typeof data !== 'object' || !('tavelunePreview' in data)) return;
    var parts = data.tavelunePreview;
    if (location.hash) {
      try {
        location.replace(location.href.split('#')[0] + '#');
      } catch (e) {}
    }
    if (!parts || typeof parts !== 'object') {
      document.title = '';
      document.body.textContent = '';
      return;
    }
    if (typeof parts.lang === 'string') document.documentElement.lang = parts.lang;
    if (typeof parts.title === 'string') document.title = parts.title;
    put('previewFonts', parts.fonts);
    put('previewSheet', parts.sheet);
    if (typeof parts.body === 'string') document.body.innerHTML = parts.body;
    show(typeof parts.scrollTo === 'string' ? parts.scrollTo : '');
  });
  var first = document.currentScript && document.currentScript.getAttribute('data-scroll-to');
  if (first) show(first);
})();`;

// The @font-face rules of a style sheet apart from the rest: the fonts go
// into a style element of their own, so a changed colour or size leaves the
// fonts parsed and loaded. Font faces apply in their own order whatever the
// rules around them, so the two sheets draw as the one.
const FONT_FACE = /@font-face\{[^}]*\}\n?/g;

// The site's style sheet as `{fonts, sheet}`: its font faces, and the rest.
export function previewSheets(project) {
  const sheet = siteStyleSheet(project);
  return { fonts: (sheet.match(FONT_FACE) ?? []).join(''), sheet: sheet.replace(FONT_FACE, '') };
}

// The parts of the preview of `page`: the document's language and title, its
// fonts and the rest of its style sheet, and the site's markup that fills the
// body, drawn by the same renderer and with the same sheet as the export.
export function previewParts(project, page) {
  const settings = asObject(asObject(asObject(project).site).settings);
  return {
    lang: siteLanguage(project),
    title: pageTitle(project, page),
    ...previewSheets(project),
    body: `<div class="qm-site" style="${escapeHtml(siteVariables(settings))}">\n${renderPage(project, page, false)}\n</div>`,
  };
}

const EMPTY = { lang: '', title: '', fonts: '', sheet: '', body: '' };

// A whole preview document from its parts (empty parts give the document the
// kept frame starts with). `scrollTo` is the id of an element to show at
// once; only letters, digits, "_" and "-" of it count.
function documentOf(parts, scrollTo = '') {
  const target = String(scrollTo ?? '').replace(/[^A-Za-z0-9_-]/g, '');
  const scrollAttribute = target ? ` data-scroll-to="${target}"` : '';
  return [
    '<!DOCTYPE html>',
    `<html lang="${escapeHtml(parts.lang)}">`,
    '<head>',
    '<meta charset="UTF-8">',
    '<meta name="viewport" content="width=device-width, initial-scale=1">',
    `<title>${escapeHtml(parts.title)}</title>`,
    `<style id="previewFonts">${parts.fonts}</style>`,
    `<style id="previewSheet">${parts.sheet}</style>`,
    '</head>',
    '<body>',
    parts.body,
    `<script${scrollAttribute}>${PREVIEW_SCRIPT}</script>`,
    '</body>',
    '</html>',
    '',
  ].join('\n');
}

// The whole preview document of `page`, scrolled to `scrollTarget`.
export function previewDocument(project, page, scrollTarget = '') {
  return documentOf(previewParts(project, page), scrollTarget);
}

// The empty preview document the kept frame is loaded with once.
export function previewShell() {
  return documentOf(EMPTY);
}
