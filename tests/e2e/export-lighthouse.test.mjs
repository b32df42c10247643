// Lighthouse (mobile) on exported sites served from 127.0.0.1 with Debian's
// Chromium: every template with its name and description filled in, and every
// page of a project using every feature, score 100 for accessibility, best
// practices and search engines. Speed is measured by bench/lighthouse.
import '../support/dom.mjs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { failedAudits, runLighthouse, startLighthouseBrowser, writeFileSet } from '../support/lighthouse.mjs';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';
import { exportFileSet } from '../../page/export/fileset.js';
import { everyFeatureProject } from '../fixtures/export/every-feature.mjs';

const CATEGORIES = ['accessibility', 'best-practices', 'seo'];

function namedTemplate(template) {
  const project = buildTemplateProject(template);
  Object.assign(project.site.settings, {
    siteName: 'Café Luna',
    description: 'Fresh coffee and cake in the heart of town, baked every morning.',
  });
  return project;
}

// The every-feature project with the colours it chose for showing off mended
// the way the readability check asks: the fixture puts the accent-coloured
// site name on a dark bar, white words on a cream card and a pale yellow link
// button on white, and an empty section whose "Drag elements here" box is
// grey on white. Lighthouse would rightly mark each of these down.
function mendedEveryFeature() {
  const project = everyFeatureProject();
  const settings = project.site.settings;
  settings.nav.nameColor = '#ffffff';
  settings.buttonColor = '#8a4b00';
  const sections = project.site.pages[0].sections;
  project.site.pages[0].sections = sections.filter((s) => s.id !== 'sec-empty');
  const creamCards = [];
  const walk = (elements) => {
    for (const el of elements) {
      if (el.type !== 'card') continue;
      if (el.props.background?.value === '#fff3d6') creamCards.push(el);
      walk(el.props.children || []);
    }
  };
  for (const section of project.site.pages[0].sections) for (const row of section.rows) walk(row.elements);
  assert.equal(creamCards.length, 1, 'the cream card of the fixture');
  Object.assign(creamCards[0].props, { background: { type: 'color', value: '#5a2e0e' }, textTone: 'light' });
  return project;
}

let browser;
let root;
before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'export-lighthouse-'));
  browser = await startLighthouseBrowser();
});
after(async () => {
  await browser?.close();
  fs.rmSync(root, { recursive: true, force: true });
});

// Exports `project` into its own folder and scores the pages named by `pick`.
async function scores(label, project, pick) {
  const dir = path.join(root, label.replace(/ /g, '-'));
  const entries = exportFileSet(project, true);
  writeFileSet(dir, entries);
  const pages = pick(entries.filter((e) => e.name.endsWith('.html')).map((e) => e.name));
  for (const page of pages) {
    const lhr = await runLighthouse(browser.port, dir, page, CATEGORIES);
    for (const category of CATEGORIES) {
      const score = lhr.categories[category].score * 100;
      assert.equal(score, 100, `${label}, ${page}, ${category}: ${failedAudits(lhr, category).join('; ')}`);
    }
  }
}

for (const template of TEMPLATES) {
  test(`the ${template.key} template scores 100 for accessibility, best practices and search engines`, () =>
    scores(`template ${template.key}`, namedTemplate(template), (pages) => pages.slice(0, 1)));
}

test('every page of a project using every feature scores 100 for accessibility, best practices and search engines', () =>
  scores('every feature', mendedEveryFeature(), (pages) => pages));
