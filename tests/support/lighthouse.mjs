// Lighthouse against Debian's Chromium: one headless browser started with a
// debugging port for a whole test file or benchmark, and the exported site's
// files served from a folder on 127.0.0.1.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import lighthouse from 'lighthouse';
import { CHROMIUM_FLAGS, chromiumPath } from './browser.mjs';
import { startServer } from './server.mjs';

// Writes the entries of an export file set into `dir`, subfolders included.
export function writeFileSet(dir, entries) {
  for (const { name, data } of entries) {
    const file = path.join(dir, name);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, data);
  }
}

// Waits for Chromium to write its debugging port into the profile folder.
async function debuggingPort(profile, child) {
  const file = path.join(profile, 'DevToolsActivePort');
  for (;;) {
    if (child.exitCode !== null)
      throw new Error(`Chromium ended (code ${child.exitCode}) before it opened its debugging port`);
    const text = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
    const port = Number(text.split('\n')[0]);
    if (port > 0) return port;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Starts the browser. Returns {port, close}; `close` ends only this browser.
export async function startLighthouseBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tavelune-lighthouse-'));
  const child = spawn(
    chromiumPath,
    [
      '--headless=new',
      ...CHROMIUM_FLAGS,
      '--disable-default-apps',
      '--disable-extensions',
      '--remote-debugging-port=0',
      `--user-data-dir=${profile}`,
      'about:blank',
    ],
    // Its own process group, so that closing reaches its helper processes too.
    { stdio: 'ignore', detached: true },
  );
  const ended = new Promise((resolve) => child.once('exit', resolve));
  const end = async () => {
    if (child.exitCode === null) child.kill();
    await ended;
    // Helpers that outlive the browser by a moment may still be writing into
    // the profile: end them, and retry the removal while they go.
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      // The group has already gone.
    }
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  };
  try {
    return { port: await debuggingPort(profile, child), close: end };
  } catch (err) {
    await end();
    throw err;
  }
}

// Serves `dir` and runs Lighthouse on `page` of it (mobile, the default
// settings). Returns the result's `lhr`.
export async function runLighthouse(port, dir, page, categories) {
  const served = await startServer(dir);
  try {
    const result = await lighthouse(`${served.address}/${page}`, {
      port,
      output: 'json',
      logLevel: 'error',
      onlyCategories: categories,
    });
    return result.lhr;
  } finally {
    await served.close();
  }
}

// The audits of a category that cost it marks, as "id: title" lines.
export function failedAudits(lhr, category) {
  return lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0)
    .map((ref) => lhr.audits[ref.id])
    .filter((audit) => audit.score !== null && audit.score < 1)
    .map((audit) => `${audit.id}: ${audit.title}${audit.displayValue ? ` (${audit.displayValue})` : ''}`);
}
