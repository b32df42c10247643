// An action button: `copyBtn` (full width, plain) or `danger` (full width,
// in the danger colours). `dataAction` is what the button carries in
// `data-action`; `action` and `args` the editor action it runs; `title` its
// tooltip.
import { el } from '../../../lib/dom.js';
import { runAction } from '../../actions.js';

export function actionButton({ text, action, args = {}, dataAction = action, danger = false, title }) {
  return el('button', {
    type: 'button',
    className: danger ? 'danger' : 'copyBtn',
    'data-action': dataAction,
    title,
    text,
    onclick: () => runAction(action, args),
  });
}
