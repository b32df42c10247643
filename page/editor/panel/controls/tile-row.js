// A row of tiles, one choice each (font pairs, palettes, button shapes, image
// corners, image shapes). Each tile is `{value, attributes, title, label,
// content}`: `attributes` its data attribute (`{'data-palette': id}`),
// `label` its accessible name when its content does not say it, and
// `content` what it draws. The tile whose
// value the binding reads is pressed, kept up to date in place.
import { el } from '../../../lib/dom.js';
import { live } from '../panel.js';
import { chooseValue, currentValue } from './edit-rules.js';

export function tileRow(binding, { tiles, className = '', label }) {
  const buttons = tiles.map((tile) =>
    el(
      'button',
      {
        type: 'button',
        className: 'tile',
        ...tile.attributes,
        title: tile.title,
        'aria-label': tile.label,
        onclick: () => chooseValue(binding, tile.value),
      },
      tile.content,
    ),
  );
  live(() => {
    const current = currentValue(binding);
    buttons.forEach((button, i) => button.setAttribute('aria-pressed', String(tiles[i].value === current)));
  });
  return el('div', { className: `tiles ${className}`.trim(), role: 'group', 'aria-label': label }, buttons);
}
