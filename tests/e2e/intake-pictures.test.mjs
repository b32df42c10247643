// Picture intake in Chromium on pictures made in the test: the sizes and
// byte targets of each kind, what is kept as it is, the share picture's
// middle part, the tab icon's square, the camera's orientation, and files
// that are no picture at all.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import zlib from 'node:zlib';
import { inEditor, openEditor, openPictureProject } from '../support/editor-page.mjs';

let b;
let page;
before(async () => {
  b = await openEditor();
  page = b.page;
  // The picture makers: each makes a File in the page, kept by name.
  await page.evaluate(() => {
    window.testFiles = {};
    const canvasOf = (w, h, paint) => {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      paint(c.getContext('2d'), w, h);
      return c;
    };
    window.makePicture = async (name, type, w, h, paint, quality = 0.92) => {
      const c = canvasOf(w, h, window.paints[paint]);
      const blob = await new Promise((resolve) => c.toBlob(resolve, type, quality));
      window.testFiles[name] = new File([blob], name, { type });
      return blob.size;
    };
    window.paints = {
      // Soft shapes, as in a photo.
      photo(x, w, h) {
        const g = x.createLinearGradient(0, 0, w, h);
        g.addColorStop(0, '#2b4a6f');
        g.addColorStop(1, '#e8c07a');
        x.fillStyle = g;
        x.fillRect(0, 0, w, h);
        for (let i = 0; i < 400; i++) {
          x.fillStyle = `hsla(${(i * 47) % 360},55%,${35 + ((i * 13) % 40)}%,0.6)`;
          x.beginPath();
          x.arc((i * 911) % w, (i * 577) % h, 20 + ((i * 31) % (w / 8)), 0, 7);
          x.fill();
        }
      },
      // Noise that no JPEG quality makes small.
      noise(x, w, h) {
        const data = x.createImageData(w, h);
        let seed = 7;
        for (let i = 0; i < data.data.length; i++) {
          seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
          data.data[i] = i % 4 === 3 ? 255 : seed >>> 24;
        }
        x.putImageData(data, 0, 0);
      },
      // Noise with transparent holes.
      holes(x, w, h) {
        window.paints.noise(x, w, h);
        x.clearRect(0, 0, w / 2, h / 2);
      },
      // Red, then green from 548 to 2452, then blue: a 3000 by 1000 strip
      // whose middle part in the share shape is all green.
      thirds(x, w, h) {
        x.fillStyle = '#ff0000';
        x.fillRect(0, 0, w, h);
        x.fillStyle = '#00ff00';
        x.fillRect(548, 0, 1905, h);
        x.fillStyle = '#0000ff';
        x.fillRect(2453, 0, w - 2453, h);
      },
      // Red above and below a green middle square.
      tower(x, w, h) {
        x.fillStyle = '#ff0000';
        x.fillRect(0, 0, w, h);
        x.fillStyle = '#00ff00';
        x.fillRect(0, (h - w) / 2, w, w);
      },
      flat(x, w, h) {
        x.fillStyle = '#3366aa';
        x.fillRect(0, 0, w, h);
      },
    };
  });
});
after(() => b?.close());

const make = (name, type, w, h, paint, quality) =>
  page.evaluate((a) => window.makePicture(...a), [name, type, w, h, paint, quality]);

const addFile = (name, bytes, type) =>
  page.evaluate(
    ({ name, bytes, type }) => (window.testFiles[name] = new File([new Uint8Array(bytes)], name, { type })),
    { name, bytes: [...bytes], type },
  );

// Runs an intake on a kept file; answers the result with what its picture
// really is: type, size and, where asked, the colours of some pixels.
const intake = (fn, name, { target, pixels = [] } = {}) =>
  page.evaluate(
    async ({ fn, name, target, pixels }) => {
      const intake = await import('/page/media/intake.js');
      const { PHOTO_TARGETS, intakeNote } = await import('/page/media/sizes.js');
      const result = await intake[fn](window.testFiles[name], target ? PHOTO_TARGETS[target] : undefined);
      if (result.failure) return result;
      const image = new Image();
      image.src = result.uri;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.naturalWidth;
      c.height = image.naturalHeight;
      const x = c.getContext('2d');
      x.drawImage(image, 0, 0);
      const colours = pixels.map(([px, py]) => [...x.getImageData(px, py, 1, 1).data.slice(0, 3)]);
      return {
        type: result.uri.slice(5, result.uri.indexOf(';')),
        bytes: result.bytes,
        fileBytes: result.fileBytes,
        untouched: result.untouched,
        width: result.width,
        height: result.height,
        naturalWidth: image.naturalWidth,
        naturalHeight: image.naturalHeight,
        note: intakeNote(result),
        colours,
      };
    },
    { fn, name, target, pixels },
  );

const near = (colour, wanted, label) =>
  assert.ok(
    colour.every((c, i) => Math.abs(c - wanted[i]) < 40),
    `${label}: ${colour.join(',')} is not near ${wanted.join(',')}`,
  );

test('element and background photos: JPEG within their width, the byte target met, shrinking when quality is not enough', async () => {
  await make('photo.jpg', 'image/jpeg', 4000, 3000, 'photo');
  const element = await intake('optimisePhoto', 'photo.jpg', { target: 'element' });
  const inWorker = await page.evaluate(async () => (await import('/page/media/intake.js')).intakeUsesWorker());
  assert.equal(inWorker, true, 'Chromium decodes and encodes photos in the intake worker');
  assert.equal(element.type, 'image/jpeg');
  assert.deepEqual([element.width, element.height, element.naturalWidth], [1600, 1200, 1600]);
  assert.ok(element.bytes <= 122880, `${element.bytes} bytes`);
  assert.match(element.note, /^Optimised for the web: \d+ KB → \d+ KB\.$/);

  const background = await intake('optimisePhoto', 'photo.jpg', { target: 'background' });
  assert.deepEqual([background.width, background.height], [1920, 1440]);
  assert.ok(background.bytes <= 225280, `${background.bytes} bytes`);

  await make('noise.jpg', 'image/jpeg', 4000, 3000, 'noise', 0.9);
  const noisy = await intake('optimisePhoto', 'noise.jpg', { target: 'element' });
  assert.equal(noisy.type, 'image/jpeg');
  assert.ok(noisy.width < 1600 && noisy.width >= 480, `shrunk to ${noisy.width} wide`);
  assert.equal(noisy.height, Math.round((3000 * noisy.width) / 4000));
});

test('PNG photos: a small one is kept as it is, a larger one with transparency becomes a JPEG on white', async () => {
  await make('small.png', 'image/png', 260, 200, 'noise');
  const small = await intake('optimisePhoto', 'small.png', { target: 'element' });
  assert.ok(small.fileBytes < 307200 && small.fileBytes > 150000, `${small.fileBytes} bytes`);
  assert.deepEqual([small.type, small.untouched, small.bytes], ['image/png', true, small.fileBytes]);
  assert.equal(small.note, `Added, ${Math.round(small.fileBytes / 1024)} KB.`);

  await make('holes.png', 'image/png', 400, 300, 'holes');
  const holes = await intake('optimisePhoto', 'holes.png', { target: 'element', pixels: [[10, 10]] });
  assert.ok(holes.fileBytes > 307200, `${holes.fileBytes} bytes`);
  assert.deepEqual([holes.type, holes.untouched, holes.width], ['image/jpeg', false, 400]);
  near(holes.colours[0], [255, 255, 255], 'a transparent corner');
});

test('WebP, GIF and SVG photos all become JPEG; an SVG never stays an SVG', async () => {
  await make('photo.webp', 'image/webp', 900, 600, 'photo');
  const gif = gifOf2x2([
    [255, 0, 0],
    [0, 255, 0],
    [0, 0, 255],
    [255, 255, 255],
  ]);
  await addFile('dots.gif', gif, 'image/gif');
  const svg =
    '<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200"><rect width="400" height="200" fill="#00ff00"/></svg>';
  await addFile('drawing.svg', Buffer.from(svg), 'image/svg+xml');
  await addFile('drawing-named-png.png', Buffer.from(svg), 'image/png');
  for (const [name, size] of [
    ['photo.webp', [900, 600]],
    ['dots.gif', [2, 2]],
    ['drawing.svg', [400, 200]],
    ['drawing-named-png.png', [400, 200]],
  ]) {
    const photo = await intake('optimisePhoto', name, { target: 'element', pixels: [[1, 1]] });
    assert.equal(photo.type, 'image/jpeg', name);
    assert.deepEqual([photo.width, photo.height], size, name);
  }
  for (const fn of ['prepareLogo', 'prepareFavicon', 'prepareSharePicture']) {
    const made = await intake(fn, 'drawing.svg', { pixels: [[0, 0]] });
    assert.notEqual(made.type, 'image/svg+xml', fn);
    near(made.colours[0], [0, 255, 0], `${fn} of the SVG`);
  }
});

test('the share picture is the middle of the picture at 1200 by 630, and the tab icon its middle square at 64', async () => {
  await make('wide.png', 'image/png', 3000, 1000, 'thirds');
  const share = await intake('prepareSharePicture', 'wide.png', {
    pixels: [
      [3, 315],
      [1196, 315],
      [600, 3],
    ],
  });
  assert.deepEqual(
    [share.type, share.width, share.height, share.naturalWidth, share.naturalHeight],
    ['image/jpeg', 1200, 630, 1200, 630],
  );
  assert.ok(share.bytes <= 307200);
  share.colours.forEach((c, i) => near(c, [0, 255, 0], `share pixel ${i}`));

  await make('tower.png', 'image/png', 300, 600, 'tower');
  const icon = await intake('prepareFavicon', 'tower.png', {
    pixels: [
      [0, 0],
      [63, 63],
      [32, 32],
    ],
  });
  assert.deepEqual([icon.type, icon.naturalWidth, icon.naturalHeight], ['image/png', 64, 64]);
  icon.colours.forEach((c, i) => near(c, [0, 255, 0], `icon pixel ${i}`));
});

test('logos: a small PNG within the limits is kept, a wide one is scaled to 800, a JPEG stays JPEG', async () => {
  await make('logo.png', 'image/png', 600, 200, 'flat');
  const kept = await intake('prepareLogo', 'logo.png');
  assert.deepEqual([kept.type, kept.untouched, kept.width, kept.height], ['image/png', true, 600, 200]);
  await make('wide-logo.png', 'image/png', 1600, 400, 'flat');
  const wide = await intake('prepareLogo', 'wide-logo.png');
  assert.deepEqual([wide.type, wide.untouched, wide.naturalWidth, wide.naturalHeight], ['image/png', false, 800, 200]);
  await make('logo.jpg', 'image/jpeg', 500, 500, 'photo');
  const jpeg = await intake('prepareLogo', 'logo.jpg');
  assert.deepEqual([jpeg.type, jpeg.naturalWidth, jpeg.naturalHeight], ['image/jpeg', 240, 240]);
  await make('noisy-logo.png', 'image/png', 800, 240, 'noise');
  const noisy = await intake('prepareLogo', 'noisy-logo.png');
  assert.equal(noisy.untouched, false, 'a PNG over 150 KiB is made again');
  assert.ok(['image/png', 'image/webp'].includes(noisy.type));
});

test('a phone photo keeps its camera orientation', async () => {
  // A 400 by 200 JPEG, red on the left half, with an EXIF block saying the
  // camera was turned (orientation 6: turn clockwise to show).
  await make('turned.jpg', 'image/jpeg', 400, 200, 'thirds');
  const bytes = await page.evaluate(async () => [
    ...new Uint8Array(await window.testFiles['turned.jpg'].arrayBuffer()),
  ]);
  const tiff = Buffer.from([
    0x4d, 0x4d, 0, 0x2a, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0,
  ]);
  const exif = Buffer.concat([Buffer.from('Exif\0\0', 'latin1'), tiff]);
  const segment = Buffer.concat([Buffer.from([0xff, 0xe1, (exif.length + 2) >> 8, (exif.length + 2) & 255]), exif]);
  await addFile(
    'turned.jpg',
    Buffer.concat([Buffer.from(bytes.slice(0, 2)), segment, Buffer.from(bytes.slice(2))]),
    'image/jpeg',
  );
  const upright = await intake('optimisePhoto', 'turned.jpg', { target: 'element', pixels: [[100, 5]] });
  assert.deepEqual([upright.width, upright.height], [200, 400], 'shown upright, as the phone held it');
  near(upright.colours[0], [255, 0, 0], 'the red half is on top once turned');
});

test('files that are no picture fail cleanly, and very odd sizes are still taken in', async () => {
  await addFile('words.jpg', Buffer.from('Dear customer, this is a letter.'), 'image/jpeg');
  await addFile('empty.png', Buffer.alloc(0), 'image/png');
  await make('whole.jpg', 'image/jpeg', 800, 600, 'noise');
  const whole = await page.evaluate(async () => [...new Uint8Array(await window.testFiles['whole.jpg'].arrayBuffer())]);
  await addFile('truncated.jpg', Buffer.from(whole.slice(0, 600)), 'image/jpeg');
  for (const name of ['words.jpg', 'empty.png', 'truncated.jpg']) {
    for (const fn of ['optimisePhoto', 'prepareLogo', 'prepareFavicon', 'prepareSharePicture']) {
      assert.deepEqual(await intake(fn, name, { target: 'element' }), { failure: 'decode' }, `${fn} of ${name}`);
    }
  }

  // A 1 by 20,000 strip and a 16,000 by 16,000 picture, as small PNG files.
  await addFile('strip.png', pngOf(1, 20000), 'image/png');
  const strip = await intake('optimisePhoto', 'strip.png', { target: 'element' });
  assert.deepEqual([strip.type, strip.width, strip.height], ['image/png', 1, 20000], 'a small PNG is kept');
  await addFile('huge.png', pngOf(16000, 16000), 'image/png');
  const huge = await intake('optimisePhoto', 'huge.png', { target: 'element' });
  // Small as a file, but far wider than a photo is stored: made again.
  if (huge.failure) assert.equal(huge.failure, 'decode');
  else assert.deepEqual([huge.type, huge.width, huge.height], ['image/jpeg', 1600, 1600]);
  assert.equal(await page.evaluate(() => 1 + 1), 2, 'the page still answers');
});

test('a picture of many pixels is stored with at most four million, in its own shape', async () => {
  // Small PNG files, each kept as it is before; their pixels are what costs.
  await addFile('tall.png', pngOf(1600, 60000), 'image/png');
  await addFile('just-over.png', pngOf(1500, 3000), 'image/png');
  await addFile('at-the-cap.png', pngOf(1000, 4000), 'image/png');
  await make('tall.jpg', 'image/jpeg', 1600, 4000, 'flat');
  const cases = [
    ['tall.png', 'element', [1600, 60000]],
    ['just-over.png', 'element', [1500, 3000]],
    ['just-over.png', 'background', [1500, 3000]],
    ['tall.jpg', 'element', [1600, 4000]],
  ];
  for (const [name, target, [w, h]] of cases) {
    const photo = await intake('optimisePhoto', name, { target });
    const label = `${name} as ${target} photo: ${photo.naturalWidth} by ${photo.naturalHeight}`;
    assert.equal(photo.type, 'image/jpeg', label);
    assert.deepEqual([photo.width, photo.height], [photo.naturalWidth, photo.naturalHeight], label);
    assert.ok(photo.width * photo.height <= 4000000, label);
    assert.ok(photo.width * photo.height > 3900000, `${label}: no smaller than it must be`);
    assert.ok(Math.abs(photo.width / photo.height - w / h) < 0.01 * (w / h), `${label}: its shape kept`);
  }
  const kept = await intake('optimisePhoto', 'at-the-cap.png', { target: 'element' });
  assert.deepEqual([kept.type, kept.untouched, kept.width, kept.height], ['image/png', true, 1000, 4000]);
});

test('an SVG drawn with foreignObject, which taints the canvas, fails cleanly in every kind and in the panel', async () => {
  const svg =
    '<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100"><foreignObject width="300" height="100">' +
    '<div xmlns="http://www.w3.org/1999/xhtml">A label</div></foreignObject></svg>';
  await addFile('diagram.svg', Buffer.from(svg), 'image/svg+xml');
  const results = await page.evaluate(async () => {
    const intake = await import('/page/media/intake.js');
    const { PHOTO_TARGETS } = await import('/page/media/sizes.js');
    const file = window.testFiles['diagram.svg'];
    const all = Promise.all([
      intake.optimisePhoto(file, PHOTO_TARGETS.element),
      intake.optimisePhoto(file, PHOTO_TARGETS.background),
      intake.prepareLogo(file),
      intake.prepareFavicon(file),
      intake.prepareSharePicture(file),
    ]);
    // Waits far longer than any picture takes; a lost failure never answers.
    const never = new Promise((resolve) => setTimeout(() => resolve('never answered'), 90000));
    return Promise.race([all, never]);
  });
  assert.deepEqual(results, Array(5).fill({ failure: 'decode' }), 'every intake answers with its failure');

  // The same file chosen in an image's panel: the note says so, the picture stays.
  const { pictures } = await openPictureProject(page);
  await page.locator('#canvas [data-el-id="el-a"]').click();
  const field = page.locator('#propBody [data-field="imgfile"]');
  await field.setInputFiles({ name: 'diagram.svg', mimeType: 'image/svg+xml', buffer: Buffer.from(svg) });
  const note = await page.waitForFunction(() => {
    const text = document.querySelector('#propBody [data-intake]')?.textContent;
    return text && text !== 'Optimising…' ? text : false;
  });
  assert.equal(await note.jsonValue(), "That file isn't a picture this browser can read.");
  const src = await inEditor(
    page,
    ({ state, walkers }) => walkers.findElement(state.editor.project, 'home', 'el-a').element.props.src,
  );
  assert.equal(src === pictures[0], true, 'the image keeps its picture');
});

// A 2 by 2 GIF of four colours, one pixel each. Its LZW data sends a clear
// code before each pixel, so every code stays three bits wide.
function gifOf2x2(colours) {
  const codes = [4, 0, 4, 1, 4, 2, 4, 3, 5];
  let bits = 0;
  codes.forEach((code, i) => (bits |= code << (3 * i)));
  const data = [0, 1, 2, 3].map((i) => (bits >>> (8 * i)) & 255);
  return Buffer.from([
    ...Buffer.from('GIF89a', 'latin1'),
    2,
    0,
    2,
    0,
    0xf1,
    0,
    0, // screen 2 by 2, a table of 4 colours
    ...colours.flat(),
    0x2c,
    0,
    0,
    0,
    0,
    2,
    0,
    2,
    0,
    0, // the picture at 0,0, 2 by 2
    2,
    data.length,
    ...data,
    0, // LZW with 2-bit pixels
    0x3b,
  ]);
}

// A grey PNG of the given size, made without drawing it.
function pngOf(width, height) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const byte of buf) c = crcTable[(c ^ byte) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), body.length + 4);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 0, 0, 0, 0], 8); // 8-bit grey
  const row = Buffer.alloc(width + 1, 0x80);
  row[0] = 0;
  const raw = Buffer.alloc(row.length * height);
  for (let y = 0; y < height; y++) row.copy(raw, y * row.length);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
