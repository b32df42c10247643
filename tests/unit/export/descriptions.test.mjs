// A site the checks before export find nothing wrong with about its
// descriptions writes a description into every page; a template as it comes
// has none, and the checks say so.
import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blankProject } from '../../../page/model/factories.js';
import { TEMPLATES, buildTemplateProject } from '../../../page/model/templates.js';
import { exportChecks } from '../../../page/checks/export-checks.js';
import { exportFileSet } from '../../../page/export/fileset.js';

const NO_SITE_DESCRIPTION =
  'No short description yet. Google will pick its own text for the grey line under your name.';

// The description of every exported page, '' where a page has none.
const descriptions = async (project) =>
  (await exportFileSet(project, false))
    .filter((e) => e.name.endsWith('.html'))
    .map((e) => (/<meta name="description" content="([^"]*)">/.exec(e.data) ?? ['', ''])[1]);

function threePages() {
  const p = blankProject();
  Object.assign(p.site.settings, { siteName: 'Café Luna', description: 'Coffee and cake in town.' });
  p.site.pages = ['Home', 'Menu', 'Visit'].map((name, i) => ({
    id: i ? `pg-${i}` : 'home',
    name,
    description: i ? `The ${name.toLowerCase()} of Café Luna.` : undefined,
    sections: [
      {
        id: `sec-${i}`,
        sectionType: 'custom',
        rows: [{ id: `row-${i}`, elements: [{ id: `el-${i}`, type: 'text', colSpan: 12, props: { text: name } }] }],
      },
    ],
  }));
  return p;
}

test('a site whose checks are clean has its description on every page', async () => {
  const p = threePages();
  assert.deepEqual(exportChecks(p), []);
  assert.deepEqual(await descriptions(p), [
    'Coffee and cake in town.',
    'The menu of Café Luna.',
    'The visit of Café Luna.',
  ]);
});

test('templates: none carries a description; with one filled in every page has it', async () => {
  for (const template of TEMPLATES) {
    const p = buildTemplateProject(template);
    assert.ok(exportChecks(p).includes(NO_SITE_DESCRIPTION), template.key);
    assert.ok(
      (await descriptions(p)).every((d) => d === ''),
      template.key,
    );
    Object.assign(p.site.settings, { siteName: 'Café Luna', description: 'Fresh coffee & cake.' });
    assert.ok(!exportChecks(p).some((finding) => /description of its own|No short description/.test(finding)));
    assert.deepEqual(
      await descriptions(p),
      p.site.pages.map(() => 'Fresh coffee &amp; cake.'),
      template.key,
    );
  }
});
