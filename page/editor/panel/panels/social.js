// The social icons' panel: alignment, size and colour of the icons, the
// site's social addresses in a group; then place, copy and delete.
import { selectControl } from '../controls/select.js';
import { swatchRow } from '../controls/swatch-row.js';
import { groupField } from '../controls/field.js';
import { group } from '../controls/group.js';
import { panelState } from '../panel-state.js';
import { siteSettings } from './site-bindings.js';
import { propBinding } from './element-bindings.js';
import { elementTail } from './element-tail.js';
import { wordSwatches } from './swatch-lists.js';
import { socialAddressesEditor } from './social-addresses.js';

function filledAddresses(project) {
  return Object.values(siteSettings(project).social).filter((a) => typeof a === 'string' && a.trim() !== '').length;
}

export function socialSummary(project) {
  const n = filledAddresses(project);
  if (n === 0) return 'No addresses yet';
  const count = n === 1 ? '1 address' : `${n} addresses`;
  return siteSettings(project).socialBottom ? `${count}, also at the bottom` : count;
}

export function socialPanel(panel, state) {
  const { target } = panel;
  // Until the person opens or closes it, the group opens the first time it
  // is shown with no address, and stays closed while there are some.
  if (panelState.open.social === undefined && filledAddresses(state.project) === 0) panelState.open.social = true;
  const colour = propBinding(target, 'iconcolor', 'color', '');
  return [
    selectControl(propBinding(target, 'align', 'align', 'center'), {
      label: 'Alignment',
      options: [
        { value: 'left', label: 'Left' },
        { value: 'center', label: 'Center' },
        { value: 'right', label: 'Right' },
      ],
      fallback: 'center',
    }),
    selectControl(propBinding(target, 'iconsize', 'size', 'medium'), {
      label: 'Size',
      options: [
        { value: 'small', label: 'Small' },
        { value: 'medium', label: 'Medium' },
        { value: 'large', label: 'Large' },
        { value: 'xlarge', label: 'Extra large' },
      ],
      fallback: 'medium',
    }),
    groupField(
      'Icon color',
      swatchRow(colour, {
        swatches: [{ value: '', kind: 'auto', name: 'Same as the text' }, ...wordSwatches(state.project)],
        label: 'Icon color',
        customName: 'Any other color',
      }),
    ),
    group('social', {
      title: 'Social icons on your website',
      summary: () => socialSummary(state.project),
      body: () => socialAddressesEditor(state, { inElement: true }),
    }),
    ...elementTail(panel),
  ];
}
