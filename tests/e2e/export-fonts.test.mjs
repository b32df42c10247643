// The fallback faces of exported sites in a real Chromium: each template's
// home page drawn with only the fallback faces (as a visitor sees it while the
// embedded faces load) against the same page with its faces, at 390 and 1280
// wide. The fallback faces must be found on this machine, every text must
// keep its line height and come within 8% of its width on one line (short
// headings in title case differ most), and the page
// must move far less than with the plain fallback fonts.
import '../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openBrowser } from '../support/browser.mjs';
import { writeFileSet } from '../support/lighthouse.mjs';
import { startServer } from '../support/server.mjs';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';
import { exportFileSet } from '../../page/export/fileset.js';

// The style sheet without the embedded faces, and without the fallback faces too.
const withoutFaces = (css) =>
  css
    .split('\n')
    .filter((line) => !line.includes('src:url('))
    .join('\n');
const withoutFallbacks = (css) =>
  withoutFaces(css)
    .split('\n')
    .filter((line) => !line.includes('src:local('))
    .join('\n');

// Every text of the page: its one-line width and line height, and the top
// and height of every box of the site.
function measure() {
  return document.fonts.ready.then(() => {
    const texts = [...document.querySelectorAll('.qm-el-text, .qm-btn, .qm-nav-name, .qm-nav-links a')].map((e) => {
      const probe = document.createElement('span');
      probe.style.cssText = 'white-space:nowrap;position:absolute;left:0;top:0';
      probe.textContent = e.textContent.trim();
      e.append(probe);
      const box = probe.getBoundingClientRect();
      probe.remove();
      return { text: probe.textContent.slice(0, 40), width: box.width, height: box.height };
    });
    const boxes = [...document.querySelectorAll('.qm-site *')].map((e) => {
      const r = e.getBoundingClientRect();
      return [r.top, r.height];
    });
    const faces = [...document.fonts].filter((f) => f.family.endsWith(' Fallback')).map((f) => f.status);
    return { texts, boxes, faces };
  });
}

// The largest move of any box's top or height between two drawings.
function largestMove(a, b) {
  let most = 0;
  a.boxes.forEach((box, i) => {
    for (const k of [0, 1]) most = Math.max(most, Math.abs(box[k] - b.boxes[i][k]));
  });
  return most;
}

test('the fallback faces take the room of the embedded faces on every template', async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'export-fonts-'));
  const b = await openBrowser({ width: 390, height: 900 });
  const served = await startServer(root);
  try {
    for (const template of TEMPLATES) {
      const project = buildTemplateProject(template);
      project.site.settings.siteName = 'Café Luna';
      const entries = await exportFileSet(project, false);
      const dir = path.join(root, template.key);
      writeFileSet(dir, entries);
      const css = entries.find((e) => e.name === 'style.css').data;
      const home = entries.find((e) => e.name === 'index.html').data;
      for (const [name, sheet] of [
        ['fallback', withoutFaces(css)],
        ['plain', withoutFallbacks(css)],
      ]) {
        fs.writeFileSync(path.join(dir, `${name}.css`), sheet);
        // Nor does the page ask for the faces ahead.
        const page = home.replace('href="style.css"', `href="${name}.css"`).replace(/^<link rel="preload".*\n/gm, '');
        fs.writeFileSync(path.join(dir, `${name}.html`), page);
      }
      for (const width of [390, 1280]) {
        const where = `${template.key} at ${width}`;
        await b.page.setViewportSize({ width, height: 900 });
        const drawn = {};
        for (const name of ['index', 'fallback', 'plain']) {
          await b.page.goto(`${served.address}/${template.key}/${name}.html`, { waitUntil: 'load' });
          drawn[name] = await b.page.evaluate(measure);
        }
        assert.ok(drawn.fallback.faces.length > 0, where);
        // Only the faces of the weights the page draws are loaded; none fails.
        assert.ok(drawn.fallback.faces.includes('loaded') && !drawn.fallback.faces.includes('error'), where);
        drawn.index.texts.forEach((real, i) => {
          const stand = drawn.fallback.texts[i];
          if (real.width === 0) return; // hidden, such as the menu's links behind its button on a phone
          const what = `${where}, "${real.text}"`;
          assert.ok(Math.abs(stand.height - real.height) < 0.5, `${what}: ${stand.height} high, not ${real.height}`);
          const ratio = stand.width / real.width;
          assert.ok(ratio > 0.92 && ratio < 1.08, `${what}: ${stand.width} wide, not ${real.width}`);
        });
        const moved = largestMove(drawn.index, drawn.fallback);
        const plainMoved = largestMove(drawn.index, drawn.plain);
        assert.ok(moved <= plainMoved / 2, `${where}: moves ${moved} px with fallback faces, ${plainMoved} without`);
      }
    }
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
    await served.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});
