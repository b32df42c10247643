// A collapsible group: a header button (`pHead`) with its arrow, title and
// summary (`pSum`), and a body that is built only while the group is open. A
// click on the header flips the group's open flag and rebuilds the panel.
import { el } from '../../../lib/dom.js';
import { live, renderPanel, revealGroup } from '../panel.js';
import { isGroupOpen, panelState } from '../panel-state.js';

// `summary()` is kept up to date in place as the person types; `body()`
// answers the body's nodes; `onOpen()` runs after the group has opened.
export function group(key, { title, summary, body, onOpen }) {
  const open = isGroupOpen(key);
  const bodyId = `pGroup-${key}`;
  const sum = el('span', { className: 'pSum' });
  const head = el(
    'button',
    {
      type: 'button',
      className: 'pHead',
      'data-group': key,
      'aria-expanded': open ? 'true' : 'false',
      'aria-controls': bodyId,
      onclick: () => {
        panelState.open[key] = !isGroupOpen(key);
        renderPanel();
        if (!panelState.open[key]) return;
        revealGroup(key);
        onOpen?.();
      },
    },
    [
      el('span', { className: 'pArrow', 'aria-hidden': 'true', text: open ? '▾' : '▸' }),
      el('span', { className: 'pTitle', text: title }),
      sum,
    ],
  );
  if (summary) live(() => (sum.textContent = summary()));
  const section = el('div', { className: 'pBody', id: bodyId, hidden: !open }, open ? [].concat(body()) : []);
  return el('section', { className: 'pGroup', 'data-group-box': key }, [head, section]);
}
