// Runs the real host executable the way a person's desktop would: its own X
// display (Xvfb), its own session bus and a throw-away home folder, so tests
// never touch the real data folder and never depend on the machine's display.
import { spawn, execFile } from 'node:child_process';
import { mkdtempSync, rmSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { once } from 'node:events';

export const hostBin = process.env.TAVELUNE_BIN;
export const testBin = process.env.TAVELUNE_TEST_BIN;
if (!hostBin || !testBin) throw new Error('Run through CTest: TAVELUNE_BIN and TAVELUNE_TEST_BIN must be set.');

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor(what, check, timeoutMs = 20000, stepMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value && !(Array.isArray(value) && value.length === 0)) return value;
    if (Date.now() > end) throw new Error(`Timed out waiting for ${what}`);
    await sleep(stepMs);
  }
}

function readLine(stream) {
  return new Promise((resolve, reject) => {
    let text = '';
    const onData = (chunk) => {
      text += chunk;
      const newline = text.indexOf('\n');
      if (newline >= 0) {
        stream.off('data', onData);
        resolve(text.slice(0, newline).trim());
      }
    };
    stream.on('data', onData);
    stream.on('error', reject);
  });
}

// A desktop session: X display, session bus and home folder. Call close() at the end.
export async function startSession() {
  const home = mkdtempSync(join(tmpdir(), 'tavelune-test-'));
  for (const dir of ['data', 'cache', 'config', 'runtime']) mkdirSync(join(home, dir), { mode: 0o700 });
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  xvfb.stdio[3].setEncoding('utf8');
  const display = ':' + (await readLine(xvfb.stdio[3]));
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  bus.stdout.setEncoding('utf8');
  const busAddress = await readLine(bus.stdout);
  const env = {
    PATH: process.env.PATH,
    LANG: 'C.UTF-8',
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
    XDG_RUNTIME_DIR: join(home, 'runtime'),
    DISPLAY: display,
    DBUS_SESSION_BUS_ADDRESS: busAddress,
    GTK_USE_PORTAL: '0',
    NO_AT_BRIDGE: '1',
  };
  const children = [];
  const session = {
    home,
    env,
    display,
    dataFolder: join(home, 'data', 'org.tavelune.Tavelune'),
    // Starts the host (or another program) in this session.
    launch(args = [], { bin = hostBin, cwd = home, extraEnv = {} } = {}) {
      const child = spawn(bin, args, { cwd, env: { ...env, ...extraEnv }, stdio: ['ignore', 'pipe', 'pipe'] });
      child.output = '';
      child.stdout.on('data', (d) => (child.output += d));
      child.stderr.on('data', (d) => (child.output += d));
      child.exited = once(child, 'exit').then(([code, signal]) => ({ code, signal }));
      children.push(child);
      return child;
    },
    run(command, args) {
      return new Promise((resolve) => {
        execFile(command, args, { env }, (error, stdout) => resolve(error ? '' : stdout.trim()));
      });
    },
    // X windows of the host that are visible, with the given title pattern.
    async visibleWindows(name = 'Tavelune') {
      const out = await this.run('xdotool', ['search', '--onlyvisible', '--name', name]);
      return out ? out.split('\n') : [];
    },
    async windowTitle(id) {
      return this.run('xdotool', ['getwindowname', id]);
    },
    async close() {
      for (const child of children) if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
      bus.kill();
      xvfb.kill();
      await Promise.all([once(bus, 'exit'), once(xvfb, 'exit')]).catch(() => {});
      rmSync(home, { recursive: true, force: true });
    },
  };
  return session;
}
