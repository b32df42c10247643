// Enter in rich words makes one line break (`<br>`), on the canvas and in the
// panel's Words box alike, except inside a list item, where it makes a new
// item. Left to the web view, Enter would wrap lines in blocks that the
// cleaner turns into more breaks than the person typed.
export function enterMakesLineBreak(event) {
  if (event.key !== 'Enter' || event.shiftKey || event.isComposing) return;
  const box = event.currentTarget;
  const at = document.getSelection()?.anchorNode;
  const item = (at?.nodeType === 1 ? at : at?.parentElement)?.closest('li');
  if (item && box.contains(item)) return;
  event.preventDefault();
  document.execCommand('insertLineBreak');
}
