// The panel of a selected element: the panel of its kind, which ends with
// the element's place in the row and its copy and delete buttons.
import { findElement } from '../../../model/walkers.js';
import { readElement } from '../../../model/elements.js';
import { spacerPanel } from './spacer.js';
import { cardPanel } from './card.js';
import { elementTail } from './element-tail.js';
import { textPanel } from './text.js';
import { imagePanel } from './image.js';
import { buttonPanel } from './button.js';
import { socialPanel } from './social.js';

const KIND_PANELS = {
  text: textPanel,
  image: imagePanel,
  button: buttonPanel,
  social: socialPanel,
  spacer: spacerPanel,
  card: cardPanel,
};

export function elementPanel(state) {
  const found = state.selection && findElement(state.project, state.currentPageId, state.selection.id);
  if (!found) return [];
  const inCard = Boolean(found.card);
  const element = readElement(found.element, inCard);
  // An element of a type there is none of draws nothing and has no settings.
  if (!element.type) return [];
  const panel = { target: { id: element.id, type: element.type }, element, inCard, found };
  const build = KIND_PANELS[element.type];
  return build ? build(panel, state) : elementTail(panel);
}
