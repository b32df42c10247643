// A plain ZIP archive with every entry stored (never compressed), for the
// plain-browser export where no folder can be chosen.

// CRC-32 of ZIP: reflected polynomial 0xedb88320, table built once. The
// table and the running value are kept as signed 32-bit integers, which the
// JavaScript engines handle much faster than values above 2^31.
const CRC_TABLE = (() => {
  const table = new Int32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c;
  }
  return table;
})();

export function crc32(bytes) {
  let crc = -1;
  for (let i = 0; i < bytes.length; i++) crc = CRC_TABLE[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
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

// The archive as byte chunks in order: each local header followed by its
// data (the data itself is not copied), then one chunk holding the central
// directory and the end record.
export function zipChunks(entries, when = new Date()) {
  const { date, time } = dosDateTime(when);
  const files = entries.map((entry) => {
    const name = utf8.encode(entry.name);
    const data = entryBytes(entry.data);
    return { name, data, crc: crc32(data), offset: 0 };
  });
  if (files.length > 0xffff) throw new RangeError('Too many files for a ZIP archive.');
  const chunks = [];
  let offset = 0;
  for (const file of files) {
    file.offset = offset;
    const header = new Uint8Array(LOCAL_HEADER + file.name.length);
    const v = new DataView(header.buffer);
    v.setUint32(0, 0x04034b50, true);
    v.setUint16(4, 20, true);
    // flags 0, method 0 (stored): left as zeros
    v.setUint16(10, time, true);
    v.setUint16(12, date, true);
    v.setUint32(14, file.crc, true);
    v.setUint32(18, file.data.length, true);
    v.setUint32(22, file.data.length, true);
    v.setUint16(26, file.name.length, true);
    header.set(file.name, LOCAL_HEADER);
    chunks.push(header, file.data);
    offset += header.length + file.data.length;
  }
  if (offset > 0xffffffff) throw new RangeError('The files are too large for a ZIP archive.');
  const directorySize = files.reduce((sum, f) => sum + CENTRAL_HEADER + f.name.length, 0);
  const tail = new Uint8Array(directorySize + END_RECORD);
  const v = new DataView(tail.buffer);
  let at = 0;
  for (const file of files) {
    v.setUint32(at, 0x02014b50, true);
    v.setUint16(at + 4, 20, true);
    v.setUint16(at + 6, 20, true);
    // flags 0, method 0
    v.setUint16(at + 12, time, true);
    v.setUint16(at + 14, date, true);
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
  v.setUint32(at + 12, directorySize, true);
  v.setUint32(at + 16, offset, true);
  chunks.push(tail);
  return chunks;
}

// The archive as one byte array.
export function zipBytes(entries, when = new Date()) {
  const chunks = zipChunks(entries, when);
  const out = new Uint8Array(chunks.reduce((sum, c) => sum + c.length, 0));
  let at = 0;
  for (const c of chunks) {
    out.set(c, at);
    at += c.length;
  }
  return out;
}

// The archive as a blob of type application/zip (entries: {name, data}).
export function zipArchive(entries, when = new Date()) {
  return new Blob(zipChunks(entries, when), { type: 'application/zip' });
}
