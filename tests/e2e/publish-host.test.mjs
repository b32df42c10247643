// Publishing through the real desktop host to real servers on 127.0.0.1:
// OpenSSH's sshd (SFTP) and vsftpd (FTP with TLS), started here with
// throwaway keys, certificates and a throwaway account, and a real Secret
// Service (gnome-keyring) on the session's bus for the kept password.
// The host's publishing commands are called as the bridge calls them.
// Needs root (the servers check the account's password) and the host built.
import '../support/dom.mjs';
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { spawn } from 'node:child_process';
import net from 'node:net';
import { randomBytes } from 'node:crypto';
import { repoRoot } from '../support/server.mjs';
import { exportFileSet } from '../../page/export/fileset.js';
import { buildTemplateProject, templateByKey } from '../../page/model/templates.js';
import { addPage, deletePage, renamePage } from '../../page/model/page-edits.js';
import { encodePng } from '../../page/export/png.js';

process.env.TAVELUNE_BIN ??= path.join(repoRoot, 'build', 'tavelune');
process.env.TAVELUNE_TEST_BIN ??= path.join(repoRoot, 'build', 'tavelune-automation');
const { startSession, waitFor } = await import('../../host/tests/integration/support.mjs');
const { makeAccount, startSftp, startFtps, filesUnder } = await import('../../host/tests/integration/servers.mjs');

const MANIFEST = 'tavelune-published.json';
const bytesOf = (data) => Buffer.from(typeof data === 'string' ? new TextEncoder().encode(data) : data);

let account, sftpd, ftpd, session, page;

// Calls a host command as the bridge does.
async function invoke(command, args = {}) {
  const answer = await page.executeAsync(
    `const [command, args, token, done] = arguments;
     fetch('tavelune://app/__invoke/' + command, { method: 'POST',
       headers: { 'content-type': 'application/json', 'x-tavelune-bridge': token }, body: JSON.stringify(args) })
       .then(async (r) => done({ ok: r.ok, value: r.ok ? await r.json() : await r.text() }),
             (e) => done({ ok: false, value: String(e) }));`,
    command,
    args,
    session.bridgeToken,
  );
  if (!answer.ok) throw new Error(`${command} refused: ${answer.value}`);
  return answer.value;
}

async function stage(files) {
  await invoke('publish_clear');
  for (const { name, data } of files) {
    await page
      .executeAsync(
        `const [name, base64, token, done] = arguments;
       const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
       fetch('tavelune://app/__invoke/publish_stage', { method: 'POST', body: bytes,
         headers: { 'content-type': 'application/octet-stream', 'x-tavelune-bridge': token,
                    'x-name': encodeURIComponent(name) } })
         .then((r) => (r.ok ? done(true) : r.text().then((t) => done(t))));`,
        name,
        bytesOf(data).toString('base64'),
        session.bridgeToken,
      )
      .then((ok) => assert.equal(ok, true, `staging ${name}`));
  }
}

const sftpPlace = (extra = {}) => ({
  kind: 'sftp',
  server: '127.0.0.1',
  port: sftpd.port,
  user: account.user,
  folder: 'sftp-site',
  ...extra,
});

async function finished() {
  return waitFor(
    'the publish to end',
    async () => {
      const status = await invoke('publish_status');
      return status.state === 'working' ? null : status;
    },
    180000,
    100,
  );
}

async function publish(args) {
  await invoke('publish_start', args);
  return finished();
}

// Waits until the running publish has uploaded `count` files.
async function uploadedAtLeast(count) {
  await waitFor(`${count} files uploaded`, async () => {
    const status = await invoke('publish_status');
    if (status.state !== 'working') throw new Error('The publish ended early: ' + JSON.stringify(status));
    return status.filesDone >= count;
  });
}

const serverFolder = (folder) => path.join(account.home, folder);

function assertServerHolds(folder, files, { besides = [] } = {}) {
  const held = filesUnder(serverFolder(folder));
  const names = Object.keys(held).sort();
  assert.deepEqual(names, [...files.map((f) => f.name), MANIFEST, ...besides].sort());
  for (const { name, data } of files) assert.ok(held[name].equals(bytesOf(data)), `${name} as published`);
  const manifest = JSON.parse(held[MANIFEST].toString('utf8'));
  assert.deepEqual(manifest.files.map((f) => f.name).sort(), files.map((f) => f.name).sort());
}

const inodes = (folder) =>
  Object.fromEntries(
    Object.keys(filesUnder(serverFolder(folder))).map((name) => [
      name,
      fs.statSync(path.join(serverFolder(folder), name)).ino,
    ]),
  );

// Pictures of a given size that no page shows: weight that makes a publish take a while.
const ballast = (count, size, tag) =>
  Array.from({ length: count }, (_, i) => ({ name: `photos/${tag}-${i}.jpg`, data: randomBytes(size) }));

const project = buildTemplateProject(templateByKey('cafe'));
addPage(project);
addPage(project);
renamePage(project, project.site.pages[1].id, 'Menu');
renamePage(project, project.site.pages[2].id, 'Contact');
for (const [i, words] of [
  [1, 'Coffee and cake'],
  [2, 'Call us'],
]) {
  project.site.pages[i].sections = [
    {
      id: `sec-${i}`,
      sectionType: 'custom',
      background: { type: 'color', value: '#ffffff' },
      rows: [{ id: `row-${i}`, elements: [{ id: `el-${i}`, type: 'text', colSpan: 12, props: { text: words } }] }],
    },
  ];
}
const sets = {};

before(async () => {
  account = makeAccount();
  sftpd = await startSftp(account);
  ftpd = await startFtps(account);
  session = await startSession();
  // The session's Secret Service, its login keyring unlocked with a password of its own.
  const keyring = spawn('gnome-keyring-daemon', ['--foreground', '--unlock', '--components=secrets'], {
    env: session.env,
    stdio: ['pipe', 'ignore', 'ignore'],
  });
  keyring.stdin.end('keyring-password');
  await waitFor('the keyring on the session bus', async () =>
    (
      await session.run('gdbus', [
        'call',
        '--session',
        '--dest',
        'org.freedesktop.DBus',
        '--object-path',
        '/org/freedesktop/DBus',
        '--method',
        'org.freedesktop.DBus.NameHasOwner',
        'org.freedesktop.secrets',
      ])
    ).includes('true'),
  );
  page = await session.drive([], { extraEnv: { TAVELUNE_TEST_PUBLISH_PACE: '3000000' } });
});

after(async () => {
  await session?.close();
  await sftpd?.stop();
  await ftpd?.stop();
  account?.remove();
});

test('SFTP: the host key is asked about first; then the site goes up, later only what changed, and a deleted page goes', async () => {
  sets.first = await exportFileSet(project, true);
  assert.deepEqual(
    sets.first.filter((f) => f.name.endsWith('.html')).map((f) => f.name),
    ['index.html', 'menu.html', 'contact.html'],
  );
  await stage(sets.first);
  let done = await publish({ ...sftpPlace(), password: account.password, keep: true });
  assert.equal(done.state, 'failed');
  assert.equal(done.problem, 'unknown-host-key');
  assert.equal(done.fingerprint, sftpd.fingerprint());
  assert.ok(!fs.existsSync(serverFolder('sftp-site')), 'nothing was sent to a server not yet trusted');

  done = await publish({ ...sftpPlace(), password: account.password, keep: true, trust: done.fingerprint });
  assert.equal(done.state, 'done', JSON.stringify(done));
  assert.equal(done.uploaded, sets.first.length + 1);
  assert.equal(done.secretKept, 'kept');
  assertServerHolds('sftp-site', sets.first);

  // One text changed on the Menu page: that page and the manifest go up, nothing else.
  project.site.pages[1].sections[0].rows[0].elements[0].props.text = 'Our new menu';
  sets.second = await exportFileSet(project, true);
  const changed = sets.second.filter((f, i) => !bytesOf(f.data).equals(bytesOf(sets.first[i].data)));
  assert.deepEqual(
    changed.map((f) => f.name),
    ['menu.html'],
  );
  const before = inodes('sftp-site');
  await stage(sets.second);
  // No password given: the kept one comes from the keyring.
  done = await publish(sftpPlace());
  assert.equal(done.state, 'done', JSON.stringify(done));
  assert.equal(done.uploaded, 2);
  assertServerHolds('sftp-site', sets.second);
  const after = inodes('sftp-site');
  const replaced = Object.keys(after).filter((name) => after[name] !== before[name]);
  assert.deepEqual(replaced.sort(), ['menu.html', MANIFEST]);

  // A page deleted: its file goes, and a file the person put there by hand stays.
  fs.writeFileSync(path.join(serverFolder('sftp-site'), 'notes.txt'), 'mine');
  deletePage(project, project.site.pages[2].id);
  sets.third = await exportFileSet(project, true);
  await stage(sets.third);
  done = await publish(sftpPlace());
  assert.equal(done.state, 'done', JSON.stringify(done));
  assert.equal(done.removed, 1);
  assertServerHolds('sftp-site', sets.third, { besides: ['notes.txt'] });
});

test('SFTP: a cancelled publish leaves the old site whole, and the next one finishes the job', async () => {
  const old = sets.third;
  renamePage(project, project.site.pages[1].id, 'Our menu');
  const next = [...(await exportFileSet(project, true)), ...ballast(20, 300000, 'cancel')];
  await stage(next);
  await invoke('publish_start', sftpPlace());
  await uploadedAtLeast(3);
  await invoke('publish_cancel');
  const cancelled = await finished();
  assert.equal(cancelled.state, 'cancelled');
  assert.ok(cancelled.filesDone < cancelled.filesTotal, 'cancelled before the end');
  // Every page of the old site is there as it was, with everything it refers to.
  const held = filesUnder(serverFolder('sftp-site'));
  for (const { name, data } of old) assert.ok(held[name]?.equals(bytesOf(data)), `${name} still the old one`);
  assert.ok(!Object.keys(held).some((name) => name.includes('tavelune-uploading')), 'no half-written file');

  const done = await publish(sftpPlace());
  assert.equal(done.state, 'done', JSON.stringify(done));
  assert.ok(done.uploaded < next.length - old.length + 1, `resumed: ${done.uploaded} uploaded`);
  const removedPages = old.filter((f) => !next.some((n) => n.name === f.name));
  assertServerHolds('sftp-site', next, { besides: ['notes.txt'] });
  assert.equal(done.removed, removedPages.length);
  sets.fourth = next;
});

test('SFTP: a connection dropped midway resumes on Try again', async () => {
  const next = [...sets.fourth.filter((f) => !f.name.startsWith('photos/cancel')), ...ballast(20, 300000, 'drop')];
  await stage(next);
  await invoke('publish_start', sftpPlace());
  await uploadedAtLeast(3);
  await sftpd.kill();
  const dropped = await finished();
  assert.equal(dropped.state, 'failed');
  assert.equal(dropped.problem, 'connection-dropped', JSON.stringify(dropped));
  const doneBefore = dropped.filesDone;

  await sftpd.restart();
  const done = await publish(sftpPlace());
  assert.equal(done.state, 'done', JSON.stringify(done));
  assert.ok(done.uploaded <= 20 + 1 - doneBefore + 1, `resumed: ${done.uploaded} uploaded after ${doneBefore}`);
  assertServerHolds('sftp-site', next, { besides: ['notes.txt'] });
});

test('SFTP: a wrong password and a changed host key are refused', async () => {
  let done = await publish({ ...sftpPlace(), password: 'not-' + account.password });
  assert.equal(done.state, 'failed');
  assert.equal(done.problem, 'wrong-password');

  await sftpd.restart({ newKey: true });
  const knownHosts = fs.readFileSync(path.join(session.dataFolder, 'known_hosts'), 'utf8');
  done = await publish(sftpPlace());
  assert.equal(done.state, 'failed');
  assert.equal(done.problem, 'host-key-changed');
  assert.equal(done.fingerprint, sftpd.fingerprint());
  // Even a trust given for the new key does not replace a known one silently.
  done = await publish({ ...sftpPlace(), trust: sftpd.fingerprint() });
  assert.equal(done.problem, 'host-key-changed');
  assert.equal(fs.readFileSync(path.join(session.dataFolder, 'known_hosts'), 'utf8'), knownHosts);
});

test('FTP with TLS: a self-signed certificate needs trust; publish, nothing to send, a wrong password', async () => {
  const place = { kind: 'ftps', server: '127.0.0.1', port: ftpd.port, user: account.user, folder: 'ftps-site' };
  await stage(sets.third);
  let done = await publish({ ...place, password: account.password, test: true });
  assert.equal(done.problem, 'untrusted-certificate');
  assert.equal(done.fingerprint, ftpd.fingerprint);

  done = await publish({ ...place, password: account.password, test: true, trust: ftpd.fingerprint });
  assert.equal(done.state, 'done', JSON.stringify(done));
  done = await publish({ ...place, password: account.password, keep: false });
  assert.equal(done.state, 'done', JSON.stringify(done));
  assert.equal(done.uploaded, sets.third.length + 1);
  assertServerHolds('ftps-site', sets.third);

  done = await publish({ ...place, password: account.password });
  assert.equal(done.state, 'done', JSON.stringify(done));
  assert.equal(done.uploaded, 0);

  done = await publish({ ...place, password: account.password.toUpperCase() + 'x' });
  assert.equal(done.problem, 'wrong-password');
  // Not kept: without a password there is nothing to log in with.
  done = await publish(place);
  assert.equal(done.problem, 'needs-password');
});

test('a server that takes the connection and then says nothing is given up on, as a time-out', async () => {
  const silent = net.createServer(() => {});
  await new Promise((resolve) => silent.listen(0, '127.0.0.1', resolve));
  try {
    for (const kind of ['sftp', 'ftps']) {
      const done = await publish({
        kind,
        server: '127.0.0.1',
        port: silent.address().port,
        user: account.user,
        password: account.password,
        test: true,
      });
      assert.equal(done.state, 'failed', kind);
      assert.equal(done.problem, 'timeout', `${kind}: ${JSON.stringify(done)}`);
    }
  } finally {
    silent.close();
  }
});

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const elementOf = async (selector) =>
  (await page.command('element', { using: 'css selector', value: selector }))[ELEMENT];
// Real input through WebDriver: a click, and typing into a field.
const clickOn = async (selector) => page.command(`element/${await elementOf(selector)}/click`);
async function typeInto(selector, text) {
  const id = await elementOf(selector);
  await page.command(`element/${id}/clear`);
  await page.command(`element/${id}/value`, { text });
}
const shown = (selector) =>
  page.execute(
    'const el = document.querySelector(arguments[0]); return !!el && el.getClientRects().length > 0;',
    selector,
  );
const textOf = (selector) => page.execute('return document.querySelector(arguments[0]).textContent;', selector);
const waitShown = (what, selector, ms = 60000) => waitFor(what, () => shown(selector), ms, 100);

// A photo of noise, which no compression makes smaller: with the test build's
// slow uploads it takes a few seconds to send.
async function noisePhoto(width, height) {
  const png = await encodePng(
    width,
    height,
    randomBytes(width * height * 4).map((b, i) => (i % 4 === 3 ? 255 : b)),
  );
  return `data:image/png;base64,${Buffer.from(png).toString('base64')}`;
}

// Every line the publish dialog's progress line shows, from now on.
const RECORD_PROGRESS = `
  window.__progressLines = [];
  const line = document.getElementById('publishProgressLine');
  new MutationObserver(() => window.__progressLines.push(line.textContent)).observe(line, {
    childList: true, characterData: true, subtree: true });
  return true;`;

test('the Publish button beside Export: the checks, the form, the server key, progress, a key file, and the site online', async () => {
  await waitFor('the main window', () => session.visibleWindows('Tavelune'), 60000);
  await waitFor(
    'the editor to start',
    () => page.execute('return document.documentElement.dataset.startup === "done"'),
    120000,
  );
  const site = buildTemplateProject(templateByKey('cafe'));
  site.site.settings.siteUrl = 'https://cafe.example';
  const image = site.site.pages[0].sections
    .flatMap((s) => s.rows.flatMap((r) => r.elements))
    .find((e) => e.type === 'image');
  image.props.src = await noisePhoto(1400, 1000);
  await page.execute(
    'return Promise.resolve(window.Tavelune.openFile({ name: "Cafe.tavelune", text: arguments[0] })).then(() => true);',
    JSON.stringify(site),
  );
  await waitFor('the project to open', () => page.execute('return document.title.includes("Cafe")'), 60000);

  // The button shows in the desktop program, right beside Export.
  assert.equal(await shown('#btnPublish'), true);
  assert.equal(await page.execute('return document.getElementById("btnExport").nextElementSibling.id'), 'btnPublish');
  assert.equal(await textOf('#btnPublish'), 'Publish…');

  // The server's host key was changed in an earlier test; as the person would
  // once their host confirms the change, its old line goes from known_hosts.
  fs.rmSync(path.join(session.dataFolder, 'known_hosts'), { force: true });

  await clickOn('#btnPublish');
  await waitShown('the publish dialog', '#publishForm');
  // The checks before export come first, as for Export.
  assert.equal(await shown('#publishWarn'), true);
  assert.match(await textOf('#publishWarn'), /^Worth checking first/);

  await typeInto('#publishServer', '127.0.0.1');
  await typeInto('#publishPort', String(sftpd.port));
  await typeInto('#publishUser', account.user);
  await typeInto('#publishPassword', account.password);
  await typeInto('#publishFolder', 'button-site');
  await clickOn('#publishGo');

  // A first connection: the server's key, to be trusted.
  await waitShown('the question about the server key', '#publishTrust');
  assert.equal(await textOf('#publishFingerprint'), sftpd.fingerprint());
  assert.ok(!fs.existsSync(serverFolder('button-site')), 'nothing sent before the key is trusted');
  await page.execute(RECORD_PROGRESS);
  await clickOn('#publishTrustGo');

  await waitFor(
    'the site online',
    async () => (await shown('#publishResult')) && (await textOf('#publishResultTitle')) !== '',
    180000,
  );
  assert.equal(await textOf('#publishResultTitle'), 'Your website is online', await textOf('#publishResultBody'));
  const lines = await page.execute('return window.__progressLines');
  assert.ok(
    lines.some((l) => /^(Connecting to|Checking|Uploading: \d+ of \d+ files done)/.test(l)),
    lines.join(' | '),
  );
  assert.match(await textOf('#publishResultBody'), /files were sent\. It is at https:\/\/cafe\.example\.$/);
  // The whole site is there, as its manifest lists it: the pages, the sheet, the fonts and the photo.
  const held = filesUnder(serverFolder('button-site'));
  const manifest = JSON.parse(held[MANIFEST].toString('utf8'));
  assert.deepEqual(Object.keys(held).sort(), [...manifest.files.map((f) => f.name), MANIFEST].sort());
  const expected = await exportFileSet(site, true);
  assert.deepEqual(
    Object.keys(held)
      .filter((name) => !name.startsWith('photos/'))
      .sort(),
    [...expected.filter((f) => !f.name.startsWith('photos/')).map((f) => f.name), MANIFEST].sort(),
  );
  // The editor takes the photo in at its own size: it goes up under a name of its own.
  assert.ok(Object.keys(held).some((name) => /^photos\/\w+\.png$/.test(name)));
  // Open it: the site's address in the person's browser.
  await clickOn('#publishOpen');
  await waitFor('the browser to be asked', () => session.opened().length > 0, 30000);
  assert.deepEqual(session.opened(), ['https://cafe.example/']);
  // The place is kept in the project, never the password.
  const kept = await page.execute(
    'return import("./editor/state.js").then(({ editor }) => JSON.stringify(editor.project.site.settings.publish));',
  );
  assert.deepEqual(JSON.parse(kept), {
    server: '127.0.0.1',
    port: sftpd.port,
    user: account.user,
    folder: 'button-site',
  });

  // A key file instead of the password, chosen in the host's own file dialog,
  // which starts in ~/.ssh.
  const keys = path.join(session.home, '.ssh');
  fs.mkdirSync(keys, { recursive: true });
  const key = path.join(keys, 'id_ed25519');
  await session.run('ssh-keygen', ['-q', '-t', 'ed25519', '-N', '', '-f', key]);
  fs.writeFileSync(sftpd.authorizedKeys, fs.readFileSync(key + '.pub'));
  await clickOn('#publishClose');
  await clickOn('#btnPublish');
  await waitShown('the publish dialog', '#publishForm');
  assert.equal(await page.execute('return document.getElementById("publishPassword").value'), '');
  // (The field sits low in a tall dialog, where WebDriver finds the button out of reach.)
  await page.execute(
    'const b = document.getElementById("publishKeyPick"); b.scrollIntoView(); b.click(); return true;',
  );
  await session.answerDialog('Choose your key file', key);
  await waitFor(
    'the key file in the form',
    async () => (await page.execute('return document.getElementById("publishKeyFile").value')) === key,
  );
  // Not kept: the key needs no password.
  await clickOn('#publishKeep');
  await clickOn('#publishGo');
  await waitFor(
    'the publish with the key to end',
    async () => (await shown('#publishResult')) && (await textOf('#publishResultTitle')) !== '',
    180000,
  );
  assert.equal(await textOf('#publishResultTitle'), 'Your website is online', await textOf('#publishResultBody'));
  assert.match(await textOf('#publishResultBody'), /^Nothing had changed since your last publish\./);
  await clickOn('#publishClose');
});

test('the password is in no file of the project, the backup or the program data', async () => {
  const needle = Buffer.from(account.password);
  const found = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (entry.isFile() && fs.readFileSync(full).includes(needle)) found.push(full);
    }
  };
  walk(session.home);
  assert.deepEqual(found, []);
  // It is in the keyring, where the second publish found it.
  assert.ok(fs.readdirSync(path.join(session.home, 'data', 'keyrings')).length > 0);
});
