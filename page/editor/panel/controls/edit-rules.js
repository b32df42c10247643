// The undo rules of the panel's controls, in one place:
//
// - a typing control (text input, text area, visible colour input, range, and
//   the selects and checkboxes not named self-stepping) opens the edit run
//   when it takes the focus; every change it makes while the run is open
//   shares the run's one undo step, and the panel follows in place;
// - a self-stepping control acts on its change event: one undo step of its
//   own when the value really changes, then the panel is rebuilt;
// - swatches, tiles and spots are choices: like a self-stepping control;
// - a few self-stepping choices leave their run open (`leavesRunOpen`), so
//   the change that follows them joins their step.
import { editor } from '../../state.js';
import { continueRun, openEditRun, runAction } from '../../actions.js';
import { renderPanel } from '../panel.js';

let lastId = 0;

// A fresh id for a control, so its label can point at it.
export function controlId() {
  lastId += 1;
  return `pf-${lastId}`;
}

export function currentValue(binding) {
  return binding.read(editor.project, editor);
}

export function typeValue(binding, value) {
  return runAction('typeField', { binding, value });
}

export function chooseValue(binding, value) {
  return runAction('setField', { binding, value });
}

// The binding of a self-stepping choice whose step also covers the change
// that follows it in a control `joins(control)` accepts: a background's type and
// then its colour, the bottom icons switch and then an address. A change to
// any other field takes its own step.
export function leavesRunOpen(binding, joins) {
  return {
    ...binding,
    write(project, state, value) {
      const changed = binding.write(project, state, value);
      if (changed) continueRun(joins);
      return changed;
    },
  };
}

// The field a run of typing belongs to: its tag, its bound value and its
// place among the panel's fields of the same value, which a rebuilt panel
// gives back to the field the focus returns to.
function runOwner(node) {
  const field = node.dataset.field ?? '';
  const within = node.closest('#propBody') ?? document;
  const likes = [...within.querySelectorAll(node.tagName)].filter((n) => n.dataset.field === field);
  return `${node.tagName} ${field} ${likes.indexOf(node)}`;
}

// Wires `node` to its binding; `valueOf(node)` reads the value the control
// holds, or undefined when it holds none to write (an invalid colour, say).
// With `rebuild`, a change reshapes the panel (other fields' options): the
// panel is rebuilt, the run goes on and the focus comes back to the control.
export function wireTyping(node, binding, valueOf, eventName = 'input', rebuild = false) {
  node.addEventListener('focus', () => openEditRun(runOwner(node), node));
  node.addEventListener(eventName, () => {
    const value = valueOf(node);
    if (value !== undefined && typeValue(binding, value) && rebuild) renderPanel();
  });
}

export function wireSelfStepping(node, binding, valueOf, eventName = 'change') {
  node.addEventListener(eventName, () => {
    const value = valueOf(node);
    if (value !== undefined) chooseValue(binding, value);
  });
}

// Typing or self-stepping, as the control's options say.
export function wireControl(
  node,
  binding,
  valueOf,
  { selfStepping = false, typingEvent = 'input', rebuild = false } = {},
) {
  if (selfStepping) wireSelfStepping(node, binding, valueOf);
  else wireTyping(node, binding, valueOf, typingEvent, rebuild);
}
