// The preview document of one page: the page as a visitor's browser shows
// it, drawn by the same renderer in clean mode and with the same style sheet
// as the exported page, the sheet inlined and the pictures kept in place.
// Its one script (PREVIEW_SCRIPT) follows the site's links inside the
// preview; the readability check renders the same document off-screen.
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
  var first = document.currentScript && document.currentScript.getAttribute('data-scroll-to');
  var shown = first ? document.getElementById(first) : null;
  if (shown) {
    var root = document.documentElement;
    root.style.scrollBehavior = 'auto';
    shown.scrollIntoView();
    root.style.scrollBehavior = '';
  }
})();`;

// The whole preview document of `page`. `scrollTarget` is the id of an
// element to show at once; only letters, digits, "_" and "-" of it count.
export function previewDocument(project, page, scrollTarget = '') {
  const settings = asObject(asObject(asObject(project).site).settings);
  const target = String(scrollTarget ?? '').replace(/[^A-Za-z0-9_-]/g, '');
  const scrollTo = target ? ` data-scroll-to="${target}"` : '';
  return [
    '<!DOCTYPE html>',
    `<html lang="${siteLanguage(project)}">`,
    '<head>',
    '<meta charset="UTF-8">',
    '<meta name="viewport" content="width=device-width, initial-scale=1">',
    `<title>${escapeHtml(pageTitle(project, page))}</title>`,
    `<style>${siteStyleSheet(project)}</style>`,
    '</head>',
    '<body>',
    `<div class="qm-site" style="${escapeHtml(siteVariables(settings))}">`,
    renderPage(project, page, false),
    '</div>',
    `<script${scrollTo}>${PREVIEW_SCRIPT}</script>`,
    '</body>',
    '</html>',
    '',
  ].join('\n');
}
