// Runs the real host executable the way a person's desktop would: its own X
// display (Xvfb), its own session bus and a throw-away home folder, so tests
// never touch the real data folder and never depend on the machine's display.
import { spawn, execFile } from 'node:child_process';
import { mkdtempSync, rmSync, mkdirSync, writeFileSync, readFileSync, existsSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { once } from 'node:events';
import { randomBytes } from 'node:crypto';

export const hostBin = process.env.TAVELUNE_BIN;
export const testBin = process.env.TAVELUNE_TEST_BIN;
export const closeWindowBin = process.env.TAVELUNE_CLOSE_WINDOW;
export const windowColourBin = process.env.TAVELUNE_WINDOW_COLOUR;
if (!hostBin || !testBin) throw new Error('Run through CTest: TAVELUNE_BIN and TAVELUNE_TEST_BIN must be set.');

const APP_ID = 'org.tavelune.Tavelune';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The file dialogs the host showed so far, as the test build describes each
// once answered (one JSON line per dialog in the report file).
export const dialogsShown = (report) =>
  existsSync(report)
    ? readFileSync(report, 'utf8')
        .split('\n')
        .filter(Boolean)
        .map((line) => JSON.parse(line))
    : [];

// A minute by default: on a busy machine the host and its dialogs can take far
// longer than a person would wait, and only a failing wait ever runs out.
export async function waitFor(what, check, timeoutMs = 60000, stepMs = 100) {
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
// `screen` is the display's size; `windowManager` runs openbox, for tests that
// need stacking and focus as on a desktop.
export async function startSession({ screen = '1600x1000', windowManager = false } = {}) {
  const home = mkdtempSync(join(tmpdir(), 'tavelune-test-'));
  for (const dir of ['data', 'cache', 'config', 'runtime']) mkdirSync(join(home, dir), { mode: 0o700 });
  // -noreset: by default the server resets whenever its last client leaves,
  // and a test's window lookups (each its own short client) would then make a
  // host starting at that moment fail to open the display.
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${screen}x24`, '-nolisten', 'tcp', '-noreset'], {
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
    // The test build's bridge token, so that tests can call commands as the
    // bridge does and see the host's own answers.
    TAVELUNE_TEST_BRIDGE_TOKEN: randomBytes(16).toString('hex'),
  };
  // A stand-in "default program" for web, mail, phone and file addresses and
  // for folders (the file manager): it records what it was asked to open, so
  // tests see what the person would.
  const openedLog = join(home, 'opened.txt');
  const recorder = join(home, 'record-open.sh');
  writeFileSync(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${openedLog}'\n`, { mode: 0o755 });
  mkdirSync(join(home, 'data', 'applications'), { recursive: true });
  writeFileSync(
    join(home, 'data', 'applications', 'test-opener.desktop'),
    `[Desktop Entry]\nType=Application\nName=Test opener\nExec=${recorder} %u\n` +
      'MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;x-scheme-handler/tel;text/html;inode/directory;\n',
  );
  writeFileSync(
    join(home, 'config', 'mimeapps.list'),
    '[Default Applications]\n' +
      [
        'x-scheme-handler/http',
        'x-scheme-handler/https',
        'x-scheme-handler/mailto',
        'x-scheme-handler/tel',
        'text/html',
        'inode/directory',
      ]
        .map((type) => `${type}=test-opener.desktop\n`)
        .join(''),
  );
  const children = [];
  // If the test process ends without closing the session, take its programs along.
  const leftovers = () => {
    for (const child of [...children, bus, xvfb]) if (child.exitCode === null) child.kill('SIGKILL');
  };
  process.on('exit', leftovers);
  const session = {
    home,
    env,
    display,
    dataFolder: join(home, 'data', APP_ID),
    bridgeToken: env.TAVELUNE_TEST_BRIDGE_TOKEN,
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
    // Kills a host without warning, as a crash does, and waits until a new
    // start is a first instance again: the host has ended and its application
    // name has left the session bus. The bus can hold the name for seconds
    // after the host is gone, and a start meanwhile hands its command line to
    // the dead instance and never opens a window.
    async killHost(pid) {
      process.kill(pid, 'SIGKILL');
      await waitFor('the killed host to end', () => !isRunning(pid), 30000);
      const owned = ['call', '--session', '--dest', 'org.freedesktop.DBus', '--object-path', '/org/freedesktop/DBus'];
      const question = [...owned, '--method', 'org.freedesktop.DBus.NameHasOwner', APP_ID];
      await waitFor(
        'the killed host to leave the session bus',
        async () => (await this.run('gdbus', question)).includes('false'),
        60000,
      );
    },
    run(command, args) {
      return new Promise((resolve) => {
        execFile(command, args, { env }, (error, stdout) => resolve(error ? '' : stdout.trim()));
      });
    },
    // The host's main window once it is shown: waits as long as a busy machine
    // may need, and fails at once with the host's output if the host ended.
    async mainWindow(host, name = 'Tavelune') {
      const found = await waitFor(
        'the main window',
        async () => {
          if (host && host.exitCode !== null) throw new Error(`The host ended (${host.exitCode}): ${host.output}`);
          return this.visibleWindows(name);
        },
        120000,
      );
      return found[0];
    },
    // X windows of the host that are visible, with the given title pattern.
    async visibleWindows(name = 'Tavelune') {
      const out = await this.run('xdotool', ['search', '--onlyvisible', '--name', name]);
      return out ? out.split('\n') : [];
    },
    async windowTitle(id) {
      return this.run('xdotool', ['getwindowname', id]);
    },
    // Addresses handed to the default program so far.
    opened() {
      return existsSync(openedLog) ? readFileSync(openedLog, 'utf8').split('\n').filter(Boolean) : [];
    },
    // All windows named like the host's, shown or hidden.
    async allWindows(name = 'Tavelune') {
      const out = await this.run('xdotool', ['search', '--name', name]);
      return out ? out.split('\n') : [];
    },
    // The colour at the middle of a window on the screen, or at a point in the
    // window's own coordinates, "#rrggbb".
    async windowColour(id, at) {
      return this.run(windowColourBin, at ? [id, String(at.x), String(at.y)] : [id]);
    },
    // The lightest colour in a rectangle {x, y, width, height} of a window, "#rrggbb".
    async lightestColour(id, { x, y, width, height }) {
      return this.run(windowColourBin, [id, x, y, width, height].map(String));
    },
    async requestClose(id) {
      await this.run(closeWindowBin, [id]);
    },
    // Answers the host's file dialog titled `title` as a person would with the
    // keyboard: types `path` and confirms (folders are then chosen with Select);
    // a null path cancels, an empty one confirms what the dialog shows. Windows
    // listed in `besides` are not the dialog meant; with `closes` false the
    // dialog may come back at once. Returns the dialog's window.
    async answerDialog(title, path, { kind = 'open', besides = [], closes = true } = {}) {
      // A busy machine can take far longer than a person would wait to build a file dialog.
      const [id] = await waitFor(
        `the "${title}" dialog`,
        async () => (await this.visibleWindows(`^${title}$`)).filter((w) => !besides.includes(w)),
        60000,
      );
      await this.run('xdotool', ['windowfocus', '--sync', id]);
      await sleep(300);
      const gone = async () => !(await this.visibleWindows(`^${title}$`)).includes(id);
      const typePath = async () => {
        await this.run('xdotool', ['key', '--clearmodifiers', kind === 'save' ? 'ctrl+a' : 'ctrl+l']);
        await sleep(200);
        if (kind !== 'save') await this.run('xdotool', ['key', '--clearmodifiers', 'ctrl+a']);
        await this.run('xdotool', ['type', '--delay', '5', path]);
        await sleep(300);
      };
      if (path === null) {
        await this.run('xdotool', ['key', 'Escape']);
      } else {
        if (path !== '') await typePath();
        await this.run('xdotool', ['key', 'Return']);
        if (kind === 'folder') {
          await sleep(600);
          if ((await this.visibleWindows(`^${title}$`)).length)
            await this.run('xdotool', ['key', '--clearmodifiers', 'alt+s']);
        }
        // On a busy machine a dialog can drop keys typed while it was still
        // getting ready: a path it could not find leaves it open, so type again.
        if (closes && path !== '' && kind !== 'folder') {
          const closed = await waitFor(`the "${title}" dialog to close`, gone, 10000).catch(() => false);
          if (!closed) {
            await this.run('xdotool', ['windowfocus', '--sync', id]);
            await typePath();
            await this.run('xdotool', ['key', 'Return']);
          }
        }
      }
      if (closes) await waitFor(`the "${title}" dialog to close`, gone, 30000);
      return id;
    },
    // Starts the test build of the host through WebKitWebDriver and returns a
    // small client for its page.
    async drive(args = [], { cwd = home, extraEnv = {} } = {}) {
      const port = await freePort();
      const driver = this.launch([`--port=${port}`], { bin: 'WebKitWebDriver', cwd, extraEnv });
      const base = `http://127.0.0.1:${port}`;
      await waitFor(
        'the WebDriver',
        () =>
          fetch(`${base}/status`).then(
            (r) => r.ok,
            () => false,
          ),
        20000,
      );
      // A script may run for minutes on a busy machine (a project of tens of
      // megabytes crossing the bridge): the usual 30 seconds are not enough.
      const created = await post(`${base}/session`, {
        capabilities: {
          alwaysMatch: { timeouts: { script: 300000 }, 'webkitgtk:browserOptions': { binary: testBin, args } },
        },
      });
      if (!created.sessionId) throw new Error('No WebDriver session: ' + JSON.stringify(created));
      const page = await pageClient(`${base}/session/${created.sessionId}`);
      return { hostPid: childrenOf(driver.pid)[0], ...page };
    },
    // Starts the test build of the host on its own, with WebKit's inspector
    // server open, and a WebDriver that attaches to the running program. A
    // WebDriver session ends with the page's web process, not with the
    // program, so `connect()` attaches a new session (replacing the last)
    // after the page was loaded again; it answers a client as `drive` does.
    async attach(args = [], { extraEnv = {} } = {}) {
      const inspector = await freePort();
      const host = this.launch(args, {
        bin: testBin,
        extraEnv: { ...extraEnv, WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${inspector}` },
      });
      const window = await this.mainWindow(host);
      const port = await freePort();
      this.launch([`--port=${port}`, `--target=127.0.0.1:${inspector}`, '--replace-on-new-session'], {
        bin: 'WebKitWebDriver',
      });
      const base = `http://127.0.0.1:${port}`;
      const connect = async () => {
        const created = await waitFor(
          'a WebDriver session with the running host',
          () =>
            post(`${base}/session`, { capabilities: { alwaysMatch: { timeouts: { script: 300000 } } } }).then(
              (value) => value?.sessionId && value,
              () => false,
            ),
          120000,
          300,
        );
        return pageClient(`${base}/session/${created.sessionId}`);
      };
      return { host, window, connect };
    },
    async close() {
      // The host's web processes and a driven host are grandchildren: end the whole tree,
      // and every process still running with this session's home (web processes
      // orphaned when a test killed their host).
      const tree = [...new Set([...children.flatMap((child) => descendantsOf(child.pid)), ...processesWithHome(home)])];
      for (const pid of tree) {
        try {
          process.kill(pid, 'SIGKILL');
        } catch {
          /* already gone */
        }
      }
      await Promise.all(children.map((child) => child.exited));
      await waitFor('the programs to end', () => tree.every((pid) => !isRunning(pid)), 10000).catch(() => {});
      process.off('exit', leftovers);
      bus.kill();
      xvfb.kill();
      await Promise.all([once(bus, 'exit'), once(xvfb, 'exit')]).catch(() => {});
      // Web processes may still be writing their caches for a moment after their host ended.
      rmSync(home, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    },
  };
  if (windowManager) {
    session.launch(['--sm-disable'], { bin: 'openbox' });
    await waitFor('the window manager', async () =>
      /window id/.test(await session.run('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'])),
    );
  }
  return session;
}

// A client for the page of a WebDriver session, once the page has loaded.
async function pageClient(url) {
  // The session can exist before the page does (a busy machine starts the
  // web process late): scripts run only once the first page has loaded.
  await waitFor(
    'the page to load',
    () =>
      post(`${url}/execute/sync`, {
        script: 'return document.readyState === "complete" && location.protocol === "tavelune:"',
        args: [],
      }).catch(() => false),
    120000,
    200,
  );
  return {
    // Runs `script` (a function body) in the page and returns its value.
    execute: (script, ...scriptArgs) => post(`${url}/execute/sync`, { script, args: scriptArgs }),
    // Runs `script` with a callback as its last argument.
    executeAsync: (script, ...scriptArgs) => post(`${url}/execute/async`, { script, args: scriptArgs }),
    // Real input through the web view: WebDriver's key and pointer actions.
    perform: (actions) => post(`${url}/actions`, { actions }),
    navigate: (address) => post(`${url}/url`, { url: address }),
    // Any other WebDriver command of the session (finding elements,
    // switching frames, clicking): POSTs `body` to `path` under the session.
    command: (path, body = {}) => post(`${url}/${path}`, body),
  };
}

async function post(address, body) {
  const response = await fetch(address, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(body),
  });
  const json = await response.json();
  if (json.value && json.value.error) throw new Error(`${json.value.error}: ${json.value.message}`);
  return json.value;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

function processInfo(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return { state: fields[0], parent: Number(fields[1]) };
  } catch {
    return null;
  }
}

// A process and all its descendants.
// Processes whose environment names `home` as HOME: everything a session started.
function processesWithHome(home) {
  const wanted = `HOME=${home}`;
  const found = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      if (readFileSync(`/proc/${name}/environ`, 'utf8').split('\0').includes(wanted)) found.push(Number(name));
    } catch {
      /* ended, or not ours to read */
    }
  }
  return found;
}

export function descendantsOf(pid) {
  const found = [pid];
  for (let i = 0; i < found.length; i++) found.push(...childrenOf(found[i]));
  return found;
}

export function childrenOf(pid) {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .filter((name) => processInfo(name)?.parent === pid)
    .map(Number);
}

// The web processes of a host (the editor page runs in one): its children
// named WebKitWebProcess.
export function webProcessesOf(pid) {
  return childrenOf(pid).filter((child) => {
    try {
      return readFileSync(`/proc/${child}/cmdline`, 'utf8').split('\0')[0].endsWith('/WebKitWebProcess');
    } catch {
      return false; // ended meanwhile
    }
  });
}

// Ends a web process with SIGSEGV, as a crash inside it does. WebKit's own
// handler takes the first signal (it looks for a fault of its JavaScript
// engine, finds none and steps aside), so it is sent until the process ends.
export async function crashWebProcess(pid) {
  await waitFor(
    `web process ${pid} to end`,
    () => {
      if (!isRunning(pid)) return true;
      try {
        process.kill(pid, 'SIGSEGV');
      } catch {
        /* ended meanwhile */
      }
      return false;
    },
    30000,
    250,
  );
}

// True while the process runs (a finished process waiting to be reaped counts as ended).
export function isRunning(pid) {
  const info = processInfo(pid);
  return info !== null && info.state !== 'Z';
}
