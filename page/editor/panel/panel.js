// The properties panel: its title for the selection and its body.
import { editor } from '../state.js';
import { findElement, findRow, findSection } from '../../model/walkers.js';
import { sectionName } from '../../model/readers.js';
import { kindOf } from '../../model/elements.js';

export const PANEL_PLACEHOLDER = 'Click something on the page to edit it here.';

function sectionTitle(section, shared) {
  const kind = section.sectionType === 'hero' ? 'Hero' : section.sectionType === 'footer' ? 'Footer' : '';
  const name = sectionName(section);
  if (name) {
    const extra = [kind, shared ? 'every page' : ''].filter(Boolean).join(', ');
    return extra ? `${name} (${extra})` : name;
  }
  if (shared) return 'Footer, every page';
  if (kind === 'Footer') return 'Footer';
  if (kind === 'Hero') return 'Hero section';
  return 'Section';
}

// The panel title for the selection, and whether its target exists.
export function panelHeading(state = editor) {
  const { project, currentPageId: pageId, selection } = state;
  if (!selection) return { title: 'Your website', found: true };
  switch (selection.kind) {
    case 'element': {
      const found = findElement(project, pageId, selection.id);
      if (!found) return { title: 'Element', found: false };
      if (state.linkSelection && state.linkSelection.elementId === selection.id) return { title: 'Link', found: true };
      const kind = kindOf(found.element.type);
      if (!kind) return { title: 'Element', found: true };
      return { title: found.card ? `${kind.title} in a card` : kind.title, found: true };
    }
    case 'row':
      return { title: 'Row', found: Boolean(findRow(project, pageId, selection.id)) };
    case 'section': {
      const found = findSection(project, pageId, selection.id);
      return found
        ? { title: sectionTitle(found.section, found.shared), found: true }
        : { title: 'Section', found: false };
    }
    case 'menu':
      return { title: 'Menu bar', found: true };
    case 'social':
      return { title: 'Social icons at the bottom', found: true };
    default:
      return { title: 'Your website', found: false };
  }
}

export function renderPanel() {
  const { title, found } = panelHeading();
  document.getElementById('propTitle').textContent = title;
  const body = document.getElementById('propBody');
  body.replaceChildren();
  // A selection whose target is gone shows an empty body.
  if (!found) return;
  const line = document.createElement('p');
  line.className = 'placeholder';
  line.textContent = PANEL_PLACEHOLDER;
  body.append(line);
}
