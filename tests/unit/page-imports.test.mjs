// The page's modules use only what lies below them, never in a circle:
// shared helpers at the bottom, then the document model, then rendering and
// the platform seam, then the parts built on them, then the editor, then the
// entry point.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const PAGE = fileURLToPath(new URL('../../page/', import.meta.url));

// Folders of page/ from the bottom up; a module may use its own folder and
// the folders of lower layers only. The scripts in page/ itself are the top:
// main.js, and the scripts of their own (the bridge the host injects, the
// early theme, the pipette window).
const TOP = '(page)';
const LAYERS = [
  ['lib', 'fonts'],
  ['model'],
  ['render', 'platform'],
  ['media', 'checks'],
  ['export', 'start'],
  ['editor'],
  [TOP],
];

const folderOf = (file) => (file.includes('/') ? file.split('/')[0] : TOP);
const layerOf = (file) => LAYERS.findIndex((folders) => folders.includes(folderOf(file)));

// Every module specifier in the source: static imports and re-exports, bare
// side-effect imports and dynamic imports with a literal path.
export function importsOf(source) {
  const found = [];
  const patterns = [
    /\b(?:import|export)\s[^'"`;]*?\bfrom\s*['"]([^'"]+)['"]/g,
    /\bimport\s*['"]([^'"]+)['"]/g,
    /\bimport\s*\(\s*['"]([^'"]+)['"]\s*\)/g,
  ];
  for (const pattern of patterns) for (const m of source.matchAll(pattern)) found.push(m[1]);
  return found;
}

// `modules`: page-relative path -> the page-relative paths it imports.
// Answers one sentence per wrong use: an unknown folder, an upward or
// sideways use, or a circle of imports.
export function importProblems(modules) {
  const problems = [];
  for (const [file, imports] of Object.entries(modules)) {
    const own = layerOf(file);
    if (own < 0) problems.push(`${file} is in a folder that has no layer`);
    for (const target of imports) {
      const layer = layerOf(target);
      const sameFolder = folderOf(file) === folderOf(target) && folderOf(file) !== TOP;
      if (own >= 0 && layer >= 0 && !sameFolder && layer >= own) {
        problems.push(`${file} imports ${target}: ${layer > own ? 'upward' : 'sideways'}`);
      }
    }
  }
  const state = new Map();
  const trail = [];
  const visit = (file) => {
    state.set(file, 'open');
    trail.push(file);
    for (const target of modules[file] ?? []) {
      if (state.get(target) === 'open') {
        problems.push(`circle of imports: ${[...trail.slice(trail.indexOf(target)), target].join(' -> ')}`);
      } else if (!state.has(target)) {
        visit(target);
      }
    }
    trail.pop();
    state.set(file, 'done');
  };
  for (const file of Object.keys(modules)) if (!state.has(file)) visit(file);
  return problems;
}

function pageModules() {
  const modules = {};
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (entry.name.endsWith('.js')) {
        const file = path.relative(PAGE, full).split(path.sep).join('/');
        modules[file] = importsOf(fs.readFileSync(full, 'utf8')).map((spec) =>
          path.posix.normalize(path.posix.join(path.posix.dirname(file), spec)),
        );
      }
    }
  };
  walk(PAGE);
  return modules;
}

test('the checker names upward and sideways uses and circles', () => {
  const problems = importProblems({
    'model/a.js': ['lib/x.js', 'render/r.js'],
    'render/r.js': ['model/a.js'],
    'editor/e.js': ['editor/f.js', 'export/d.js'],
    'editor/f.js': ['editor/e.js'],
    'export/d.js': ['start/s.js', 'main.js'],
    'start/s.js': ['platform/p.js'],
    'platform/p.js': [],
    'lib/x.js': [],
    'main.js': [],
    'stray/z.js': [],
  });
  assert.deepEqual(problems, [
    'model/a.js imports render/r.js: upward',
    'export/d.js imports start/s.js: sideways',
    'export/d.js imports main.js: upward',
    'stray/z.js is in a folder that has no layer',
    'circle of imports: model/a.js -> render/r.js -> model/a.js',
    'circle of imports: editor/e.js -> editor/f.js -> editor/e.js',
  ]);
});

test('the import reader finds static, re-exported, bare and dynamic imports', () => {
  const source = `import { a,
    b } from './a.js';
import * as c from "../c.js";
export { d } from './d.js';
import './e.js';
const f = await import('./f.js');
const g = 'import nothing from here';`;
  assert.deepEqual(importsOf(source), ['./a.js', '../c.js', './d.js', './e.js', './f.js']);
});

test('every module of the page uses only lower layers, never in a circle', () => {
  const modules = pageModules();
  assert.ok(Object.keys(modules).length > 50, 'the page modules were found');
  assert.deepEqual(importProblems(modules), []);
});
