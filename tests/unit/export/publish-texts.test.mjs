import { test } from 'node:test';
import assert from 'node:assert/strict';
import { progressLine, problemText, doneText, trustText } from '../../../page/export/publish-texts.js';

const place = { server: 'ftp.example.com', port: 21 };

test('the progress line says files and bytes done and left', () => {
  const status = { phase: 'uploading', filesDone: 3, filesTotal: 12, bytesDone: 1500000, bytesTotal: 4000000 };
  assert.equal(progressLine(status, 'x'), 'Uploading: 3 of 12 files done, 1.5 MB sent, 2.5 MB left.');
  assert.equal(
    progressLine({ ...status, filesTotal: 1, filesDone: 0, bytesDone: 0, bytesTotal: 900 }, 'x'),
    'Uploading: 0 of 1 file done, 0 bytes sent, 900 bytes left.',
  );
  assert.equal(progressLine({ phase: 'connecting' }, 'ftp.example.com'), 'Connecting to ftp.example.com…');
  assert.equal(doneText({ uploaded: 0 }), 'Nothing had changed since your last publish.');
  assert.equal(doneText({ uploaded: 1 }), '1 file was sent.');
});

test('every problem the host names has its own words, and a way on where one exists', () => {
  const problems = [
    'wrong-password',
    'needs-password',
    'key-refused',
    'key-file',
    'server-not-found',
    'no-connection',
    'timeout',
    'connection-dropped',
    'folder-not-writable',
    'folder-not-found',
    'disk-full',
    'host-key-changed',
    'certificate-changed',
    'no-tls',
    'tls-failed',
    'wrong-kind',
  ];
  const titles = new Set();
  for (const problem of problems) {
    const text = problemText({ problem, fingerprint: 'SHA256:abc' }, place);
    assert.ok(text.title && text.body.endsWith('.'), problem);
    assert.ok(!titles.has(text.title), `${problem} has a title of its own`);
    titles.add(text.title);
  }
  for (const problem of ['connection-dropped', 'timeout', 'no-connection'])
    assert.equal(problemText({ problem }, place).again, true, `${problem} offers Try again`);
  for (const problem of ['wrong-password', 'host-key-changed', 'folder-not-writable'])
    assert.ok(!problemText({ problem }, place).again, `${problem} needs a change first`);
  assert.match(problemText({ problem: 'host-key-changed', fingerprint: 'SHA256:abc' }, place).body, /SHA256:abc/);
  assert.match(problemText({ problem: 'other', detail: 'Oops' }, place).body, /\(Oops\)/);
  assert.match(trustText({ problem: 'untrusted-certificate' }, place).go, /certificate/);
  assert.match(trustText({ problem: 'unknown-host-key' }, place).body, /first time/);
});
