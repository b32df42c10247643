// A 3 by 3 grid of the nine spots (focal points, card content places): a
// click chooses the spot. The photo, when there is one, lies behind the grid;
// without one the grid is drawn `plain`.
import { el } from '../../../lib/dom.js';
import { NINE_SPOTS } from '../../../model/options.js';
import { chooseValue, currentValue } from './edit-rules.js';

// "Middle" for the centre; else the vertical word, then the horizontal one.
export function spotName(spot) {
  const [x, y] = spot.split(' ');
  if (x === 'center' && y === 'center') return 'Middle';
  const vertical = { top: 'Top', center: 'Middle', bottom: 'Bottom' }[y];
  const horizontal = { left: 'left', center: 'middle', right: 'right' }[x];
  return `${vertical} ${horizontal}`;
}

export function spotGrid(binding, { action, photo = '', label }) {
  const current = currentValue(binding);
  const spots = NINE_SPOTS.map((spot) =>
    el('button', {
      type: 'button',
      'data-action': action,
      'data-spot': spot,
      'aria-pressed': String(spot === current),
      title: spotName(spot),
      'aria-label': spotName(spot),
      onclick: () => chooseValue(binding, spot),
    }),
  );
  return el(
    'div',
    {
      className: photo ? 'spots' : 'spots plain',
      role: 'group',
      'aria-label': label,
      style: photo ? { backgroundImage: `url("${photo.replace(/["\\\n\r]/g, encodeURIComponent)}")` } : null,
    },
    spots,
  );
}
