import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import { JSDOM } from 'jsdom';
import { PREVIEW_SCRIPT, previewDocument, previewParts, previewShell } from '../../../page/render/preview-document.js';
import { exportShared, pageDocument } from '../../../page/export/page-document.js';
import { siteStyleSheet } from '../../../page/render/styles.js';
import { TEMPLATES, buildTemplateProject } from '../../../page/model/templates.js';
import { everyFeatureProject } from '../../fixtures/export/every-feature.mjs';
import { twoPageProject } from '../../fixtures/model/two-pages.mjs';

const parse = (html) => new JSDOM(html).window.document;

// The site's container with everything in it, as written in a document.
const siteBlock = (html) => html.slice(html.indexOf('<div class="qm-site"'), html.lastIndexOf('</div>') + 6);

test('the desktop host allows the preview script by its hash, and no other inline script', () => {
  const scheme = fs.readFileSync(new URL('../../../host/src/shell/scheme.cpp', import.meta.url), 'utf8');
  const hash = createHash('sha256').update(PREVIEW_SCRIPT, 'utf8').digest('base64');
  const hashes = [...scheme.matchAll(/'sha256-([A-Za-z0-9+/=]+)'/g)].map((m) => m[1]);
  assert.deepEqual(hashes, [hash], `the host's policy must allow exactly 'sha256-${hash}'`);
});

test('the preview shows what the export writes: the same site markup and the same style sheet', async () => {
  const projects = [
    ['every feature', everyFeatureProject()],
    ...TEMPLATES.map((template) => [template.key, buildTemplateProject(template)]),
  ];
  for (const [name, project] of projects) {
    const shared = await exportShared(project);
    for (const page of project.site.pages) {
      const preview = previewDocument(project, page);
      // Without a picture collector the export keeps pictures inline, as the preview does.
      const exported = pageDocument(project, false, page, null, 'style.css', shared);
      assert.equal(siteBlock(preview), siteBlock(exported), `${name}, page ${page.id}`);
      const doc = parse(preview);
      // The font faces stand in a sheet of their own, before the rest, in their order.
      const [fonts, sheet] = [...doc.querySelectorAll('style')].map((style) => style.textContent);
      const faces = siteStyleSheet(project).match(/@font-face\{[^}]*\}\n?/g) ?? [];
      assert.equal(fonts, faces.join(''), name);
      assert.equal(
        sheet,
        faces.reduce((rest, face) => rest.replace(face, ''), siteStyleSheet(project)),
        name,
      );
      assert.ok(!sheet.includes('@font-face'), name);
      assert.equal(doc.title, parse(exported).title, name);
      assert.equal(doc.documentElement.lang, parse(exported).documentElement.lang, name);
    }
  }
});

test('the preview document: clean markup, links between pages as file names, one script', () => {
  const project = everyFeatureProject();
  const doc = parse(previewDocument(project, project.site.pages[0]));
  assert.equal(doc.querySelector('meta[name=viewport]').content, 'width=device-width, initial-scale=1');
  assert.equal(doc.querySelector('meta[charset]').getAttribute('charset'), 'UTF-8');
  assert.equal(doc.querySelectorAll('[data-el-id], [data-section-id], [contenteditable]').length, 0);
  assert.equal(doc.querySelectorAll('link, meta[property], script[type]').length, 0);
  const hrefs = [...doc.querySelectorAll('a[href]')].map((a) => a.getAttribute('href'));
  assert.ok(hrefs.includes('menu-prices.html'), hrefs.join(' '));
  assert.ok(!hrefs.some((href) => href.startsWith('page:')), hrefs.join(' '));
  const scripts = [...doc.querySelectorAll('script')];
  assert.equal(scripts.length, 1);
  assert.equal(scripts[0].textContent, PREVIEW_SCRIPT);
  assert.equal(scripts[0].parentNode, doc.body);
  assert.equal(scripts[0].hasAttribute('data-scroll-to'), false);
});

test('the scroll target keeps only letters, digits, "_" and "-"', () => {
  const project = twoPageProject();
  const page = project.site.pages[1];
  const cases = [
    ['sec-c', 'sec-c'],
    ['sec_c-2', 'sec_c-2'],
    ['"><img src=x onerror=alert(1)>', 'imgsrcxonerroralert1'],
    ['#é', null],
    ['', null],
    [null, null],
  ];
  for (const [target, kept] of cases) {
    const script = parse(previewDocument(project, page, target)).querySelector('script');
    assert.equal(script.getAttribute('data-scroll-to'), kept, String(target));
  }
});

test('the kept frame starts from an empty preview document, which the parts of a page fill', () => {
  const shell = parse(previewShell());
  assert.equal(shell.title, '');
  assert.deepEqual(
    [...shell.querySelectorAll('style')].map((style) => [style.id, style.textContent]),
    [
      ['previewFonts', ''],
      ['previewSheet', ''],
    ],
  );
  assert.deepEqual(
    [...shell.body.children].map((node) => [node.tagName, node.textContent]),
    [['SCRIPT', PREVIEW_SCRIPT]],
  );
  const project = everyFeatureProject();
  const page = project.site.pages[0];
  const parts = previewParts(project, page);
  const whole = parse(previewDocument(project, page));
  assert.equal(parts.title, whole.title);
  assert.equal(parts.lang, whole.documentElement.lang);
  assert.equal(parts.fonts, whole.getElementById('previewFonts').textContent);
  assert.equal(parts.sheet, whole.getElementById('previewSheet').textContent);
  assert.ok(parts.fonts.includes('@font-face'), 'the project has fonts of its own');
  assert.equal(siteBlock(previewDocument(project, page)), parts.body);
});
