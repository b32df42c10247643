// The two files that tell search engines about the site, written only when
// the site's public address is known (they must name full addresses):
// `sitemap.xml` lists the address of every page with the day the project
// last changed, and `robots.txt` lets every search engine read every page
// and names the site map.
import { asObject } from '../model/values.js';
import { readSettings, siteAddress } from '../model/settings.js';

export const SITEMAP_NAME = 'sitemap.xml';
export const ROBOTS_NAME = 'robots.txt';

const XML_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' };

function xmlText(value) {
  return value.replace(/[&<>"']/g, (c) => XML_ESCAPES[c]);
}

// The public address of a page file: the home page is the site's address
// itself. Written as a browser writes it (a host in other scripts as its
// ASCII form, other characters percent-encoded), as site maps ask.
export function pageAddress(address, fileName) {
  return new URL(fileName === 'index.html' ? `${address}/` : `${address}/${fileName}`).href;
}

// `[{name, data}]` of the site map and robots file for the exported pages
// `pageNames`, or none without a site address. Without a known day of the
// last change the site map gives none rather than a made-up one.
export function searchFiles(project, pageNames) {
  const settings = readSettings(asObject(asObject(asObject(project).site).settings));
  const address = siteAddress(settings);
  if (!address) return [];
  const lastChanged = settings.lastChanged ? `<lastmod>${settings.lastChanged}</lastmod>` : '';
  const urls = pageNames.map((name) => `<url><loc>${xmlText(pageAddress(address, name))}</loc>${lastChanged}</url>`);
  const sitemap = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    '<urlset xmlns="http://www.sitemaps.org/schemas/sitemap/0.9">',
    ...urls,
    '</urlset>',
    '',
  ].join('\n');
  const robots = ['User-agent: *', 'Allow: /', '', `Sitemap: ${pageAddress(address, SITEMAP_NAME)}`, ''].join('\n');
  return [
    { name: SITEMAP_NAME, data: sitemap },
    { name: ROBOTS_NAME, data: robots },
  ];
}
