import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blankProject } from '../../../page/model/factories.js';
import { readDay } from '../../../page/model/settings.js';
import { exportFileSet } from '../../../page/export/fileset.js';

function site(settings, pageNames = ['Home', 'Menu', 'Visit us']) {
  const p = blankProject();
  Object.assign(p.site.settings, settings);
  p.site.pages = pageNames.map((name, i) => ({
    id: i ? `pg-${i}` : 'home',
    name,
    sections: [{ id: `sec-${i}`, sectionType: 'custom', rows: [] }],
  }));
  return p;
}

const searchFilesOf = async (project) =>
  Object.fromEntries(
    (await exportFileSet(project, false))
      .filter((e) => e.name === 'sitemap.xml' || e.name === 'robots.txt')
      .map((e) => [e.name, e.data]),
  );

test('with the site address known, the site map lists every page with the day of the last change and robots.txt names it', async () => {
  const p = site({ siteUrl: 'www.CafeLuna.example/', lastChanged: '2026-11-30' });
  const names = (await exportFileSet(p, false)).map((e) => e.name);
  assert.deepEqual(names.slice(0, 6), [
    'index.html',
    'menu.html',
    'visit-us.html',
    'style.css',
    'sitemap.xml',
    'robots.txt',
  ]);
  const files = await searchFilesOf(p);
  assert.equal(
    files['sitemap.xml'],
    [
      '<?xml version="1.0" encoding="UTF-8"?>',
      '<urlset xmlns="http://www.sitemaps.org/schemas/sitemap/0.9">',
      '<url><loc>https://www.cafeluna.example/</loc><lastmod>2026-11-30</lastmod></url>',
      '<url><loc>https://www.cafeluna.example/menu.html</loc><lastmod>2026-11-30</lastmod></url>',
      '<url><loc>https://www.cafeluna.example/visit-us.html</loc><lastmod>2026-11-30</lastmod></url>',
      '</urlset>',
      '',
    ].join('\n'),
  );
  assert.equal(files['robots.txt'], 'User-agent: *\nAllow: /\n\nSitemap: https://www.cafeluna.example/sitemap.xml\n');
  const xml = new DOMParser().parseFromString(files['sitemap.xml'], 'application/xml');
  assert.equal(xml.getElementsByTagName('parsererror').length, 0);
  assert.equal(xml.getElementsByTagName('url').length, 3);
});

test('addresses in other scripts and in a folder; no day of change written when none is known', async () => {
  const files = await searchFilesOf(
    site({ siteUrl: 'https://kávéház.example/új', lastChanged: '2026-02-30' }, ['Home', 'Menu']),
  );
  assert.equal(
    files['sitemap.xml']
      .split('\n')
      .filter((line) => line.startsWith('<url>'))
      .join('\n'),
    [
      '<url><loc>https://xn--kvhz-5nac8c.example/%C3%BAj/</loc></url>',
      '<url><loc>https://xn--kvhz-5nac8c.example/%C3%BAj/menu.html</loc></url>',
    ].join('\n'),
  );
  assert.match(files['robots.txt'], /^Sitemap: https:\/\/xn--kvhz-5nac8c\.example\/%C3%BAj\/sitemap\.xml$/m);
});

test('without a usable site address neither file is written', async () => {
  for (const siteUrl of ['', '   ', 'localhost', 'ftp://cafe.example', 'cafe luna.example']) {
    assert.deepEqual(await searchFilesOf(site({ siteUrl, lastChanged: '2026-11-30' })), {}, JSON.stringify(siteUrl));
  }
});

test('the day of the last change reads only as a real calendar day', () => {
  const cases = [
    ['2026-12-15', '2026-12-15'],
    ['2024-02-29', '2024-02-29'],
    ['2026-02-29', ''],
    ['2026-13-01', ''],
    ['2026-1-5', ''],
    ['2026-12-15T10:00', ''],
    [20261215, ''],
    [null, ''],
  ];
  for (const [stored, read] of cases) assert.equal(readDay(stored), read, String(stored));
});
