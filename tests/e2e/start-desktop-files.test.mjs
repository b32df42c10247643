// Installing Tavelune makes it a desktop program: the install rules put the
// program with its guide, a command, the desktop entry, the project file types
// and the icons in place, and the desktop's own tools then open a
// double-clicked project file with Tavelune. The rules are installed here
// around a stand-in executable, so this runs without building the host.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repoRoot } from '../support/browser.mjs';

const desktopDir = path.join(repoRoot, 'desktop');

function run(cmd, args, env = process.env) {
  return execFileSync(cmd, args, { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// Configures, builds and installs a project made of one trivial C program
// named tavelune and the desktop install rules, into a fresh prefix.
function installIntoTemporaryPrefix() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tavelune-install-'));
  const src = path.join(root, 'src');
  fs.mkdirSync(src);
  fs.writeFileSync(path.join(src, 'main.c'), 'int main(void) { return 0; }\n');
  fs.writeFileSync(
    path.join(src, 'CMakeLists.txt'),
    [
      'cmake_minimum_required(VERSION 3.20)',
      'project(InstallCheck C)',
      'add_executable(tavelune main.c)',
      `include(${JSON.stringify(path.join(desktopDir, 'install.cmake'))})`,
      '',
    ].join('\n'),
  );
  run('cmake', ['-S', src, '-B', path.join(root, 'build')]);
  run('cmake', ['--build', path.join(root, 'build')]);
  run('cmake', ['--install', path.join(root, 'build'), '--prefix', path.join(root, 'prefix')]);
  return { root, prefix: path.join(root, 'prefix'), build: path.join(root, 'build') };
}

test('the install puts every file in its standard place, the guide beside the program', () => {
  const { root, prefix, build } = installIntoTemporaryPrefix();
  try {
    assert.ok(fs.existsSync(path.join(build, 'Start-Here.html')), 'the built program has the guide beside it too');
    for (const file of [
      'libexec/tavelune/tavelune',
      'libexec/tavelune/Start-Here.html',
      'share/applications/org.tavelune.Tavelune.desktop',
      'share/mime/packages/org.tavelune.Tavelune.xml',
      'share/icons/hicolor/scalable/apps/tavelune.svg',
      'share/icons/hicolor/48x48/apps/tavelune.png',
      'share/icons/hicolor/128x128/apps/tavelune.png',
      'share/icons/hicolor/256x256/apps/tavelune.png',
    ]) {
      assert.ok(fs.statSync(path.join(prefix, file)).isFile(), file);
    }
    // The command on the PATH leads to the program, whose folder holds the guide.
    const program = fs.realpathSync(path.join(prefix, 'bin/tavelune'));
    assert.equal(program, fs.realpathSync(path.join(prefix, 'libexec/tavelune/tavelune')));
    assert.ok(fs.existsSync(path.join(path.dirname(program), 'Start-Here.html')));
    assert.equal(
      fs.readFileSync(path.join(path.dirname(program), 'Start-Here.html'), 'utf8'),
      fs.readFileSync(path.join(repoRoot, 'guide/Start-Here.html'), 'utf8'),
    );
    run('desktop-file-validate', [path.join(prefix, 'share/applications/org.tavelune.Tavelune.desktop')]);
    // Installing again over an earlier install works.
    run('cmake', ['--install', path.join(root, 'build'), '--prefix', prefix]);
  } finally {
    fs.rmSync(root, { recursive: true, force: true });
  }
});

test('the icons are a valid SVG and PNGs of the sizes their names give', () => {
  run('xmllint', ['--noout', path.join(desktopDir, 'tavelune.svg')]);
  for (const size of [48, 128, 256]) {
    const png = fs.readFileSync(path.join(desktopDir, `tavelune-${size}.png`));
    assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
    assert.equal(png.readUInt32BE(16), size, `width of the ${size} icon`);
    assert.equal(png.readUInt32BE(20), size, `height of the ${size} icon`);
  }
});

test('after the install, project files of both extensions are recognised and open with Tavelune', () => {
  const { root, prefix } = installIntoTemporaryPrefix();
  try {
    const env = {
      ...process.env,
      PATH: `${path.join(prefix, 'bin')}:${process.env.PATH}`,
      XDG_DATA_DIRS: path.join(prefix, 'share'),
      XDG_DATA_HOME: path.join(root, 'home'),
      XDG_CONFIG_HOME: path.join(root, 'config'),
      XDG_CURRENT_DESKTOP: '',
    };
    const cases = [
      ['Corner Shop.tavelune', 'application/x-tavelune'],
      ['old site.quillmere', 'application/x-quillmere'],
    ];
    for (const [name, type] of cases) {
      const file = path.join(root, name);
      fs.writeFileSync(file, '{\n  "formatVersion": 2,\n  "site": {}\n}\n');
      const info = run('gio', ['info', '-a', 'standard::content-type', file], env);
      assert.match(info, new RegExp(`standard::content-type: ${type.replace('/', '\\/')}\\n`), name);
      assert.equal(run('xdg-mime', ['query', 'default', type], env).trim(), 'org.tavelune.Tavelune.desktop', type);
      assert.match(
        run('gio', ['mime', type], env),
        /Default application for .*: org\.tavelune\.Tavelune\.desktop/,
        type,
      );
    }
  } finally {
    fs.rmSync(root, { recursive: true, force: true });
  }
});
