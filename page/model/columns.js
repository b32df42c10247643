// The 12-column grid of a row: the even spread, the widths a snapping resize
// offers, how spans flow into lines, and the free column resize.
//
// A resize is plain data: `startResize` records the row's spans, the resized
// element and the column pitch in pixels; `resizeTo` takes the pointer's
// distance from where it was pressed and answers the spans to draw and which
// element (if any) is drawn starting a new line; `finishResize` answers the
// spans to keep.

export const GRID_COLUMNS = 12;
export const MIN_SPAN = 3;
export const MAX_ROW_ELEMENTS = 4;
export const SNAP_SPANS = [3, 4, 6, 8, 9, 12];
// How far past the line's end an element may reach before the next one goes
// down a line, and how far back it must come before that one comes up again.
export const PUSH_DOWN_PX = 24;
export const COME_UP_PX = 48;

// The span every element of a row of `count` elements gets when the row is
// spread evenly.
export function evenSpan(count) {
  if (count <= 1) return 12;
  if (count === 2) return 6;
  if (count === 3) return 4;
  return 3;
}

// The snapping width nearest to `target`; on a tie the smaller one.
export function snapSpan(target) {
  let best = SNAP_SPANS[0];
  for (const span of SNAP_SPANS) if (Math.abs(span - target) < Math.abs(best - target)) best = span;
  return best;
}

const clampSpan = (value) => Math.min(GRID_COLUMNS, Math.max(MIN_SPAN, value));
const sum = (list) => list.reduce((total, w) => total + w, 0);

// Where element `index` sits when `spans` flow into lines of 12 columns (an
// element that would pass 12 starts a new line): `before` is the width of the
// elements before it on its line, `previous` the width of the line before
// its own, and `line` the number of its line (0 for the first).
export function placeInLines(spans, index) {
  let before = 0;
  let previous = 0;
  let line = 0;
  for (let i = 0; i <= index; i++) {
    if (i > 0 && before + spans[i] > GRID_COLUMNS) {
      previous = before;
      before = 0;
      line += 1;
    }
    if (i < index) before += spans[i];
  }
  return { before, previous, line };
}

// `spans`: the row's spans; `index`: the resized element; `place`: its block
// place ('left', 'middle' or 'right'); `free`: every element of the row is
// placed left; `pitch`: (row width + column gap) / 12 in pixels.
export function startResize({ spans, index, place = 'left', free, pitch }) {
  const state = { spans: [...spans], index, pitch, start: spans[index], span: spans[index], push: -1 };
  if (!free) return { ...state, mode: 'snap', direction: place === 'middle' ? 2 : place === 'right' ? -1 : 1 };
  const at = placeInLines(spans, index);
  const followers = spans.slice(index + 1);
  if (followers.length === 0) {
    // The last element: it counts as pushed down when it starts a line of its own.
    const pushed = at.before === 0 && at.line > 0;
    return { ...state, mode: 'last', before: pushed ? at.previous : at.before, pushed };
  }
  let width = at.before + spans[index];
  let sharing = 0;
  while (sharing < followers.length && width + followers[sharing] <= GRID_COLUMNS) width += followers[sharing++];
  return {
    ...state,
    mode: 'followers',
    before: at.before,
    work: followers,
    sharing,
    pinned: sharing === followers.length,
    lineWidth: width,
  };
}

// Moves the resize to `dx` pixels from where the pointer was pressed.
// Answers `{spans, push}`: the spans to draw and the index of the element
// drawn starting a new line, or -1.
export function resizeTo(state, dx) {
  const moved = Number.isFinite(dx / state.pitch) ? dx / state.pitch : 0;
  if (state.mode === 'snap') state.span = snapSpan(state.start + state.direction * moved);
  else if (state.mode === 'last') moveLast(state, clampSpan(state.start + moved));
  else moveWithFollowers(state, clampSpan(state.start + moved));
  const spans = [...state.spans];
  spans[state.index] = state.span;
  if (state.mode === 'followers') spans[state.index + 1] = state.work[0];
  return { spans, push: state.push };
}

function moveLast(state, a) {
  const overflow = (state.before + a - GRID_COLUMNS) * state.pitch;
  if (!state.pushed && state.before > 0 && overflow > PUSH_DOWN_PX) state.pushed = true;
  else if (state.pushed && overflow <= -COME_UP_PX) state.pushed = false;
  const room = state.pushed ? GRID_COLUMNS : GRID_COLUMNS - state.before;
  state.span = clampSpan(Math.min(Math.round(a), room));
  state.push = state.pushed ? state.index : -1;
}

// The followers keep working widths; the first one on the line absorbs the
// change while the line is pinned (all followers share it), and the last one
// on the line goes down, or the next one comes up, as the element grows or
// shrinks past the thresholds.
function moveWithFollowers(state, a) {
  const { pitch, before: P, work } = state;
  const over = (columns) => (P + a + columns - GRID_COLUMNS) * pitch;
  let r = Math.round(a);
  for (let round = 0; round < 2 * work.length + 2; round++) {
    const t = sum(work.slice(0, state.sharing));
    if (state.pinned) {
      const rest = sum(work.slice(1, state.sharing));
      if (over(MIN_SPAN + rest) > PUSH_DOWN_PX) {
        work[0] = MIN_SPAN;
        state.sharing -= 1;
        state.pinned = false;
        continue;
      }
      r = Math.min(r, GRID_COLUMNS - P - MIN_SPAN - rest);
      work[0] = Math.max(MIN_SPAN, state.lineWidth - P - rest - r);
      break;
    }
    if (state.sharing > 0 && over(t) > PUSH_DOWN_PX) {
      state.sharing -= 1;
      continue;
    }
    if (state.sharing < work.length && over(t + work[state.sharing]) <= -COME_UP_PX) {
      state.sharing += 1;
      if (state.sharing === work.length) {
        state.pinned = true;
        state.lineWidth = GRID_COLUMNS;
      }
      continue;
    }
    r = Math.min(r, GRID_COLUMNS - P - t);
    break;
  }
  state.span = clampSpan(r);
  state.push = state.sharing < work.length ? state.index + 1 + state.sharing : -1;
}

// The spans to keep when the pointer is released: a line start drawn during
// the resize is dropped, and when the row is not pinned and leaves room on
// the element's line, the first follower takes that room.
export function finishResize(state) {
  const spans = [...state.spans];
  spans[state.index] = state.span;
  if (state.mode === 'followers') {
    spans[state.index + 1] = state.work[0];
    const room = GRID_COLUMNS - state.before - state.span - sum(state.work);
    if (!state.pinned && room > 0) spans[state.index + 1] += room;
  }
  return spans;
}
