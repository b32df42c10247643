import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { crc32, dosDateTime, zipArchive, zipBytes } from '../../../page/export/zip.js';

const enc = (s) => new TextEncoder().encode(s);

test('crc32 is the standard ZIP checksum', () => {
  assert.equal(crc32(enc('123456789')), 0xcbf43926);
  assert.equal(crc32(new Uint8Array(0)), 0);
  assert.equal(crc32(enc('The quick brown fox jumps over the lazy dog')), 0x414fa339);
});

// The checksum works eight bytes at a time with a byte-wise tail: every
// length around those steps, at odd offsets into a larger buffer, must agree
// with zlib's own.
test('crc32 agrees with zlib at every length and offset around its eight-byte steps', () => {
  const pool = new Uint8Array(4096);
  for (let i = 0; i < pool.length; i++) pool[i] = (i * 2654435761) >>> 23;
  for (const offset of [0, 1, 3, 7]) {
    for (let length = 0; length <= 40; length++) {
      const view = pool.subarray(offset, offset + length);
      assert.equal(crc32(view), zlib.crc32(view), `offset ${offset}, length ${length}`);
    }
  }
  assert.equal(crc32(pool), zlib.crc32(pool));
  assert.equal(crc32(new Uint8Array(1000).fill(0xff)), zlib.crc32(new Uint8Array(1000).fill(0xff)));
});

test('dosDateTime packs local time in MS-DOS form', () => {
  const cases = [
    [new Date(2027, 0, 1, 0, 0, 0), (47 << 9) | (1 << 5) | 1, 0],
    [new Date(2026, 11, 13, 18, 45, 59), (46 << 9) | (12 << 5) | 13, (18 << 11) | (45 << 5) | 29],
    [new Date(1975, 5, 30, 23, 59, 58), (0 << 9) | (6 << 5) | 30, (23 << 11) | (59 << 5) | 29],
  ];
  for (const [when, date, time] of cases) assert.deepEqual(dosDateTime(when), { date, time }, when.toString());
});

test('a ZIP of one empty file has the exact stored layout', () => {
  const when = new Date(2027, 2, 4, 5, 6, 8);
  const { date, time } = dosDateTime(when);
  const bytes = zipBytes([{ name: 'a.txt', data: '' }], when);
  assert.equal(bytes.length, 30 + 5 + 46 + 5 + 22);
  const v = new DataView(bytes.buffer);
  const local = [
    [0, 4, 0x04034b50],
    [4, 2, 20],
    [6, 2, 0],
    [8, 2, 0],
    [10, 2, time],
    [12, 2, date],
    [14, 4, 0],
    [18, 4, 0],
    [22, 4, 0],
    [26, 2, 5],
    [28, 2, 0],
  ];
  const central = [
    [0, 4, 0x02014b50],
    [4, 2, 20],
    [6, 2, 20],
    [8, 2, 0],
    [10, 2, 0],
    [12, 2, time],
    [14, 2, date],
    [16, 4, 0],
    [20, 4, 0],
    [24, 4, 0],
    [28, 2, 5],
    [30, 2, 0],
    [32, 2, 0],
    [34, 2, 0],
    [36, 2, 0],
    [38, 4, 0],
    [42, 4, 0],
  ];
  const end = [
    [0, 4, 0x06054b50],
    [4, 2, 0],
    [6, 2, 0],
    [8, 2, 1],
    [10, 2, 1],
    [12, 4, 51],
    [16, 4, 35],
    [20, 2, 0],
  ];
  const read = (at, size) => (size === 4 ? v.getUint32(at, true) : v.getUint16(at, true));
  for (const [base, fields] of [
    [0, local],
    [35, central],
    [86, end],
  ]) {
    for (const [at, size, value] of fields) assert.equal(read(base + at, size), value, `field at ${base + at}`);
  }
  assert.equal(new TextDecoder().decode(bytes.subarray(30, 35)), 'a.txt');
  assert.equal(new TextDecoder().decode(bytes.subarray(81, 86)), 'a.txt');
});

test('the archive opens with unzip and Python and holds the entries byte for byte', async () => {
  const picture = new Uint8Array(70000);
  for (let i = 0; i < picture.length; i++) picture[i] = (i * 7919) & 0xff;
  const entries = [
    { name: 'index.html', data: '<!DOCTYPE html>\n<title>Café Luna – ő</title>\n' },
    { name: 'menu.html', data: '' },
    { name: 'style.css', data: 'body{margin:0}\n' },
    { name: 'photos/0123456789.jpg', data: picture },
    { name: 'photos/0123456789-2.png', data: picture.subarray(100, 200) },
  ];
  const blob = zipArchive(entries, new Date(2027, 5, 15, 12, 30, 0));
  assert.equal(blob.type, 'application/zip');
  const bytes = new Uint8Array(await blob.arrayBuffer());
  assert.deepEqual(bytes, zipBytes(entries, new Date(2027, 5, 15, 12, 30, 0)));

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'export-zip-'));
  try {
    const file = path.join(dir, 'site.zip');
    fs.writeFileSync(file, bytes);
    const tested = execFileSync('unzip', ['-t', file], { encoding: 'utf8' });
    assert.match(tested, /No errors detected/);
    const listing = execFileSync('unzip', ['-Z', '-T', file], { encoding: 'utf8' });
    assert.match(listing, /20270615\.1230/);
    const script = `
import json, sys, zipfile, hashlib
with zipfile.ZipFile(sys.argv[1]) as z:
    print(json.dumps([[i.filename, i.compress_type, i.file_size, hashlib.sha256(z.read(i)).hexdigest()] for i in z.infolist()]))`;
    const listed = JSON.parse(execFileSync('/usr/bin/python3', ['-c', script, file], { encoding: 'utf8' }));
    const { createHash } = await import('node:crypto');
    const expected = entries.map(({ name, data }) => {
      const raw = typeof data === 'string' ? new TextEncoder().encode(data) : data;
      return [name, 0, raw.length, createHash('sha256').update(raw).digest('hex')];
    });
    assert.deepEqual(listed, expected);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('an entry that is neither text nor bytes is refused', () => {
  assert.throws(() => zipBytes([{ name: 'x', data: { a: 1 } }]), TypeError);
});
