// The start screen's list of recent projects: name, folder and last saved
// time; one click opens a project; a project whose file is gone says so and
// can be taken off the list.
import { el } from '../lib/dom.js';

const PROJECT_ENDING = /\.tavelune$/i;
const savedFormat = new Intl.DateTimeFormat('en-GB', {
  day: 'numeric',
  month: 'short',
  year: 'numeric',
  hour: '2-digit',
  minute: '2-digit',
});

// The project's name as the toolbar shows a file: without its ending.
export const recentName = (entry) => entry.name.replace(PROJECT_ENDING, '') || entry.name;

export function savedText(entry) {
  if (entry.gone) return 'This file is gone. It may have been moved, renamed or deleted.';
  return typeof entry.saved === 'number' ? `Last saved ${savedFormat.format(new Date(entry.saved))}` : '';
}

function entryDetails(entry) {
  return [
    el('span', { className: 'recent-name', text: recentName(entry) }),
    el('span', { className: 'recent-folder', text: entry.folder }),
    el('span', { className: 'recent-saved', text: savedText(entry) }),
  ];
}

// `recent`: { offered(), list(), open(entry), forget(path) } (list and forget
// answer promises of the list). Returns the section and refresh(), which
// asks for the list again and draws it; the section stays hidden while the
// list is empty or not offered.
export function createRecentList(recent) {
  const items = el('ul', { className: 'recent-list', 'aria-labelledby': 'recentHeading' });
  const section = el('section', { className: 'start-recent', hidden: true }, [
    el('h2', { id: 'recentHeading', text: 'Recent projects' }),
    items,
  ]);
  let drawn = 0; // guards against an older answer drawing over a newer one

  function draw(list) {
    const entries = Array.isArray(list) ? list.filter((e) => e && typeof e.path === 'string') : [];
    items.replaceChildren(
      ...entries.map((entry) =>
        el('li', { className: entry.gone ? 'recent-item recent-gone' : 'recent-item' }, [
          entry.gone
            ? el('span', { className: 'recent-open' }, entryDetails(entry))
            : el(
                'button',
                {
                  type: 'button',
                  className: 'recent-open',
                  'data-path': entry.path,
                  onclick: () => recent.open(entry),
                },
                entryDetails(entry),
              ),
          entry.gone &&
            el('button', {
              type: 'button',
              className: 'recent-remove',
              'data-path': entry.path,
              'aria-label': `Remove ${recentName(entry)} from the list`,
              text: 'Remove',
              onclick: () => forget(entry),
            }),
        ]),
      ),
    );
    section.hidden = entries.length === 0;
  }

  async function refresh() {
    if (!recent.offered()) return;
    const mine = ++drawn;
    let list = [];
    try {
      list = await recent.list();
    } catch {
      // No list this time: the section stays as it was hidden.
    }
    if (mine === drawn) draw(list);
  }

  // Takes a gone project off the list; the focus goes on to the next entry's
  // button (or the previous one's), so keyboard use carries on in place.
  async function forget(entry) {
    const buttons = () => [...items.querySelectorAll('button')];
    const at = buttons().findIndex((b) => b.dataset.path === entry.path && b.classList.contains('recent-remove'));
    const mine = ++drawn;
    let list;
    try {
      list = await recent.forget(entry.path);
    } catch {
      return;
    }
    if (mine !== drawn) return;
    draw(list);
    const next = buttons()[Math.min(Math.max(at, 0), buttons().length - 1)];
    if (next) next.focus();
    else section.parentElement?.querySelector('.start-tile')?.focus();
  }

  return { element: section, refresh };
}
