// A cap on how deeply markup nests, applied to the source text before the
// browser parses it. Browsers' HTML parsers take time that grows with the
// square of the nesting (every start tag looks through the stack of open
// elements, and formatting tags through their own list), so 20,000 nested
// <b><i> pairs would freeze the editor for seconds. One pass over the text
// counts the nesting and drops the tags beyond the cap; the words stay.
//
// The count is an estimate that errs on the deep side: elements that close
// themselves (void elements, and the paragraphs, list items and table parts
// that the next one of their kind ends) are not counted, everything else
// is. Elements whose content the rich text drops anyway (scripts, styles,
// templates...) are left out beyond the cap together with their content.
// What is below the cap reaches the parser exactly as it was written.

const VOID = new Set([
  'area',
  'base',
  'basefont',
  'bgsound',
  'br',
  'col',
  'embed',
  'frame',
  'hr',
  'img',
  'input',
  'keygen',
  'link',
  'meta',
  'param',
  'source',
  'track',
  'wbr',
]);
const SELF_ENDING = new Set([
  'p',
  'li',
  'dt',
  'dd',
  'option',
  'optgroup',
  'tr',
  'td',
  'th',
  'thead',
  'tbody',
  'tfoot',
  'colgroup',
  'caption',
  'rb',
  'rt',
  'rtc',
  'rp',
  'html',
  'head',
  'body',
]);
// Content that is text to the parser, up to the element's own end tag.
const RAW_TEXT = new Set(['script', 'style', 'xmp', 'iframe', 'noembed', 'noframes', 'textarea', 'title']);
// Markup whose content the rich text drops.
const DROPPED_CONTENT = new Set(['template', 'object', 'noscript']);

// One tag: `</`, a name, attributes (quoted values may hold ">"), and `>`.
const TAG = /<(\/?)([A-Za-z][^\t\n\f\r />]*)(?:[^>"']|"[^"]*"|'[^']*')*>/y;

export const NESTING_CAP = 256;

// The end of the construct starting with "<" at `at` that is no tag: a
// comment, a declaration or processing instruction, or a lone "<".
function skipNonTag(html, at) {
  if (html.startsWith('<!--', at)) {
    const end = html.indexOf('-->', at + 4);
    return end < 0 ? html.length : end + 3;
  }
  if (/^<[!?/]/.test(html.slice(at, at + 2))) {
    const end = html.indexOf('>', at);
    return end < 0 ? html.length : end + 1;
  }
  return at + 1;
}

// Where raw text that starts at `from` ends: after the element's end tag.
function endOfRawText(html, from, name) {
  const close = new RegExp(`</${name}(?=[\\t\\n\\f\\r />]|$)`, 'gi');
  close.lastIndex = from;
  const found = close.exec(html);
  if (!found) return html.length;
  const end = html.indexOf('>', found.index);
  return end < 0 ? html.length : end + 1;
}

// Markup with at most `cap` levels of counted nesting. Answers the input
// itself when nothing needed dropping.
export function capNesting(html, cap = NESTING_CAP) {
  if (typeof html !== 'string') return html;
  let tags = 0;
  for (let at = html.indexOf('<'); at >= 0 && tags <= cap; at = html.indexOf('<', at + 1)) tags++;
  if (tags <= cap) return html;

  const kept = [];
  let copiedTo = 0;
  const cut = (from, to) => {
    kept.push(html.slice(copiedTo, from));
    copiedTo = to;
  };
  let depth = 0;
  let excess = 0;
  // Inside SVG or MathML, "/>" closes an element; in HTML it does not.
  let foreign = 0;
  // Beyond the cap, an element dropped with its content: where it starts, its
  // name and how many of its kind are open.
  let skipping = null;

  let at = html.indexOf('<');
  while (at >= 0) {
    TAG.lastIndex = at;
    const tag = TAG.exec(html);
    if (!tag) {
      at = html.indexOf('<', skipNonTag(html, at));
      continue;
    }
    const closing = tag[1] === '/';
    const name = tag[2].toLowerCase();
    const opening = !closing && !(foreign > 0 && tag[0].endsWith('/>'));
    let end = TAG.lastIndex;
    if (!closing && RAW_TEXT.has(name)) end = endOfRawText(html, end, name);

    if (skipping) {
      if (name === skipping.name) skipping.open += opening ? 1 : closing ? -1 : 0;
      if (skipping.open === 0) {
        cut(skipping.from, end);
        skipping = null;
      }
    } else if (!closing && RAW_TEXT.has(name)) {
      if (depth >= cap) cut(at, end);
    } else if (opening && DROPPED_CONTENT.has(name) && depth >= cap) {
      skipping = { from: at, name, open: 1 };
    } else if (VOID.has(name) || SELF_ENDING.has(name)) {
      if (depth >= cap) cut(at, end);
    } else if (opening) {
      if (name === 'svg' || name === 'math') foreign++;
      if (depth < cap) depth++;
      else {
        excess++;
        cut(at, end);
      }
    } else if (closing) {
      if ((name === 'svg' || name === 'math') && foreign > 0) foreign--;
      if (excess > 0) {
        excess--;
        cut(at, end);
      } else if (depth > 0) depth--;
    }
    at = html.indexOf('<', end);
  }
  if (skipping) cut(skipping.from, html.length);
  if (copiedTo === 0) return html;
  kept.push(html.slice(copiedTo));
  return kept.join('');
}
