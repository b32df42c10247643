// The small DOM builder of the editor's own controls and dialogs. Texts are
// set as text, never parsed as markup.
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

// Replaces an element by its children.
export function unwrap(element) {
  while (element.firstChild) element.parentNode.insertBefore(element.firstChild, element);
  element.remove();
}

// The document's dialog `id`, made on first use with `markup` inside and its
// style sheet `style` added once to the head; `made(dialog)` wires a new one.
export function lazyDialog(doc, { id, labelledBy, style, markup }, made) {
  let dialog = doc.getElementById(id);
  if (dialog) return dialog;
  if (!doc.getElementById(`${id}Style`)) {
    const sheet = doc.createElement('style');
    sheet.id = `${id}Style`;
    sheet.textContent = style;
    doc.head.append(sheet);
  }
  dialog = doc.createElement('dialog');
  dialog.id = id;
  dialog.setAttribute('aria-labelledby', labelledBy);
  dialog.innerHTML = markup;
  doc.body.append(dialog);
  made(dialog);
  return dialog;
}
