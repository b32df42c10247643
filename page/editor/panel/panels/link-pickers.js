// The page and section pickers of the link block, for a link of the kind
// "A page on this site" ("A section on this page" with one page). A link
// whose page or section is gone is shown as deleted, with a warning, until
// another target is chosen.
import { asString, isObject } from '../../../model/values.js';
import { pagesOf } from '../../../model/walkers.js';
import { linkTarget, pageChoices, sectionChoices } from '../../../model/link-targets.js';
import { linkToPage, setLinkValue } from '../../../model/link-edits.js';
import { selectControl } from '../controls/select.js';
import { note } from '../controls/note.js';

export function sectionPickers(state, owner, noun) {
  const project = state.project;
  const link = asString(owner.read(project, state)?.link).trim();
  const many = pagesOf(project).filter(isObject).length >= 2;
  const target = linkTarget(project, state.currentPageId, link);
  const pageGone = target.missing === 'page';
  const sectionGone = target.missing === 'section';
  const parts = [];
  if (many) {
    parts.push(
      selectControl(
        owner.binding('linkpage', () => (pageGone ? '' : target.pageId), linkToPage),
        {
          label: 'Page',
          options: [
            ...(pageGone ? [{ value: '', label: 'That page has been deleted' }] : []),
            ...pageChoices(project, state.currentPageId),
          ],
          fallback: '',
          selfStepping: true,
        },
      ),
    );
  }
  if (!(pageGone && many)) {
    const top = `page:${target.pageId}`;
    const options = [
      ...(link === '' ? [{ value: '', label: 'Choose a section…' }] : []),
      ...(pageGone ? [{ value: link, label: 'That page has been deleted' }] : []),
      ...(sectionGone ? [{ value: link, label: 'That section has been deleted' }] : []),
      // With one page a link to its top only shows when it is already there.
      ...(!pageGone && (many || link === top) ? [{ value: top, label: 'Top of the page' }] : []),
      ...sectionChoices(project, target.pageId),
    ];
    parts.push(
      selectControl(
        owner.binding('linkvalue', (o) => asString(o.link).trim(), setLinkValue),
        { label: 'Section', options, fallback: link, rebuild: true },
      ),
    );
  }
  if (sectionGone)
    parts.push(note(`This ${noun} points at a section that no longer exists. Pick another one.`, { warn: true }));
  if (pageGone)
    parts.push(note(`This ${noun} points at a page that no longer exists. Pick another one.`, { warn: true }));
  return parts;
}
