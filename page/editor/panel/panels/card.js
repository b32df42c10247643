// The card's panel: what it holds, its background, its text colour, where
// its contents sit, its padding and corners; then place, copy and delete.
import { typedElement } from '../../../model/prop-edits.js';
import { setTextTone } from '../../../model/background-edits.js';
import { selectControl } from '../controls/select.js';
import { spotGrid } from '../controls/spot-grid.js';
import { groupField } from '../controls/field.js';
import { note } from '../controls/note.js';
import { backgroundBlock, textToneOptions } from './background.js';
import { propBinding, targetBinding } from './element-bindings.js';
import { elementTail } from './element-tail.js';

export const PLACE_NOTE =
  'Up and down does its work when the card is taller than what is in it, which is what Equal height on the row gives you.';

function contentsNote(count) {
  if (count === 0) return 'Empty so far. Things stack inside it.';
  if (count === 1) return 'One thing inside, in a stack.';
  return `${count} things inside, stacked.`;
}

export function cardPanel(panel, state) {
  const { target, element } = panel;
  const props = (project, s) => typedElement(project, s.currentPageId, target.id, 'card')?.element.props ?? null;
  const tone = targetBinding(target, 'texttone', {
    read: (e) => e.props.textTone,
    write: (found, value) => setTextTone(found.element.props, value),
    fallback: 'dark',
  });
  return [
    note(contentsNote(element.props.children.length)),
    ...backgroundBlock(state, { owner: props, noun: 'card', photoTarget: { cardId: target.id } }),
    selectControl(tone, {
      label: 'Text color',
      options: textToneOptions,
      fallback: 'dark',
    }),
    groupField(
      'Where the contents sit',
      spotGrid(propBinding(target, 'place', 'place', 'left top'), {
        action: 'card-place',
        label: 'Where the contents sit',
      }),
      note(PLACE_NOTE),
    ),
    selectControl(propBinding(target, 'padding', 'padding', 'medium'), {
      label: 'Padding',
      options: [
        { value: 'none', label: 'None' },
        { value: 'xsmall', label: 'Extra small' },
        { value: 'small', label: 'Small' },
        { value: 'medium', label: 'Medium' },
        { value: 'large', label: 'Large' },
      ],
      fallback: 'medium',
    }),
    selectControl(propBinding(target, 'radius', 'radius', 'soft'), {
      label: 'Corners',
      options: [
        { value: 'none', label: 'Square' },
        { value: 'soft', label: 'Rounded' },
        { value: 'round', label: 'More rounded' },
      ],
      fallback: 'soft',
    }),
    ...elementTail(panel),
  ];
}
