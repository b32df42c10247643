// SVG pictures can carry script, event handlers and references to other
// files, which would run or load when the exported picture is opened on the
// website's own address. A project's SVG picture is kept only when it passes
// a strict allow-list (shapes, text, fills and gradients; links only to its
// own parts); any other is replaced by a plain placeholder of the same size.
// The check reads the picture with a small strict reader of its own that
// refuses whatever it does not know, so it runs alike in the page and in node.
//
// The check reads the picture as UTF-8, and so must the browser that opens
// it: a browser decodes an SVG file by the encoding its XML declaration
// names, and some encodings hide markup from a UTF-8 reader (ISO-2022-JP
// drops its escape sequences, so `--<ESC>(B>` ends a comment that a UTF-8
// reader still sees open). So a picture is kept only when it is UTF-8 with
// no other encoding named and holds only characters XML 1.0 allows.

const SVG_URI = /^data:image\/svg\+xml(;[^,]*)?,/i;

const ELEMENTS = new Set([
  'svg',
  'g',
  'defs',
  'title',
  'desc',
  'symbol',
  'use',
  'clipPath',
  'rect',
  'circle',
  'ellipse',
  'line',
  'polyline',
  'polygon',
  'path',
  'text',
  'tspan',
  'linearGradient',
  'radialGradient',
  'stop',
]);

const ATTRIBUTES = new Set([
  'id',
  'class',
  'version',
  'width',
  'height',
  'viewBox',
  'preserveAspectRatio',
  'x',
  'y',
  'x1',
  'y1',
  'x2',
  'y2',
  'cx',
  'cy',
  'r',
  'rx',
  'ry',
  'fx',
  'fy',
  'dx',
  'dy',
  'd',
  'points',
  'transform',
  'opacity',
  'style',
  'fill',
  'fill-opacity',
  'fill-rule',
  'clip-path',
  'clip-rule',
  'clipPathUnits',
  'stroke',
  'stroke-width',
  'stroke-opacity',
  'stroke-linecap',
  'stroke-linejoin',
  'stroke-dasharray',
  'stroke-dashoffset',
  'stroke-miterlimit',
  'font-family',
  'font-size',
  'font-weight',
  'font-style',
  'text-anchor',
  'dominant-baseline',
  'letter-spacing',
  'offset',
  'stop-color',
  'stop-opacity',
  'gradientUnits',
  'gradientTransform',
  'spreadMethod',
  'href',
  'xlink:href',
  'xml:space',
]);

const NAMESPACES = {
  xmlns: 'http://www.w3.org/2000/svg',
  'xmlns:xlink': 'http://www.w3.org/1999/xlink',
};

const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

// The characters an XML 1.0 document may hold: no control characters but
// tab, line feed and carriage return, no unpaired surrogates, no U+FFFE or
// U+FFFF. The escape character of ISO-2022-JP is among those refused.
const XML_TEXT = /^[\t\n\r\u0020-\uD7FF\uE000-\uFFFD\u{10000}-\u{10FFFF}]*$/u;

// The text with its character references read, or null for any other
// reference (a named entity the document would have to define, or a
// character XML does not allow).
function readReferences(text) {
  let bad = false;
  const out = text.replace(/&([^;]*);?/g, (whole, name) => {
    let code = Infinity;
    if (!whole.endsWith(';')) bad = true;
    else if (ENTITIES[name]) return ENTITIES[name];
    else if (/^#[0-9]{1,7}$/.test(name)) code = Number(name.slice(1));
    else if (/^#x[0-9a-f]{1,6}$/i.test(name)) code = parseInt(name.slice(2), 16);
    const character = code <= 0x10ffff ? String.fromCodePoint(code) : '';
    if (character && XML_TEXT.test(character)) return character;
    bad = true;
    return '';
  });
  return bad ? null : out;
}

// The XML declaration: a version, then an encoding that may only be UTF-8,
// then the standalone flag, each optional after the version.
const SPACE = '[ \\t\\r\\n]';
const DECLARATION = new RegExp(
  `^<\\?xml${SPACE}+version${SPACE}*=${SPACE}*(?:"1\\.[0-9]+"|'1\\.[0-9]+')` +
    `(?:${SPACE}+encoding${SPACE}*=${SPACE}*(?:"[Uu][Tt][Ff]-8"|'[Uu][Tt][Ff]-8'))?` +
    `(?:${SPACE}+standalone${SPACE}*=${SPACE}*(?:"(?:yes|no)"|'(?:yes|no)'))?${SPACE}*\\?>`,
);

// The text after a leading byte order mark and XML declaration, or null
// when the declaration is malformed or names another encoding than UTF-8.
function afterDeclaration(text) {
  const rest = text.replace(/^\uFEFF/, '');
  if (!rest.startsWith('<?xml')) return rest;
  const declaration = DECLARATION.exec(rest);
  return declaration ? rest.slice(declaration[0].length) : null;
}

// A reference to something outside the picture: any url() but url(#part).
const OUTSIDE_URL = /url\s*\(\s*(?!['"]?#[\w.-]+['"]?\s*\))/i;

function attributeAllowed(name, value) {
  if (name in NAMESPACES) return value === NAMESPACES[name];
  if (!ATTRIBUTES.has(name)) return false;
  if (name === 'href' || name === 'xlink:href') return /^#[\w.-]+$/.test(value);
  if (OUTSIDE_URL.test(value)) return false;
  // Style sheets in a style attribute: plain declarations only.
  if (name === 'style') return /^[\w\s:;#.,%()'"-]*$/.test(value);
  return !/[:<>\\]/.test(value.replace(/^url\(#[\w.-]+\)$/, ''));
}

const NAME = '[A-Za-z_][\\w.:-]*';
const TAG = new RegExp(`^<(/?)(${NAME})((?:\\s+${NAME}\\s*=\\s*(?:"[^"<]*"|'[^'<]*'))*)\\s*(/?)>`);
const ATTRIBUTE = new RegExp(`(${NAME})\\s*=\\s*(?:"([^"<]*)"|'([^'<]*)')`, 'g');

// The root element's attributes when `text` is an SVG document that passes
// the allow-list, otherwise null.
function allowedRoot(text) {
  if (!XML_TEXT.test(text)) return null;
  let rest = afterDeclaration(text);
  if (rest === null) return null;
  const open = [];
  let root = null;
  let closed = false;
  while (rest.length) {
    const lt = rest.indexOf('<');
    const words = lt < 0 ? rest : rest.slice(0, lt);
    if (words && ((open.length === 0 && words.trim()) || readReferences(words) === null)) return null;
    if (lt < 0) break;
    rest = rest.slice(lt);
    if (rest.startsWith('<!--')) {
      const end = rest.indexOf('-->', 4);
      if (end < 0) return null;
      rest = rest.slice(end + 3);
      continue;
    }
    const tag = TAG.exec(rest);
    if (!tag) return null;
    rest = rest.slice(tag[0].length);
    const [, closing, name, attributeText, selfClosing] = tag;
    if (!ELEMENTS.has(name) || (closing && (selfClosing || attributeText))) return null;
    if (closing) {
      if (open.pop() !== name) return null;
      if (open.length === 0) closed = true;
      continue;
    }
    if (closed || (open.length === 0 && name !== 'svg')) return null;
    const attributes = {};
    for (const [, attribute, double, single] of attributeText.matchAll(ATTRIBUTE)) {
      const value = readReferences(double ?? single);
      if (value === null || attribute in attributes || !attributeAllowed(attribute, value)) return null;
      attributes[attribute] = value;
    }
    if (open.length === 0) root = attributes;
    if (selfClosing) {
      if (open.length === 0) closed = true;
    } else {
      open.push(name);
    }
  }
  return closed && open.length === 0 ? root : null;
}

// A charset parameter of the address that names another encoding than UTF-8.
const OTHER_CHARSET = /;\s*charset\s*=\s*(?!"?utf-8"?\s*(;|$))/i;

// The text of an SVG data address, or null when it is not one or cannot be
// read as UTF-8. A byte order mark of UTF-16 or UTF-32 starts with a byte
// that never occurs in UTF-8, so such a picture is not read either.
export function svgPictureText(uri) {
  if (typeof uri !== 'string') return null;
  const head = SVG_URI.exec(uri);
  if (!head || OTHER_CHARSET.test(head[1] ?? '')) return null;
  const body = uri.slice(head[0].length);
  try {
    if (/;base64$/i.test(head[1] ?? '')) {
      const bytes = Uint8Array.from(atob(body.replace(/\s+/g, '')), (c) => c.charCodeAt(0));
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    }
    return decodeURIComponent(body);
  } catch {
    return null;
  }
}

export const isSvgPicture = (uri) => typeof uri === 'string' && SVG_URI.test(uri);

// Whether an SVG picture's text passes the allow-list.
export function isAllowedSvg(text) {
  return typeof text === 'string' && allowedRoot(text) !== null;
}

function length(value) {
  const match = /^\s*([0-9]+(?:\.[0-9]+)?)\s*(px)?\s*$/.exec(value ?? '');
  const number = match ? Number(match[1]) : NaN;
  return number > 0 && number <= 10000 ? Math.round(number) : 0;
}

// The picture's size in pixels: its width and height, else its view box,
// else 800 by 600.
export function svgPictureSize(text) {
  const attributes = (typeof text === 'string' && /<svg\b[^>]*>/.exec(text)?.[0]) || '';
  const read = (name) => new RegExp(`\\s${name}\\s*=\\s*["']([^"']*)["']`).exec(attributes)?.[1];
  let width = length(read('width'));
  let height = length(read('height'));
  const box = (read('viewBox') ?? '')
    .trim()
    .split(/[\s,]+/)
    .map(Number);
  if ((!width || !height) && box.length === 4 && box[2] > 0 && box[3] > 0) {
    width = width || length(String(box[2]));
    height = height || length(String(box[3]));
  }
  return { width: width || 800, height: height || 600 };
}

// A plain grey picture of the given size.
export function blankPicture(width, height) {
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">` +
    '<rect width="100%" height="100%" fill="#d9d6cf"/></svg>';
  return `data:image/svg+xml;utf8,${encodeURIComponent(svg)}`;
}

// The picture itself when it is not an SVG or passes the allow-list;
// otherwise a blank picture of its size.
export function safePicture(uri) {
  if (!isSvgPicture(uri)) return uri;
  const text = svgPictureText(uri);
  if (text !== null && isAllowedSvg(text)) return uri;
  const { width, height } = svgPictureSize(text ?? '');
  return blankPicture(width, height);
}

// Replaces every SVG picture anywhere in a document that fails the
// allow-list, in place. Answers how many were replaced.
export function replaceUnsafeSvgPictures(value) {
  let replaced = 0;
  const visit = (holder, key) => {
    const item = holder[key];
    if (typeof item === 'string') {
      if (!isSvgPicture(item)) return;
      const safe = safePicture(item);
      if (safe !== item) {
        holder[key] = safe;
        replaced++;
      }
    } else if (item && typeof item === 'object') {
      for (const k of Object.keys(item)) visit(item, k);
    }
  };
  visit({ value }, 'value');
  return replaced;
}
