// How a section is named to the person: in the panel title, the section
// pickers of links and the menu editor. The name is the section's own
// (`sectionName`); the kind word and, for the shared footer, "every page"
// follow it in brackets, and a section without a name is called by its kind
// or by its place on the page.
import { asObject } from './values.js';
import { sectionName } from './readers.js';

function kindWord(section) {
  const type = asObject(section).sectionType;
  if (type === 'hero') return 'Hero';
  if (type === 'footer') return 'Footer';
  return '';
}

// "Home (Hero)", "Contact (Footer, every page)", "Footer (every page)",
// "Section 3". `position` is the section's 1-based place on its page, left
// out where it means nothing; `shared` marks the footer every page shows.
export function sectionDisplayName(section, { shared = false, position } = {}) {
  const name = sectionName(section);
  const kind = kindWord(section);
  if (name) {
    const extra = [kind, shared ? 'every page' : ''].filter(Boolean).join(', ');
    return extra ? `${name} (${extra})` : name;
  }
  if (kind) return shared ? `${kind} (every page)` : kind;
  return Number.isInteger(position) && position > 0 ? `Section ${position}` : 'Section';
}

// The properties panel's title for a section: its display name when it has
// a name, else a title by kind.
export function sectionPanelTitle(section, shared = false) {
  if (sectionName(section)) return sectionDisplayName(section, { shared });
  if (shared) return 'Footer, every page';
  const kind = kindWord(section);
  if (kind === 'Footer') return 'Footer';
  if (kind === 'Hero') return 'Hero section';
  return 'Section';
}
