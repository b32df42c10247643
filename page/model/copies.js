// Copies: a deep copy of plain data, and copies of elements, sections and
// pages with fresh ids.
import { escapeHtml, unescapeHtml } from '../lib/html.js';
import { asArray, asObject, asString, isObject, makeId } from './values.js';
import { childrenOf, elementsOf, ownSections, rowsOf } from './walkers.js';

// Sets a key on a copy without letting a key named "__proto__" change the
// copy's prototype (JSON.parse makes such keys own data).
function setOwn(target, key, value) {
  if (key === '__proto__') {
    Object.defineProperty(target, key, { value, writable: true, enumerable: true, configurable: true });
  } else {
    target[key] = value;
  }
}

function copyShell(value) {
  if (Array.isArray(value)) return new Array(value.length);
  if (typeof value === 'object' && value !== null && Object.getPrototypeOf(value) === Object.prototype) return {};
  if (typeof value === 'object' && value !== null && Object.getPrototypeOf(value) === null) return {};
  return null;
}

// A deep copy of arrays and plain objects (own enumerable keys); other values
// are taken as they are. Works without recursion, so nesting of any depth in
// an opened file copies without exhausting the stack.
export function deepCopy(value) {
  const root = copyShell(value);
  if (root === null) return value;
  const stack = [[value, root]];
  while (stack.length) {
    const [from, to] = stack.pop();
    const keys = Array.isArray(from) ? from.keys() : Object.keys(from);
    for (const key of keys) {
      const item = from[key];
      const shell = copyShell(item);
      if (shell === null) {
        setOwn(to, key, item);
      } else {
        setOwn(to, key, shell);
        stack.push([item, shell]);
      }
    }
  }
  return root;
}

// A copy of an element with a new id; a card's children get new ids too.
export function copyElement(element) {
  const copy = deepCopy(element);
  if (!isObject(copy)) return copy;
  copy.id = makeId('el');
  if (copy.type === 'card' && isObject(copy.props)) {
    for (const child of asArray(copy.props.children)) if (isObject(child)) child.id = makeId('el');
  }
  return copy;
}

// A copy of a section with a new id, and new ids for every row, element and
// card child in it.
export function copySection(section) {
  const copy = deepCopy(section);
  if (!isObject(copy)) return copy;
  copy.id = makeId('sec');
  for (const row of asArray(copy.rows)) {
    if (!isObject(row)) continue;
    row.id = makeId('row');
    const elements = asArray(row.elements);
    elements.forEach((element, i) => {
      if (isObject(element)) elements[i] = copyElement(element);
    });
  }
  return copy;
}

// Points `#<id>` links of buttons, images and text at new section ids, for
// the elements of the given sections (card children included).
export function rewriteSectionLinks(sections, newIds) {
  const relink = (owner) => {
    if (!isObject(owner) || typeof owner.link !== 'string') return;
    const t = owner.link.trim();
    if (t.startsWith('#') && newIds.has(t.slice(1))) owner.link = `#${newIds.get(t.slice(1))}`;
  };
  const visit = (element) => {
    const props = element.props;
    if (!isObject(props)) return;
    if (element.type === 'button') {
      relink(props);
      asArray(props.more).forEach(relink);
    } else if (element.type === 'image') {
      relink(props);
    } else if (element.type === 'text' && typeof props.text === 'string') {
      props.text = props.text.replace(/href="#([^"]*)"/g, (whole, id) => {
        const target = newIds.get(unescapeHtml(id));
        return target === undefined ? whole : `href="#${escapeHtml(target)}"`;
      });
    }
  };
  for (const section of sections) {
    for (const row of rowsOf(section)) {
      for (const element of elementsOf(row)) {
        visit(element);
        if (element.type === 'card') childrenOf(element).forEach(visit);
      }
    }
  }
}

// A copy of a whole page: a new id, named after its source, out of the menu,
// its sections copied with fresh ids and out of the menu, and its links to
// sections of the source pointed at the copies.
export function copyPage(page) {
  const source = asObject(page);
  const copy = deepCopy(source);
  copy.id = makeId('pg');
  const sourceName = asString(source.name);
  copy.name = sourceName.trim() ? `${sourceName} copy` : 'Copy';
  delete copy.inNav;
  copy.navLabel = copy.name;
  const newIds = new Map();
  copy.sections = ownSections(source).map((section) => {
    const sectionCopy = copySection(section);
    delete sectionCopy.inNav;
    if (!newIds.has(section.id)) newIds.set(section.id, sectionCopy.id);
    return sectionCopy;
  });
  rewriteSectionLinks(copy.sections, newIds);
  return copy;
}
