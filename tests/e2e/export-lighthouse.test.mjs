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
// site name on a dark bar and a pale yellow link button on white. Lighthouse
// would rightly mark each of these down. Its empty section and its cream card
// in a dark section stay: the one exports as an empty band, the other with
// dark words.
function mendedEveryFeature() {
  const project = everyFeatureProject();
  const settings = project.site.settings;
  settings.nav.nameColor = '#ffffff';
  settings.buttonColor = '#8a4b00';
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
  const entries = await exportFileSet(project, true);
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
