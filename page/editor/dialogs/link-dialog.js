// The link dialog: "Add a link" over words selected in a text (the rich
// bar's Link) and "Change the link" for a text link picked on the canvas.
// The person types an address or picks a page and a section of this site;
// typed addresses of no known form get https:// in front, so no script
// address is ever stored.
import { el } from '../../lib/dom.js';
import { isObject } from '../../model/values.js';
import { findElement, pagesOf } from '../../model/walkers.js';
import { textLinkFromTyped } from '../../model/links.js';
import { linkTarget, pageChoices, sectionChoices } from '../../model/link-targets.js';
import { textLinkAt } from '../../model/text-links.js';
import { editor } from '../state.js';
import { runAction } from '../actions.js';
import { linkDialogClosed, linkSelectedWords } from '../richtext/link-words.js';

const EXAMPLE_EMAIL = 'name@example.com';

let dialog = null;
// The text link being changed (`{elementId, index}`), null when adding.
let changing = null;

function option(value, label) {
  return el('option', { value, text: label });
}

function build() {
  const input = el('input', { type: 'text', id: 'linkInput', placeholder: 'www.example.com', autocomplete: 'off' });
  const page = el('select', { id: 'linkPage' });
  const place = el('select', { id: 'linkPlace' });
  const node = el('dialog', { id: 'linkDialog', 'aria-labelledby': 'linkTitle' }, [
    el('h2', { id: 'linkTitle' }),
    el('p', {}, [
      el('label', { for: 'linkInput' }, [
        'Where should these words go? A web address, or an email like ',
        el('code', { text: `mailto:${EXAMPLE_EMAIL}` }),
        '.',
      ]),
    ]),
    el('p', {}, [input]),
    el('p', { text: 'Or a place on this website:' }),
    el('div', { className: 'linkPlaces' }, [
      el('div', { className: 'field', 'data-part': 'page' }, [el('label', { for: 'linkPage', text: 'Page' }), page]),
      el('div', { className: 'field' }, [el('label', { for: 'linkPlace', text: 'Section' }), place]),
    ]),
    el('div', { className: 'actions' }, [
      el('button', { type: 'button', id: 'linkCancel', text: 'Cancel', onclick: () => finish(false) }),
      el('button', { type: 'button', id: 'linkApply', className: 'primary', onclick: () => finish(true) }),
    ]),
  ]);
  page.addEventListener('change', () => {
    fillPlaces(page.value, `page:${page.value}`);
    input.value = '';
  });
  place.addEventListener('change', () => {
    if (place.value) input.value = '';
  });
  input.addEventListener('input', () => {
    if (input.value.trim()) place.value = '';
  });
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      finish(true);
    }
  });
  // Escape is Cancel.
  node.addEventListener('cancel', (event) => {
    event.preventDefault();
    finish(false);
  });
  document.body.append(node);
  return node;
}

const part = (id) => dialog.querySelector(`#${id}`);

// The places of a page: "Choose a section…", the top of the page when the
// site has more pages, then its sections and the shared footer; `chosen`
// is selected when it is one of them.
function fillPlaces(pageId, chosen) {
  const many = pagesOf(editor.project).filter(isObject).length >= 2;
  const place = part('linkPlace');
  place.replaceChildren(
    option('', 'Choose a section…'),
    ...(many ? [option(`page:${pageId}`, 'Top of the page')] : []),
    ...sectionChoices(editor.project, pageId).map((c) => option(c.value, c.label)),
  );
  place.value = chosen;
  if (place.value !== chosen) place.value = '';
}

function fillPages(pageId) {
  const page = part('linkPage');
  page.replaceChildren(...pageChoices(editor.project, editor.currentPageId).map((c) => option(c.value, c.label)));
  page.value = pageId;
  dialog.querySelector('[data-part="page"]').hidden = page.options.length < 2;
}

// Opens the dialog to add a link to the remembered words, or, with
// `mode: 'change'`, to change the picked text link.
export function openLinkDialog({ mode = 'add' } = {}) {
  dialog ??= build();
  const project = editor.project;
  const picked = editor.linkSelection;
  const found = picked && findElement(project, editor.currentPageId, picked.elementId);
  const current = mode === 'change' && found ? textLinkAt(found.element.props?.text, picked.index) : null;
  if (mode === 'change' && !current) return false;
  changing = current ? { elementId: picked.elementId, index: picked.index } : null;
  part('linkTitle').textContent = current ? 'Change the link' : 'Add a link';
  part('linkApply').textContent = current ? 'Save Link' : 'Add Link';
  const href = current?.href ?? '';
  const internal = href.startsWith('#') || href.slice(0, 5).toLowerCase() === 'page:';
  const target = linkTarget(project, editor.currentPageId, internal ? href : '');
  part('linkInput').value = internal ? '' : href;
  fillPages(target.pageId);
  fillPlaces(target.pageId, internal && !target.missing ? href : '');
  dialog.showModal();
  part('linkInput').focus();
  return true;
}

// Closes the dialog; with `apply`, adds or changes the link first.
function finish(apply) {
  const chosen = part('linkPlace').value;
  const value = chosen || textLinkFromTyped(part('linkInput').value);
  const was = changing;
  changing = null;
  dialog.close();
  if (apply && value) {
    if (was) runAction('changeTextLink', { ...was, href: value });
    else linkSelectedWords(value);
  }
  linkDialogClosed();
}
