// A small element builder for the start-up screens. Texts are set as text,
// never parsed as markup.
export function el(tag, attributes = {}, children = []) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (value === undefined || value === null || value === false) continue;
    if (name === 'text') node.textContent = value;
    else if (name === 'className') node.className = value;
    else if (name === 'style') Object.assign(node.style, value);
    else if (name.startsWith('on')) node.addEventListener(name.slice(2), value);
    else node.setAttribute(name, value === true ? '' : String(value));
  }
  for (const child of [].concat(children)) {
    if (child !== null && child !== undefined && child !== false) {
      node.append(typeof child === 'string' ? document.createTextNode(child) : child);
    }
  }
  return node;
}

// A drop-down list of the start-up choices, set to the current one; a change
// is stored at once.
export function startupSelect(id, options, current, onChange) {
  const select = el(
    'select',
    { id, onchange: () => onChange(select.value) },
    options.map((o) => el('option', { value: o.value, text: o.label })),
  );
  select.value = current;
  return select;
}
