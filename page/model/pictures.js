// Pictures inside the document: every picture is a `data:image/…` string
// somewhere in the tree (element sources, backgrounds, the logo, the sharing
// picture). A stored picture never changes, so a picture is known by its text.

export function isPicture(value) {
  return typeof value === 'string' && value.startsWith('data:image/');
}

// Every picture anywhere in `value` (a project, or any part of one), found
// without recursion so any nesting walks.
export function picturesIn(value, into = new Set()) {
  const stack = [value];
  while (stack.length) {
    const node = stack.pop();
    if (typeof node === 'string') {
      if (isPicture(node)) into.add(node);
    } else if (typeof node === 'object' && node !== null) {
      for (const key in node) if (Object.hasOwn(node, key)) stack.push(node[key]);
    }
  }
  return into;
}

// The pictures of the projects kept by an undo history. A project stays
// unchanged while it sits in a list (undo takes it out before it is changed
// again), so each is walked once.
const walked = new WeakMap();

export function picturesOfHistory(history, into = new Set()) {
  for (const list of [history.undo, history.redo]) {
    for (const step of list) {
      let found = walked.get(step.project);
      if (!found) {
        found = picturesIn(step.project);
        walked.set(step.project, found);
      }
      for (const picture of found) into.add(picture);
    }
  }
  return into;
}
