// Publishing a 40-page site with about 30 MB of photos to a local sshd through
// the real desktop host, first in full and again after one edit, against
// rsync copying the same folder over the same server:
//
//   node bench/publish/publish.bench.mjs
//
// Needs root (the server checks a throwaway account's password), the host
// built (`make build`) and rsync. Prints files and bytes sent and the time of
// each run, and the ratios against rsync.
import '../../tests/support/dom.mjs';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { repoRoot } from '../../tests/support/server.mjs';
import { exportFileSet } from '../../page/export/fileset.js';
import { buildTemplateProject, templateByKey } from '../../page/model/templates.js';
import { addPage } from '../../page/model/page-edits.js';

process.env.TAVELUNE_BIN ??= path.join(repoRoot, 'build', 'tavelune');
process.env.TAVELUNE_TEST_BIN ??= path.join(repoRoot, 'build', 'tavelune-automation');
const { startSession, waitFor } = await import('../../host/tests/integration/support.mjs');
const { makeAccount, startSftp } = await import('../../host/tests/integration/servers.mjs');

const PAGES = 40;
const PHOTO_BYTES = 30 * 1000 * 1000;
const PHOTO_COUNT = 120;

const project = buildTemplateProject(templateByKey('cafe'));
while (project.site.pages.length < PAGES) addPage(project);
// Photos as an export writes them: JPEG bytes under photos/ (their contents
// do not matter to a transfer, and random bytes do not compress).
const photos = Array.from({ length: PHOTO_COUNT }, (_, i) => ({
  name: `photos/photo-${String(i).padStart(3, '0')}.jpg`,
  data: randomBytes(Math.round(PHOTO_BYTES / PHOTO_COUNT)),
}));
const siteFiles = async () => [...(await exportFileSet(project, true)), ...photos];
const bytesOf = (data) => Buffer.from(typeof data === 'string' ? new TextEncoder().encode(data) : data);

const account = makeAccount();
const sftpd = await startSftp(account, { shell: true });
const session = await startSession();
let page;

async function invoke(command, args = {}) {
  const answer = await page.executeAsync(
    `const [command, args, token, done] = arguments;
     fetch('tavelune://app/__invoke/' + command, { method: 'POST',
       headers: { 'content-type': 'application/json', 'x-tavelune-bridge': token }, body: JSON.stringify(args) })
       .then(async (r) => done({ ok: r.ok, value: r.ok ? await r.json() : await r.text() }));`,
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
    await page.executeAsync(
      `const [name, base64, token, done] = arguments;
       const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
       fetch('tavelune://app/__invoke/publish_stage', { method: 'POST', body: bytes,
         headers: { 'content-type': 'application/octet-stream', 'x-tavelune-bridge': token,
                    'x-name': encodeURIComponent(name) } }).then(() => done(true));`,
      name,
      bytesOf(data).toString('base64'),
      session.bridgeToken,
    );
  }
}

const place = {
  kind: 'sftp',
  server: '127.0.0.1',
  port: sftpd.port,
  user: account.user,
  folder: 'site',
  password: account.password,
};

async function publish(extra = {}) {
  const start = process.hrtime.bigint();
  await invoke('publish_start', { ...place, ...extra });
  const status = await waitFor(
    'the publish to end',
    async () => {
      const s = await invoke('publish_status');
      return s.state === 'working' ? null : s;
    },
    600000,
    20,
  );
  if (status.state !== 'done') throw new Error('The publish failed: ' + JSON.stringify(status));
  return { ms: Number(process.hrtime.bigint() - start) / 1e6, files: status.uploaded, bytes: status.bytesDone };
}

// rsync over ssh into another folder of the same account, with a throwaway client key.
const local = fs.mkdtempSync(path.join(account.root, 'rsync-source-'));
const clientKey = path.join(account.root, 'client_key');
execFileSync('ssh-keygen', ['-q', '-t', 'ed25519', '-N', '', '-f', clientKey]);
fs.writeFileSync(sftpd.authorizedKeys, fs.readFileSync(clientKey + '.pub'));
function writeFolder(files) {
  for (const { name, data } of files) {
    fs.mkdirSync(path.dirname(path.join(local, name)), { recursive: true });
    fs.writeFileSync(path.join(local, name), bytesOf(data));
  }
}
function rsync() {
  const start = process.hrtime.bigint();
  const out = execFileSync(
    'rsync',
    [
      '-a',
      '--delete',
      '--stats',
      '-e',
      `ssh -p ${sftpd.port} -i ${clientKey} -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR`,
      local + '/',
      `${account.user}@127.0.0.1:rsync-site/`,
    ],
    { encoding: 'utf8' },
  );
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  const files = Number(/Number of regular files transferred: ([\d,]+)/.exec(out)?.[1].replace(/,/g, '') ?? NaN);
  const bytes = Number(/Total bytes sent: ([\d,]+)/.exec(out)?.[1].replace(/,/g, '') ?? NaN);
  return { ms, files, bytes };
}

const row = (name, r) =>
  console.log(
    `${name.padEnd(28)} ${String(r.files).padStart(5)} files ${(r.bytes / 1e6).toFixed(2).padStart(8)} MB ${r.ms.toFixed(0).padStart(8)} ms`,
  );

try {
  page = await session.drive();
  const first = await siteFiles();
  console.log(
    `Site: ${PAGES} pages, ${first.length} files, ${(first.reduce((n, f) => n + bytesOf(f.data).length, 0) / 1e6).toFixed(1)} MB`,
  );
  await stage(first);
  // The first connection asks about the server's key; the bench trusts it at once.
  await invoke('publish_start', { ...place, test: true, trust: sftpd.fingerprint() });
  await waitFor('the trust', async () => (await invoke('publish_status')).state !== 'working', 60000);
  const tavFirst = await publish();
  writeFolder(first);
  const rsFirst = rsync();

  project.site.pages[0].sections[0].rows[1].elements[0].props.text = 'One edited line of the home page.';
  const second = await siteFiles();
  await stage(second);
  const tavSecond = await publish();
  writeFolder(second);
  const rsSecond = rsync();

  row('Publish, first', tavFirst);
  row('rsync, first', rsFirst);
  row('Publish after one edit', tavSecond);
  row('rsync after one edit', rsSecond);
  console.log(
    `Time ratio Publish/rsync: first ${(tavFirst.ms / rsFirst.ms).toFixed(2)}, after one edit ${(tavSecond.ms / rsSecond.ms).toFixed(2)}`,
  );
} finally {
  await session.close();
  await sftpd.stop();
  account.remove();
}
