// Launches Debian's Chromium through playwright-core with the flags this
// offline machine needs, and a fresh profile each time.
import { chromium } from 'playwright-core';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { startServer, repoRoot } from './server.mjs';

export { repoRoot };

export const chromiumPath = process.env.CHROMIUM_PATH || '/usr/bin/chromium';

// What Chromium needs here: no sandbox as root, no graphics card, and nothing
// that reaches for the network on its own.
export const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--no-first-run',
  '--disable-quic',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Adds a script that runs before the page's own, in the top frame only, to a
// page or a whole context. Playwright runs init scripts in every frame, and
// the editor holds a sandboxed preview frame where touching storage throws.
export function addTopInitScript(target, fn, arg) {
  return target.addInitScript(`if (window === window.top) (${fn})(${JSON.stringify(arg) ?? 'undefined'});`);
}

// Returns { browser, context, page, address, outDir, close }.
// `address` serves the repository root; the editor is at `${address}/page/index.html`.
export async function openBrowser({ width = 1280, height = 800 } = {}) {
  const profile = await fs.mkdtemp(path.join(os.tmpdir(), 'tavelune-chromium-'));
  const served = await startServer();
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width, height },
    args: CHROMIUM_FLAGS,
  });
  // A busy machine may take far longer than playwright's 30 seconds to load
  // a page; a test waits for the load rather than failing on the clock.
  context.setDefaultNavigationTimeout(120000);
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  const outDir = path.join(repoRoot, 'test-output');
  await fs.mkdir(outDir, { recursive: true });
  return {
    context,
    page,
    address: served.address,
    outDir,
    errors,
    async close() {
      await context.close();
      await served.close();
      await fs.rm(profile, { recursive: true, force: true });
    },
  };
}
