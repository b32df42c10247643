// A plain ZIP archive with every entry stored (never compressed), for the
// plain-browser export where no folder can be chosen.

// CRC-32 of ZIP: reflected polynomial 0xedb88320, computed eight bytes at a
// time ("slice-by-8"): table k gives the checksum of a byte followed by k
// zero bytes, so eight lookups replace eight dependent steps. The tables and
// the running value are kept as signed 32-bit integers, which the JavaScript
// engines handle much faster than values above 2^31.
const CRC_TABLES = (() => {
  const tables = new Int32Array(8 * 256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    tables[n] = c;
  }
  for (let n = 0; n < 256; n++) {
    let c = tables[n];
    for (let k = 1; k < 8; k++) {
      c = tables[c & 0xff] ^ (c >>> 8);
      tables[k * 256 + n] = c;
    }
  }
  return tables;
})();

export function crc32(bytes) {
  const t = CRC_TABLES;
  let crc = -1;
  let i = 0;
  const whole = bytes.length - (bytes.length & 7);
  for (; i < whole; i += 8) {
    crc ^= bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (bytes[i + 3] << 24);
    crc =
      t[1792 + (crc & 0xff)] ^
      t[1536 + ((crc >>> 8) & 0xff)] ^
      t[1280 + ((crc >>> 16) & 0xff)] ^
      t[1024 + (crc >>> 24)] ^
      t[768 + bytes[i + 4]] ^
      t[512 + bytes[i + 5]] ^
      t[256 + bytes[i + 6]] ^
      t[bytes[i + 7]];
  }
  for (; i < bytes.length; i++) crc = t[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
  return ~crc >>> 0;
}

// MS-DOS date and time of a moment in local time (years before 1980 count as 1980).
export function dosDateTime(when) {
  const year = Math.max(when.getFullYear(), 1980);
  return {
    date: ((year - 1980) << 9) | ((when.getMonth() + 1) << 5) | when.getDate(),
    time: (when.getHours() << 11) | (when.getMinutes() << 5) | Math.floor(when.getSeconds() / 2),
  };
}

const utf8 = new TextEncoder();

function entryBytes(data) {
  if (typeof data === 'string') return utf8.encode(data);
  if (data instanceof Uint8Array) return data;
  if (data instanceof ArrayBuffer) return new Uint8Array(data);
  if (ArrayBuffer.isView(data)) return new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
  throw new TypeError('An export entry holds neither text nor bytes.');
}

const LOCAL_HEADER = 30;
const CENTRAL_HEADER = 46;
const END_RECORD = 22;

// The entries as name bytes, data bytes and checksums, with the sizes checked
// against what a plain ZIP can hold.
function prepare(entries) {
  if (entries.length > 0xffff) throw new RangeError('Too many files for a ZIP archive.');
  let size = 0;
  const files = entries.map((entry) => {
    const name = utf8.encode(entry.name);
    const data = entryBytes(entry.data);
    size += LOCAL_HEADER + name.length + data.length;
    return { name, data, crc: crc32(data), offset: 0 };
  });
  if (size > 0xffffffff) throw new RangeError('The files are too large for a ZIP archive.');
  return files;
}

function writeLocalHeader(view, bytes, at, file, stamp) {
  view.setUint32(at, 0x04034b50, true);
  view.setUint16(at + 4, 20, true);
  // flags 0, method 0 (stored): left as zeros
  view.setUint16(at + 10, stamp.time, true);
  view.setUint16(at + 12, stamp.date, true);
  view.setUint32(at + 14, file.crc, true);
  view.setUint32(at + 18, file.data.length, true);
  view.setUint32(at + 22, file.data.length, true);
  view.setUint16(at + 26, file.name.length, true);
  bytes.set(file.name, at + LOCAL_HEADER);
}

// The central directory and the end record, for files whose offsets are set.
function directory(files, stamp) {
  const size = files.reduce((sum, f) => sum + CENTRAL_HEADER + f.name.length, 0);
  const last = files.length ? files[files.length - 1] : null;
  const start = last ? last.offset + LOCAL_HEADER + last.name.length + last.data.length : 0;
  const tail = new Uint8Array(size + END_RECORD);
  const v = new DataView(tail.buffer);
  let at = 0;
  for (const file of files) {
    v.setUint32(at, 0x02014b50, true);
    v.setUint16(at + 4, 20, true);
    v.setUint16(at + 6, 20, true);
    // flags 0, method 0
    v.setUint16(at + 12, stamp.time, true);
    v.setUint16(at + 14, stamp.date, true);
    v.setUint32(at + 16, file.crc, true);
    v.setUint32(at + 20, file.data.length, true);
    v.setUint32(at + 24, file.data.length, true);
    v.setUint16(at + 28, file.name.length, true);
    // extra, comment, disk start, attributes: zeros
    v.setUint32(at + 42, file.offset, true);
    tail.set(file.name, at + CENTRAL_HEADER);
    at += CENTRAL_HEADER + file.name.length;
  }
  v.setUint32(at, 0x06054b50, true);
  v.setUint16(at + 8, files.length, true);
  v.setUint16(at + 10, files.length, true);
  v.setUint32(at + 12, size, true);
  v.setUint32(at + 16, start, true);
  return tail;
}

// The archive as byte chunks in order: each local header followed by its
// data (not copied), then the central directory with the end record.
export function zipChunks(entries, when = new Date()) {
  const stamp = dosDateTime(when);
  const files = prepare(entries);
  const chunks = [];
  let offset = 0;
  for (const file of files) {
    file.offset = offset;
    const header = new Uint8Array(LOCAL_HEADER + file.name.length);
    writeLocalHeader(new DataView(header.buffer), header, 0, file, stamp);
    chunks.push(header, file.data);
    offset += header.length + file.data.length;
  }
  chunks.push(directory(files, stamp));
  return chunks;
}

// The archive as one byte array, written in a single pass.
export function zipBytes(entries, when = new Date()) {
  const stamp = dosDateTime(when);
  const files = prepare(entries);
  let size = 0;
  for (const file of files) {
    file.offset = size;
    size += LOCAL_HEADER + file.name.length + file.data.length;
  }
  const tail = directory(files, stamp);
  const out = new Uint8Array(size + tail.length);
  const view = new DataView(out.buffer);
  for (const file of files) {
    writeLocalHeader(view, out, file.offset, file, stamp);
    out.set(file.data, file.offset + LOCAL_HEADER + file.name.length);
  }
  out.set(tail, size);
  return out;
}

// The archive as a blob of type application/zip (entries: {name, data}).
export function zipArchive(entries, when = new Date()) {
  return new Blob(zipChunks(entries, when), { type: 'application/zip' });
}
