// Every exported page and style sheet passes the Nu HTML Checker, and the
// exported folder refers to nothing outside itself.
import '../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { nuCheckerErrors } from '../support/nu-checker.mjs';
import { blankProject, defaultProject } from '../../page/model/factories.js';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';
import { exportFileSet } from '../../page/export/fileset.js';
import { everyFeatureProject } from '../fixtures/export/every-feature.mjs';

function projects() {
  return [
    ['default', defaultProject()],
    ['blank', blankProject()],
    ...TEMPLATES.map((t) => [`template-${t.key}`, buildTemplateProject(t)]),
    ['every-feature', everyFeatureProject()],
  ];
}

function writeFolder(dir, entries) {
  for (const { name, data } of entries) {
    const file = path.join(dir, name);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, data);
  }
}

// Addresses an exported file loads or links to, with what kind of reference each is.
function references(name, raw) {
  const refs = [];
  const text = name.endsWith('.html') ? raw.replace(/&#39;/g, "'").replace(/&quot;/g, '"') : raw;
  if (name.endsWith('.html')) {
    for (const [, tag, , value] of text.matchAll(
      /<(link|img|a|script|iframe|source|video|audio)\b[^>]*?\s(href|src)="([^"]*)"/g,
    )) {
      refs.push({ kind: tag === 'a' ? 'link' : 'resource', value: value.replace(/&amp;/g, '&') });
    }
    assert.doesNotMatch(text, /\ssrcset=|<base\b|<iframe\b|<object\b|<embed\b/i, name);
  }
  for (const [, value] of text.matchAll(/url\(\s*['"]?([^'")]*)['"]?\s*\)/g))
    refs.push({ kind: 'resource', value: value.replace(/&amp;/g, '&') });
  for (const [, value] of text.matchAll(/@import\s+(?:url\()?['"]?([^'")\s;]+)/g))
    refs.push({ kind: 'resource', value });
  return refs;
}

test('every exported page and style sheet passes the Nu HTML Checker and stays self-contained', async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'export-check-'));
  try {
    for (const [name, project] of projects()) {
      const entries = await exportFileSet(project, true);
      const dir = path.join(root, name);
      writeFolder(dir, entries);
      const names = new Set(entries.map((e) => e.name));
      for (const { name: file, data } of entries) {
        if (typeof data !== 'string') continue;
        if (file.endsWith('.html')) {
          const withoutData = data.replace(/<script type="application\/ld\+json">[^<]*<\/script>/g, '');
          assert.doesNotMatch(withoutData, /<script|\son[a-z]+=|javascript:/i, `${name}/${file} runs no script`);
        }
        for (const { kind, value } of references(file, data)) {
          if (value.startsWith('data:')) {
            assert.equal(kind, 'resource');
            continue;
          }
          if (kind === 'link') {
            if (/^(https?:|mailto:|tel:|#)/i.test(value)) continue;
            const target = value.split('#')[0];
            assert.ok(names.has(target), `${name}/${file} links to ${value}, which the export does not hold`);
            continue;
          }
          assert.ok(!/^[a-z][a-z0-9+.-]*:|^\/\//i.test(value), `${name}/${file} loads ${value} from outside the site`);
          assert.ok(names.has(value), `${name}/${file} loads ${value}, which the export does not hold`);
        }
      }
    }
    const checkedFiles = fs
      .readdirSync(root, { recursive: true })
      .filter((f) => /\.(html|css)$/.test(f))
      .map((f) => path.join(root, f));
    assert.deepEqual(nuCheckerErrors(checkedFiles, root), []);
    assert.equal(checkedFiles.filter((f) => f.endsWith('style.css')).length, projects().length);
  } finally {
    fs.rmSync(root, { recursive: true, force: true });
  }
});
