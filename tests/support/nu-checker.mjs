// The Nu HTML Checker (npm vnu-jar) over files on disk: the errors it finds
// in HTML pages and, with them, CSS style sheets.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { repoRoot } from './browser.mjs';

const VNU = path.join(repoRoot, 'node_modules/vnu-jar/build/dist/vnu.jar');

// Each error as "<file relative to root>:<line>: <message>".
export function nuCheckerErrors(files, root) {
  let report;
  try {
    report = execFileSync(
      'java',
      ['-jar', VNU, '--errors-only', '--also-check-css', '--format', 'json', '--stdout', ...files],
      {
        encoding: 'utf8',
        maxBuffer: 64 * 1024 * 1024,
      },
    );
  } catch (err) {
    // The checker exits non-zero when it finds errors; its report is the same.
    report = err.stdout;
  }
  return JSON.parse(report)
    .messages.filter((m) => m.type === 'error' || m.type === 'non-document-error')
    .map((m) => `${path.relative(root, new URL(m.url).pathname)}:${m.lastLine}: ${m.message}`);
}
