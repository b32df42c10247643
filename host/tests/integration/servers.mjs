// Real servers for publishing tests, on 127.0.0.1 only: OpenSSH's sshd (SFTP)
// and vsftpd (FTP with TLS), each with its own configuration, throwaway host
// key or certificate and a throwaway user account with a password. Both
// servers need root (they check passwords and switch to the user), as the
// tests run in CI; the account is removed again by stop().
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync, readFileSync, chmodSync, existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { once } from 'node:events';
import { randomBytes } from 'node:crypto';
import { waitFor, descendantsOf, isRunning } from './support.mjs';

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

function canConnect(port) {
  return new Promise((resolve) => {
    const socket = createServer().listen(port, '127.0.0.1');
    socket.on('listening', () => socket.close(() => resolve(false)));
    socket.on('error', () => resolve(true));
  });
}

// A user account for the servers, living in a folder of its own.
export function makeAccount() {
  const root = mkdtempSync(join(tmpdir(), 'tavelune-server-'));
  chmodSync(root, 0o755);
  const user = 'tvl' + randomBytes(4).toString('hex');
  const password = 'Pw-' + randomBytes(9).toString('base64url');
  const home = join(root, 'home');
  execFileSync('useradd', ['--no-create-home', '--home-dir', home, '--shell', '/bin/sh', user]);
  execFileSync('chpasswd', { input: `${user}:${password}\n` });
  mkdirSync(home, { mode: 0o755 });
  execFileSync('chown', [`${user}:${user}`, home]);
  return {
    root,
    user,
    password,
    home,
    remove() {
      try {
        execFileSync('userdel', ['--force', user], { stdio: 'ignore' });
      } catch {
        /* already gone */
      }
      rmSync(root, { recursive: true, force: true });
    },
  };
}

// A program that runs until stop(); kill() ends it and every process it started, at once.
function runServer(command, args, port) {
  const child = spawn(command, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  child.output = '';
  child.stderr.on('data', (d) => (child.output += d));
  const server = {
    child,
    async ready() {
      await waitFor(`${command} to listen on port ${port}`, async () => {
        if (child.exitCode !== null) throw new Error(`${command} ended: ${child.output}`);
        return canConnect(port);
      });
    },
    async kill() {
      const tree = descendantsOf(child.pid);
      for (const pid of tree.reverse()) {
        try {
          process.kill(pid, 'SIGKILL');
        } catch {
          /* gone */
        }
      }
      if (child.exitCode === null && child.signalCode === null) await once(child, 'exit');
      await waitFor(`${command} to end`, () => tree.every((pid) => !isRunning(pid)), 20000);
    },
  };
  return server;
}

// sshd serving only SFTP to the account (with `shell`, also commands such as
// rsync's, for the benchmark). restart() starts it again on the same port,
// with the same host key or, with `newKey`, another one.
export async function startSftp(account, { shell = false } = {}) {
  const dir = join(account.root, 'sshd');
  mkdirSync(dir);
  mkdirSync('/run/sshd', { recursive: true, mode: 0o755 });
  const port = await freePort();
  const key = join(dir, 'host_key');
  const makeKey = () => {
    rmSync(key, { force: true });
    rmSync(key + '.pub', { force: true });
    execFileSync('ssh-keygen', ['-q', '-t', 'ed25519', '-N', '', '-f', key]);
  };
  makeKey();
  const config = join(dir, 'sshd_config');
  writeFileSync(
    config,
    [
      `Port ${port}`,
      'ListenAddress 127.0.0.1',
      `HostKey ${key}`,
      `PidFile ${join(dir, 'sshd.pid')}`,
      'PasswordAuthentication yes',
      'KbdInteractiveAuthentication no',
      'PubkeyAuthentication yes',
      `AuthorizedKeysFile ${join(dir, 'authorized_keys')}`,
      'StrictModes no',
      'UsePAM no',
      'PermitRootLogin no',
      `AllowUsers ${account.user}`,
      'Subsystem sftp internal-sftp',
      ...(shell ? [] : ['ForceCommand internal-sftp']),
      'LogLevel ERROR',
      '',
    ].join('\n'),
  );
  let server;
  const start = async () => {
    server = runServer('/usr/sbin/sshd', ['-D', '-e', '-f', config], port);
    await server.ready();
  };
  await start();
  return {
    port,
    authorizedKeys: join(dir, 'authorized_keys'),
    // The host key's fingerprint as ssh-keygen shows it ("SHA256:...").
    fingerprint: () => execFileSync('ssh-keygen', ['-l', '-f', key + '.pub'], { encoding: 'utf8' }).split(' ')[1],
    kill: () => server.kill(),
    async restart({ newKey = false } = {}) {
      await server.kill();
      if (newKey) makeKey();
      await start();
    },
    stop: () => server.kill(),
  };
}

// vsftpd with TLS required for logins and data, a self-signed certificate and passive ports.
export async function startFtps(account) {
  const dir = join(account.root, 'vsftpd');
  mkdirSync(dir);
  const port = await freePort();
  const passive = 40000 + Math.floor(Math.random() * 20000);
  execFileSync(
    'openssl',
    [
      'req',
      '-x509',
      '-newkey',
      'rsa:2048',
      '-nodes',
      '-keyout',
      join(dir, 'key.pem'),
      '-out',
      join(dir, 'cert.pem'),
      '-days',
      '2',
      '-subj',
      '/CN=localhost',
    ],
    { stdio: 'ignore' },
  );
  const der = execFileSync('openssl', ['x509', '-in', join(dir, 'cert.pem'), '-outform', 'DER']);
  mkdirSync('/var/run/vsftpd/empty', { recursive: true });
  const config = join(dir, 'vsftpd.conf');
  writeFileSync(
    config,
    [
      'listen=YES',
      'listen_ipv6=NO',
      'listen_address=127.0.0.1',
      `listen_port=${port}`,
      'background=NO',
      'anonymous_enable=NO',
      'local_enable=YES',
      'write_enable=YES',
      'local_umask=022',
      'ssl_enable=YES',
      `rsa_cert_file=${join(dir, 'cert.pem')}`,
      `rsa_private_key_file=${join(dir, 'key.pem')}`,
      'force_local_logins_ssl=YES',
      'force_local_data_ssl=YES',
      'require_ssl_reuse=NO',
      'pasv_enable=YES',
      `pasv_min_port=${passive}`,
      `pasv_max_port=${passive + 20}`,
      'pasv_address=127.0.0.1',
      'seccomp_sandbox=NO',
      'pam_service_name=vsftpd',
      'userlist_enable=NO',
      'xferlog_enable=NO',
      'use_localtime=NO',
      '',
    ].join('\n'),
  );
  const server = runServer('/usr/sbin/vsftpd', [config], port);
  await server.ready();
  const { createHash } = await import('node:crypto');
  const fingerprint = createHash('sha256').update(der).digest('hex').toUpperCase().match(/../g).join(':');
  return { port, fingerprint, stop: () => server.kill() };
}

// Every file under `dir` with its bytes, by relative name.
export function filesUnder(dir, prefix = '') {
  const out = {};
  if (!existsSync(dir)) return out;
  for (const entry of execFileSync('ls', ['-A', dir], { encoding: 'utf8' }).split('\n').filter(Boolean)) {
    const full = join(dir, entry);
    const stat = execFileSync('stat', ['-c', '%F', full], { encoding: 'utf8' }).trim();
    if (stat === 'directory') Object.assign(out, filesUnder(full, `${prefix}${entry}/`));
    else out[prefix + entry] = readFileSync(full);
  }
  return out;
}
