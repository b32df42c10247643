// The site settings panel, shown while nothing is selected: an intro line
// and the Website, Pages, Fonts and Colors groups.
import { el } from '../../../lib/dom.js';
import { pagesOf } from '../../../model/walkers.js';
import { group } from '../controls/group.js';
import { editor } from '../../state.js';
import { websiteGroupBody, websiteSummary } from './site-website.js';
import { fontsGroupBody, fontsSummary } from './site-fonts.js';
import { colorsGroupBody, colorsSummary } from './site-colors.js';

// The page list that fills the Pages group, with what runs when the group
// opens: set by the pages part of the editor (`{ body(), onOpen() }`).
export const pageListPart = { body: () => [], onOpen: null };

export function pagesSummary() {
  const n = pagesOf(editor.project).length;
  return n === 1 ? '1 page' : `${n} pages`;
}

export function sitePanel() {
  return [
    el('p', {
      className: 'panelIntro',
      text: 'These apply to your whole website. Click anything on the page to edit that instead.',
    }),
    group('website', { title: 'Website', summary: websiteSummary, body: websiteGroupBody }),
    group('pages', {
      title: 'Pages',
      summary: pagesSummary,
      body: () => pageListPart.body(),
      onOpen: () => pageListPart.onOpen?.(),
    }),
    group('fonts', { title: 'Fonts', summary: fontsSummary, body: fontsGroupBody }),
    group('colors', { title: 'Colors', summary: colorsSummary, body: colorsGroupBody }),
  ];
}
