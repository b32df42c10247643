// The editor page draws its project on #canvas with the site renderer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openEditor, openProject } from '../support/editor-page.mjs';
import { everyElementProject } from '../fixtures/render/projects.mjs';

test('the editor shows the current project on its canvas in canvas mode, with the site sheet and every face', async () => {
  const b = await openEditor({ width: 1400, height: 900 });
  try {
    const first = await b.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return {
        site: canvas.classList.contains('qm-site'),
        sections: [...canvas.querySelectorAll('section.qm-section')].map((s) => s.dataset.sectionId),
        heading: canvas.querySelector('.qm-el-text.variant-heading h1')?.textContent,
        faces: (document.getElementById('fontFaces')?.textContent.match(/src:url\(data:font\/woff2/g) || []).length,
        fallbackFaces: (document.getElementById('fontFaces')?.textContent.match(/src:local\(/g) || []).length,
        sheet: document.getElementById('siteCss').textContent.startsWith('body,html{margin:0;padding:0}'),
      };
    });
    assert.deepEqual(first, {
      site: true,
      sections: ['sec-hero', 'sec-gallery'],
      heading: 'Café Luna',
      faces: 32,
      fallbackFaces: 30,
      sheet: true,
    });

    await openProject(b.page, everyElementProject());
    await b.page.waitForFunction(() => document.querySelector('#canvas header.qm-nav[data-menu-bar]'));
    const opened = await b.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return {
        accent: canvas.style.getPropertyValue('--qm-accent'),
        fontRules: document.getElementById('fontRules').textContent.split('\n')[0],
        footer: Boolean(canvas.querySelector('section[data-shared-footer][data-section-id="sec-foot"]')),
        headingFont: getComputedStyle(canvas.querySelector('.qm-el-text.variant-heading')).fontFamily,
      };
    });
    assert.deepEqual(opened, {
      accent: '#b83d0b',
      fontRules:
        '#canvas.qm-site{font-family:"QM Figtree", "QM Figtree Fallback", Arial, "Helvetica Neue", sans-serif;}',
      footer: true,
      headingFont: '"QM Fraunces", "QM Fraunces Fallback", Georgia, "Times New Roman", serif',
    });
    await b.page.evaluate(() => {
      document.querySelector('#canvas header').scrollIntoView();
      return document.fonts.ready;
    });
    await b.page.screenshot({ path: path.join(b.outDir, 'render-editor-canvas-1400.png') });
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
  }
});
