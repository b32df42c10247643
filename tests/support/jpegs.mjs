// Real JPEG pictures for tests and benchmarks, made in the browser by its own
// JPEG encoder. A few pictures are drawn (coloured blocks under fine grain);
// the rest are copies of them that carry a numbered comment segment, so every
// picture has bytes of its own while drawing stays cheap. Runs in the page.

// A small seeded generator, so the same call gives the same pictures.
function generator(seed) {
  let state = seed >>> 0 || 1;
  return () => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return (state >>> 0) / 4294967296;
  };
}

async function jpegBytes(blob) {
  return new Uint8Array(await blob.arrayBuffer());
}

function toDataUri(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return `data:image/jpeg;base64,${btoa(binary)}`;
}

// The JPEG with a comment segment (FF FE) right after its start marker.
function withComment(bytes, text) {
  const words = new TextEncoder().encode(text);
  const length = words.length + 2;
  const out = new Uint8Array(bytes.length + length + 2);
  out.set(bytes.subarray(0, 2), 0);
  out.set([0xff, 0xfe, length >> 8, length & 0xff], 2);
  out.set(words, 6);
  out.set(bytes.subarray(2), 6 + words.length);
  return out;
}

// Draws `count` different pictures of about `bytes` bytes each.
async function drawPictures(count, { bytes, width, height, seed }) {
  const canvas = new OffscreenCanvas(width, height);
  const ctx = canvas.getContext('2d');
  const random = generator(seed);
  const noise = new ImageData(width, height);
  const out = [];
  let quality = 0.8;
  for (let n = 0; n < count; n++) {
    const block = 8 + Math.floor(random() * 24);
    const across = Math.ceil(width / block);
    const colours = [];
    for (let i = 0; i < across * Math.ceil(height / block) * 3; i++) colours.push((random() * 200) | 0);
    const data = noise.data;
    for (let y = 0, i = 0; y < height; y++) {
      const row = ((y / block) | 0) * across;
      for (let x = 0; x < width; x++, i += 4) {
        const c = (row + ((x / block) | 0)) * 3;
        const grain = (random() * 56) | 0;
        data[i] = colours[c] + grain;
        data[i + 1] = colours[c + 1] + grain;
        data[i + 2] = colours[c + 2] + grain;
        data[i + 3] = 255;
      }
    }
    ctx.putImageData(noise, 0, 0);
    // The quality is fitted to the size asked for on the first picture.
    let blob = await canvas.convertToBlob({ type: 'image/jpeg', quality });
    for (let tries = 0; n === 0 && tries < 8 && Math.abs(blob.size - bytes) > bytes * 0.1; tries++) {
      quality = Math.min(0.95, Math.max(0.05, quality * (blob.size > bytes ? 0.85 : 1.15)));
      blob = await canvas.convertToBlob({ type: 'image/jpeg', quality });
    }
    out.push(await jpegBytes(blob));
  }
  return out;
}

// `count` JPEG `data:` URIs of about `bytes` bytes each (the file, before
// base64), `width` x `height` pixels, no two alike; `drawn` of them are
// pictures of their own, the others carry another's pixels.
export async function makeJpegs(
  count,
  { bytes = 125000, width = 640, height = 480, seed = 1, drawn = Math.min(count, 8) } = {},
) {
  const pictures = await drawPictures(Math.max(1, drawn), { bytes, width, height, seed });
  const out = [];
  for (let n = 0; n < count; n++) {
    const base = pictures[n % pictures.length];
    out.push(toDataUri(n < pictures.length ? base : withComment(base, `Tavelune test picture ${seed}-${n}`)));
  }
  return out;
}
