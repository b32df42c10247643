// What the panel remembers while the program runs (never stored): which
// groups are open, and which button's or link's own-look block is open.
export const panelState = {
  // Group key -> open. `social` stays unset until the social element panel
  // first shows.
  open: { website: true, pages: false, fonts: false, colors: false },
  // { elementId, index } of the button whose own-look block is open.
  buttonLook: null,
  // { elementId, index } of the link whose own-look block is open.
  linkLook: null,
  // Page id -> whether the menu bar panel shows that page's sections.
  menuFolds: {},
};

export function isGroupOpen(key) {
  return panelState.open[key] === true;
}
