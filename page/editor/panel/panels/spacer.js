// The spacer's panel: its gap size, then copy and delete.
import { selectControl } from '../controls/select.js';
import { propBinding } from './element-bindings.js';
import { copyAndDelete } from './element-tail.js';

export function spacerPanel(panel) {
  return [
    selectControl(propBinding(panel.target, 'height', 'height', 'medium'), {
      label: 'Gap size',
      options: [
        { value: 'small', label: 'Small' },
        { value: 'medium', label: 'Medium' },
        { value: 'large', label: 'Large' },
      ],
      fallback: 'medium',
    }),
    ...copyAndDelete(panel),
  ];
}
