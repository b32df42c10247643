// The page's keyboard shortcuts (Ctrl, or the Command key on a Mac).
import { editor, hooks } from './state.js';
import { undo, redo, takeStep, cancelStep, markChanged, select } from './changes.js';
import { removeElement } from '../model/element-edits.js';
import { saveProject } from './files/save.js';

// Text inputs, text areas, list boxes and editable text keep their own keys.
export function focusKeepsKeys(node) {
  if (!(node instanceof Element)) return false;
  if (node.isContentEditable) return true;
  if (node.tagName === 'TEXTAREA' || node.tagName === 'SELECT') return true;
  if (node.tagName !== 'INPUT') return false;
  const type = (node.getAttribute('type') || 'text').toLowerCase();
  return !['button', 'checkbox', 'radio', 'range', 'color', 'file', 'submit', 'reset', 'image', 'hidden'].includes(
    type,
  );
}

function deleteSelectedElement() {
  const id = editor.selection.id;
  takeStep();
  if (!removeElement(editor.project, editor.currentPageId, id)) {
    cancelStep();
    return;
  }
  select(null);
  markChanged();
}

function onKeyDown(event) {
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  const command = event.ctrlKey || event.metaKey;
  if (command && key === 's' && !event.altKey) {
    event.preventDefault();
    saveProject(event.shiftKey);
    return;
  }
  if (editor.inlineEdit && hooks.finishInlineEdit) {
    if (key === 'Escape' || (key === 'Enter' && editor.inlineEdit.kind === 'button')) {
      event.preventDefault();
      hooks.finishInlineEdit();
      return;
    }
  }
  if (focusKeepsKeys(document.activeElement) || focusKeepsKeys(event.target)) return;
  if (document.querySelector('dialog[open]')) return;
  if (command && !event.altKey && key === 'z') {
    event.preventDefault();
    if (event.shiftKey) redo();
    else undo();
  } else if (command && !event.altKey && !event.shiftKey && key === 'y') {
    event.preventDefault();
    redo();
  } else if (command && !event.altKey && !event.shiftKey && key === 'd') {
    const kind = editor.selection?.kind;
    if ((kind === 'element' || kind === 'section') && !editor.previewMode) {
      event.preventDefault();
      hooks.duplicate?.(editor.selection);
    }
  } else if ((key === 'Delete' || key === 'Backspace') && !command && !event.altKey) {
    if (editor.selection?.kind === 'element' && !editor.previewMode) {
      event.preventDefault();
      deleteSelectedElement();
    }
  }
}

export function wireKeyboard() {
  document.addEventListener('keydown', onKeyDown);
}
