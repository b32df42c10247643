// The pipette page: shows the host's picture of the monitor across the whole
// pipette window with a magnifier under the pointer, and sends back the colour
// the person clicks (or nothing when they cancel). It talks to the host
// directly; the editor's bridge is not injected here.

const SPAN = 11; // picture pixels across the magnifier
const ZOOM = 132; // the magnifier's size in CSS pixels
const CELL = ZOOM / SPAN;
const LENS_GAP = 24;
const EDGE = 4;
const HINT_ZONE = 90;

const picture = document.getElementById('picture');
const lens = document.getElementById('lens');
const zoom = document.getElementById('zoom').getContext('2d');
const chip = document.getElementById('chip');
const hex = document.getElementById('hex');
const hint = document.getElementById('hint');

let image = null; // {width, height, data} once the picture has arrived
let last = null; // the last pointer position, in CSS pixels
let finished = false;

// Calls a host command; resolves to its response, rejects with the host's text.
async function call(command, args = {}) {
  const response = await fetch(new URL('/__invoke/' + command, location.href), {
    method: 'POST',
    // The host answers only calls that carry its token of this run.
    headers: { 'content-type': 'application/json', 'x-tavelune-bridge': window.__taveluneBridgeToken || '' },
    body: JSON.stringify(args),
  });
  if (!response.ok) throw new Error(await response.text());
  return response;
}

const invoke = async (command, args) => (await call(command, args)).json();

// The picture's pixels come deflated; the web platform inflates them.
async function inflatePixels(response, size) {
  const inflated = response.body.pipeThrough(new DecompressionStream('deflate-raw'));
  const bytes = new Uint8ClampedArray(await new Response(inflated).arrayBuffer());
  if (bytes.length !== size) throw new Error('The picture is incomplete.');
  return bytes;
}

function finish(colour) {
  if (finished) return;
  finished = true;
  invoke('picker_done', { colour }).catch(() => {});
}

const clamp = (value, low, high) => Math.min(high, Math.max(low, value));

function pixelAt(cx, cy) {
  return {
    x: clamp(Math.floor((cx * image.width) / window.innerWidth), 0, image.width - 1),
    y: clamp(Math.floor((cy * image.height) / window.innerHeight), 0, image.height - 1),
  };
}

function colourAt({ x, y }) {
  const i = (y * image.width + x) * 4;
  return '#' + [0, 1, 2].map((k) => image.data[i + k].toString(16).padStart(2, '0')).join('');
}

function drawZoom(centre) {
  zoom.imageSmoothingEnabled = false;
  zoom.fillStyle = '#000';
  zoom.fillRect(0, 0, ZOOM, ZOOM);
  const half = (SPAN - 1) / 2;
  zoom.drawImage(picture, centre.x - half, centre.y - half, SPAN, SPAN, 0, 0, ZOOM, ZOOM);
  zoom.strokeStyle = 'rgba(255, 255, 255, 0.18)';
  zoom.lineWidth = 1;
  zoom.beginPath();
  for (let k = 1; k < SPAN; k++) {
    const at = Math.round(k * CELL) + 0.5;
    zoom.moveTo(at, 0);
    zoom.lineTo(at, ZOOM);
    zoom.moveTo(0, at);
    zoom.lineTo(ZOOM, at);
  }
  zoom.stroke();
  const cell = half * CELL;
  zoom.strokeStyle = '#fff';
  zoom.lineWidth = 2;
  zoom.strokeRect(cell, cell, CELL, CELL);
  zoom.strokeStyle = '#000';
  zoom.lineWidth = 1;
  zoom.strokeRect(cell - 1.5, cell - 1.5, CELL + 3, CELL + 3);
}

function placeLens(cx, cy) {
  // Until it has been laid out the lens is taken as the magnifier plus its label.
  const width = lens.offsetWidth || ZOOM;
  const height = lens.offsetHeight || 160;
  let left = cx + LENS_GAP;
  let top = cy + LENS_GAP;
  if (left + width > window.innerWidth - EDGE) left = cx - LENS_GAP - width;
  if (top + height > window.innerHeight - EDGE) top = cy - LENS_GAP - height;
  lens.style.transform = `translate(${Math.max(EDGE, left)}px, ${Math.max(EDGE, top)}px)`;
}

function show(cx, cy) {
  last = { x: cx, y: cy };
  const centre = pixelAt(cx, cy);
  drawZoom(centre);
  const colour = colourAt(centre);
  hex.textContent = colour.toUpperCase();
  chip.style.background = colour;
  placeLens(cx, cy);
  lens.hidden = false;
  hint.classList.toggle('low', cy < HINT_ZONE);
}

const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

// One picture pixel over, landing on the middle of that pixel so that repeated
// steps never drift across a pixel boundary.
function step([dx, dy]) {
  const from = pixelAt(last.x, last.y);
  const x = clamp(from.x + dx, 0, image.width - 1);
  const y = clamp(from.y + dy, 0, image.height - 1);
  show(((x + 0.5) * window.innerWidth) / image.width, ((y + 0.5) * window.innerHeight) / image.height);
}

window.addEventListener('pointermove', (event) => {
  if (image) show(event.clientX, event.clientY);
});

window.addEventListener('pointerdown', (event) => {
  if (!image) return;
  event.preventDefault();
  if (event.button === 2) finish(null);
  else if (event.button === 0) finish(colourAt(pixelAt(event.clientX, event.clientY)));
});

window.addEventListener('contextmenu', (event) => event.preventDefault());

window.addEventListener('keydown', (event) => {
  if (event.key === 'Escape') {
    event.preventDefault();
    finish(null);
    return;
  }
  if (!image || !last) return;
  if (ARROWS[event.key]) {
    event.preventDefault();
    step(ARROWS[event.key]);
  } else if (event.key === 'Enter') {
    event.preventDefault();
    finish(colourAt(pixelAt(last.x, last.y)));
  }
});

async function start() {
  const info = await invoke('picker_info');
  const { width, height } = info;
  if (!(width > 0 && height > 0)) throw new Error('The picture is empty.');
  const packed = await call('picker_pixels');
  const bytes = await inflatePixels(packed, width * height * 4);
  picture.width = width;
  picture.height = height;
  picture.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
  image = { width, height, data: bytes };
  await invoke('picker_shown');
  window.focus();
  document.documentElement.setAttribute('data-ready', '1');
}

start().catch(() => finish(null));
