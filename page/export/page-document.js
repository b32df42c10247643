// The complete HTML document of one exported page: the rendered page in clean
// mode wrapped in a head with its title, description, sharing data, business
// data, icon and the site's style sheet. Runs no script and changes nothing.
import { asObject, readPicture } from '../model/values.js';
import { siteAddress } from '../model/settings.js';
import { escapeHtml } from '../lib/html.js';
import { siteLinks } from '../model/links.js';
import { pagesOf } from '../model/walkers.js';
import { renderPage, siteVariables } from '../render/renderer.js';
import { siteLanguage } from '../render/styles.js';
import { fontFilePath, preloadFaces } from '../render/font-rules.js';
import { isExportedPath, photoPathsInto } from './photos.js';
import { madeTabIcon } from './tab-icon.js';
import { businessDataBlock, contactDetails, pageDescription, pageTitle, sharePicture } from '../model/page-data.js';

export const CREDIT_COMMENT = '<!-- Made with Tavelune -->';

function meta(attribute, key, value) {
  return `<meta ${attribute}="${key}" content="${escapeHtml(value)}">`;
}

// The Open Graph lines and the share card line.
function sharingLines(project, fileName, title, description, share, sharePath) {
  const settings = asObject(asObject(asObject(project).site).settings);
  const siteName = typeof settings.siteName === 'string' ? settings.siteName.trim() : '';
  const address = siteAddress(settings);
  const lines = [meta('property', 'og:type', 'website'), meta('property', 'og:title', title)];
  if (siteName) lines.push(meta('property', 'og:site_name', siteName));
  if (description) lines.push(meta('property', 'og:description', description));
  if (address) {
    lines.push(meta('property', 'og:url', fileName === 'index.html' ? `${address}/` : `${address}/${fileName}`));
  }
  if (share && isExportedPath(sharePath)) {
    lines.push(meta('property', 'og:image', address ? `${address}/${sharePath}` : sharePath));
    if (share.own) lines.push(meta('property', 'og:image:width', '1200'), meta('property', 'og:image:height', '630'));
    if (share.alt) lines.push(meta('property', 'og:image:alt', share.alt));
    lines.push('<meta name="twitter:card" content="summary_large_image">');
  }
  return lines;
}

// What every page of an export shares, worked out once for the whole
// export: the page files (`siteLinks`), the contact details, which are
// found by walking the whole site, the tab icon: the person's own, or
// one made for the site so that no browser asks for a missing one, and
// whether the fonts are files of their own beside the pages (`fontFiles`,
// as in an export), which the pages then preload; otherwise the faces
// travel inside the style sheet. A promise, as the made icon is compressed
// in the background.
export async function exportShared(project, { fontFiles = true } = {}) {
  const settings = asObject(asObject(asObject(project).site).settings);
  return {
    links: siteLinks(project),
    contact: contactDetails(project),
    tabIcon: readPicture(settings.favicon) || (await madeTabIcon(settings)),
    fontFiles,
  };
}

// The lines that ask for the faces of the page's first screen before the
// style sheet names them.
function preloadLines(project, page) {
  return preloadFaces(project, page).map(
    (face) => `<link rel="preload" as="font" type="font/woff2" crossorigin href="${fontFilePath(face)}">`,
  );
}

// The exported document of `page` (the home page when not given). Pictures go
// into `collector` (favicon first, then the share picture, then the page's
// own pictures); without one they stay inline; a function in its place
// gives each picture's address itself. `shared` is what `exportShared`
// answers for the project, worked out once for all its pages.
export function pageDocument(project, credit, page, collector, styleName, shared) {
  const fileName = shared.links.byIndex[pagesOf(project).indexOf(page)] ?? 'index.html';
  const photoPath = photoPathsInto(collector);
  const settings = asObject(asObject(asObject(project).site).settings);
  const faviconPath = photoPath(shared.tabIcon);
  const share = sharePicture(project);
  const sharePath = share ? photoPath(share.uri) : '';
  const markup = renderPage(project, page, false, null, photoPath, shared.links);
  const title = pageTitle(project, page);
  const description = pageDescription(project, page);
  const lines = ['<!DOCTYPE html>', `<html lang="${siteLanguage(project)}">`, '<head>'];
  if (credit) lines.push(CREDIT_COMMENT);
  lines.push('<meta charset="UTF-8">', '<meta name="viewport" content="width=device-width, initial-scale=1">');
  lines.push(`<title>${escapeHtml(title)}</title>`);
  if (description) lines.push(meta('name', 'description', description));
  lines.push(...sharingLines(project, fileName, title, description, share, sharePath));
  const block = businessDataBlock(project, sharePath, shared.contact);
  if (block) lines.push(block.slice(0, -1));
  lines.push(`<link rel="icon" href="${escapeHtml(faviconPath)}">`);
  if (shared.fontFiles) lines.push(...preloadLines(project, page));
  lines.push(`<link rel="stylesheet" href="${escapeHtml(styleName)}">`, '</head>', '<body>');
  lines.push(
    `<div class="qm-site" style="${escapeHtml(siteVariables(settings))}">`,
    markup,
    '</div>',
    '</body>',
    '</html>',
  );
  return `${lines.join('\n')}\n`;
}
