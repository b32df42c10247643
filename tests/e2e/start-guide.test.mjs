// The Start Here guide is a standalone page opened from the About box with the
// system's browser, often offline: it must be valid HTML, load nothing from
// elsewhere, and every entry of its table of contents must lead somewhere.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { JSDOM } from 'jsdom';
import { repoRoot } from '../support/browser.mjs';

const guidePath = path.join(repoRoot, 'guide', 'Start-Here.html');
const html = fs.readFileSync(guidePath, 'utf8');
const doc = new JSDOM(html).window.document;

test('the guide passes the Nu HTML Checker without errors or warnings', () => {
  const vnu = path.join(path.dirname(createRequire(import.meta.url).resolve('vnu-jar')), 'build/dist/vnu.jar');
  // The checker reports on stderr, as JSON with one entry per problem.
  const run = spawnSync('java', ['-jar', vnu, '--format', 'json', guidePath], { encoding: 'utf8' });
  assert.deepEqual(JSON.parse(run.stderr).messages, []);
  assert.equal(run.status, 0);
});

test('the guide loads nothing from outside and its in-page links all have targets', () => {
  const external = [...doc.querySelectorAll('[src], link[href], a[href]')]
    .map((el) => el.getAttribute('src') ?? el.getAttribute('href'))
    .filter((ref) => !ref.startsWith('#'));
  assert.deepEqual(external, []);
  const targets = [...doc.querySelectorAll('a[href^="#"]')].map((a) => a.getAttribute('href').slice(1));
  assert.ok(targets.length >= 20);
  for (const id of targets) assert.ok(doc.getElementById(id), `#${id} exists`);
});

test('the guide has a chapter for each part of the editor and one on getting online', () => {
  const headings = [...doc.querySelectorAll('h2')].map((h) => h.textContent);
  for (const topic of [
    'start',
    'window',
    'Adding',
    'moving',
    'words',
    'Pictures',
    'links',
    'Sections',
    'Cards',
    'page',
    'menu bar',
    'whole website',
    'Preview',
    'Undo',
    'Saving',
    'Exporting',
    'Getting online',
    'Keyboard',
  ]) {
    assert.ok(
      headings.some((h) => h.includes(topic)),
      `a chapter about ${topic}`,
    );
  }
  const online =
    doc.getElementById('online').textContent +
    [...doc.querySelectorAll('#online ~ *')]
      .slice(0, 30)
      .map((n) => n.textContent)
      .join(' ');
  for (const words of ['index.html', 'style.css', 'fonts', 'photos', 'ZIP', 'drag']) {
    assert.ok(online.includes(words), `getting online mentions ${words}`);
  }
});
