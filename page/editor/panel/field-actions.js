// The two actions every panel control writes through. A control is bound to
// one value of the project by a binding, plain data:
//
//   { name, read(project, state) -> value, write(project, state, value) -> changed }
//
// `name` is the control's `data-field`; `write` stores the value in its
// shortest form (a default removes its key) and answers whether the project
// changed, so a choice that changes nothing takes no undo step. A binding
// marked `local: true` writes only the contents of an element of the page
// being edited (see the gate's `local`).
export const fieldActions = [
  // A discrete choice (a self-stepping control, a swatch, a tile, a spot):
  // an undo step of its own, then the panel is rebuilt.
  {
    name: 'setField',
    step: 'step',
    local: ({ binding }) => binding.local === true,
    perform: (project, state, { binding, value }) => binding.write(project, state, value),
  },
  // One change of a run (typing, a slider, a colour chooser moving): the
  // run's one undo step, and the panel follows in place.
  {
    name: 'typeField',
    step: 'run',
    local: ({ binding }) => binding.local === true,
    perform: (project, state, { binding, value }) => binding.write(project, state, value),
  },
];
