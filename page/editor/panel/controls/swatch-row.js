// A swatch row: colour swatches in a `swatches` box, then the custom swatch
// that opens the system colour chooser, then the tools of every swatch row
// that offers its own colour (`swatchRowTools`, such as "Pick from screen"),
// then the hidden colour input the chooser reports through. Each swatch is
// `{value, name, kind, show}`: `value` a colour (or a keyword, drawn in the
// colour `show`), `kind` one of 'auto' (automatic), 'links' (follow the site
// colour) and 'none' (clear), all three writing ''. `customName` names the
// custom swatch; `preset()` gives the colour the chooser opens with when the
// current value is no colour.
import { el } from '../../../lib/dom.js';
import { solidColour } from '../../../lib/colour.js';
import { platform } from '../../../platform/platform.js';
import { closeEditRun } from '../../actions.js';
import { showMessage } from '../../dialogs/messages.js';
import { live, renderPanel } from '../panel.js';
import { chooseValue, currentValue, typeValue } from './edit-rules.js';

// Tools offered after the custom swatch of every swatch row that has one:
// functions `({binding, current, choose}) => node` where `choose(colour)`
// writes a colour as a swatch click would.
export const swatchRowTools = [];

// The screen pipette, where the platform has one: the picked colour is
// written as a swatch click would write it (one undo step); a cancelled pick
// changes nothing, and a refusal is told.
function pickFromScreen({ choose }) {
  const button = el('button', {
    type: 'button',
    className: 'sw-pick',
    text: 'Pick from screen',
    title: 'Pick a color from anywhere on your screen',
  });
  button.addEventListener('click', async () => {
    closeEditRun();
    let colour;
    try {
      colour = await platform.pickScreenColour();
    } catch (error) {
      showMessage('Pick from screen', error?.message || 'The color could not be picked from the screen.');
      return;
    }
    if (colour) choose(colour);
  });
  return button;
}
if (platform.canPickScreenColour()) swatchRowTools.push(pickFromScreen);

const KIND_CLASS = { auto: 'sw-auto', links: 'sw-links', none: 'sw-none' };

// The swatch row whose custom swatch is waiting for the chooser, by field.
let awaiting = null;

export function swatchRow(
  binding,
  { swatches, label, custom = true, customName = 'Your own color', preset = () => '#000000' },
) {
  const attribute = `data-${binding.name}`;
  const valueOf = (swatch) => (swatch.kind ? '' : swatch.value);
  const buttons = swatches.map((swatch) =>
    el('button', {
      type: 'button',
      className: `sw ${KIND_CLASS[swatch.kind] || ''}`.trim(),
      [attribute]: valueOf(swatch),
      title: swatch.name,
      'aria-label': swatch.name,
      onclick: () => chooseValue(binding, valueOf(swatch)),
    }),
  );
  // The colour goes into the style variable `--sw`.
  swatches.forEach((swatch, i) => {
    if (!swatch.kind || swatch.show) buttons[i].style.setProperty('--sw', swatch.show ?? swatch.value);
  });

  const chooser = el('input', {
    type: 'color',
    className: 'sw-chooser',
    'data-field': binding.name,
    tabindex: '-1',
    'aria-label': `${label}: your own color`,
  });
  const customButton = custom
    ? el('button', {
        type: 'button',
        className: 'sw sw-custom',
        [attribute]: 'custom',
        title: customName,
        'aria-label': customName,
        onclick: () => {
          awaiting = binding.name;
          closeEditRun();
          chooser.value = solidColour(currentValue(binding)) || preset();
          if (typeof chooser.showPicker === 'function') {
            try {
              chooser.showPicker();
              return;
            } catch {
              // No picker for this input here: a click opens it instead.
            }
          }
          chooser.click();
        },
      })
    : null;
  // Each colour the chooser reports is written at once: the first takes the
  // undo step (its click closed any run), the others join it.
  chooser.addEventListener('input', () => {
    const colour = solidColour(chooser.value);
    if (colour) typeValue(binding, colour);
  });
  chooser.addEventListener('change', () => {
    if (awaiting === binding.name) awaiting = null;
    closeEditRun();
    renderPanel();
  });

  const known = new Set(swatches.filter((s) => !s.kind).map((s) => s.value.toLowerCase()));
  live(() => {
    const current = String(currentValue(binding) ?? '').toLowerCase();
    const own = current !== '' && !known.has(current);
    swatches.forEach((swatch, i) =>
      buttons[i].setAttribute('aria-pressed', String(valueOf(swatch).toLowerCase() === current)),
    );
    if (!customButton) return;
    customButton.setAttribute('aria-pressed', String(own));
    if (own) customButton.style.setProperty('--sw', current);
    else customButton.style.removeProperty('--sw');
    customButton.classList.toggle('has-colour', own);
  });

  const tools = custom
    ? swatchRowTools.map((tool) =>
        tool({ binding, current: () => currentValue(binding), choose: (colour) => chooseValue(binding, colour) }),
      )
    : [];
  return el('div', { className: 'swatches', 'data-swatches': binding.name, role: 'group', 'aria-label': label }, [
    ...buttons,
    customButton,
    ...tools,
    chooser,
  ]);
}

// Whether a swatch row waits for the chooser (the panel keeps its mark).
export function awaitingColour(name) {
  return awaiting === name;
}
