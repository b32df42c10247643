// The desktop entry and the MIME type make a double-clicked project file open
// in Tavelune. Registers both in a throw-away data folder, the way an install
// does, and asks the desktop's own tools what they make of them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repoRoot } from '../support/browser.mjs';

const desktopDir = path.join(repoRoot, 'desktop');

function run(cmd, args, env) {
  return execFileSync(cmd, args, { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

test('the desktop entry passes desktop-file-validate', () => {
  // Throws (and fails the test) with the validator's complaints on any error.
  const out = run('desktop-file-validate', [path.join(desktopDir, 'tavelune.desktop')], process.env);
  assert.equal(out.trim(), '');
});

test('the icons are a valid SVG and PNGs of the sizes their names give', () => {
  const svg = fs.readFileSync(path.join(desktopDir, 'tavelune.svg'), 'utf8');
  assert.match(svg, /^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg"/);
  run('xmllint', ['--noout', path.join(desktopDir, 'tavelune.svg')], process.env);
  for (const size of [48, 128, 256]) {
    const png = fs.readFileSync(path.join(desktopDir, `tavelune-${size}.png`));
    assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
    assert.equal(png.readUInt32BE(16), size, `width of the ${size} icon`);
    assert.equal(png.readUInt32BE(20), size, `height of the ${size} icon`);
  }
});

test('project files of both extensions are recognised and open with Tavelune', () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tavelune-xdg-'));
  try {
    const share = path.join(root, 'share');
    const bin = path.join(root, 'bin');
    for (const dir of ['share/applications', 'share/mime/packages', 'home', 'config', 'bin']) {
      fs.mkdirSync(path.join(root, dir), { recursive: true });
    }
    fs.copyFileSync(path.join(desktopDir, 'tavelune.desktop'), path.join(share, 'applications/tavelune.desktop'));
    fs.copyFileSync(path.join(desktopDir, 'tavelune-mime.xml'), path.join(share, 'mime/packages/tavelune.xml'));
    // GLib only offers desktop entries whose program it can find on the PATH.
    fs.writeFileSync(path.join(bin, 'tavelune'), '#!/bin/sh\n', { mode: 0o755 });
    const env = {
      ...process.env,
      PATH: `${bin}:${process.env.PATH}`,
      XDG_DATA_DIRS: share,
      XDG_DATA_HOME: path.join(root, 'home'),
      XDG_CONFIG_HOME: path.join(root, 'config'),
      XDG_CURRENT_DESKTOP: '',
    };
    run('update-mime-database', [path.join(share, 'mime')], env);
    run('update-desktop-database', [path.join(share, 'applications')], env);

    const cases = [
      ['Corner Shop.tavelune', 'application/x-tavelune'],
      ['old site.quillmere', 'application/x-quillmere'],
    ];
    for (const [name, type] of cases) {
      const file = path.join(root, name);
      fs.writeFileSync(file, '{\n  "formatVersion": 2,\n  "site": {}\n}\n');
      const info = run('gio', ['info', '-a', 'standard::content-type', file], env);
      assert.match(info, new RegExp(`standard::content-type: ${type.replace('/', '\\/')}\\n`), name);
      assert.equal(run('xdg-mime', ['query', 'default', type], env).trim(), 'tavelune.desktop', type);
      assert.match(run('gio', ['mime', type], env), /Default application for .*: tavelune\.desktop/, type);
    }
  } finally {
    fs.rmSync(root, { recursive: true, force: true });
  }
});
