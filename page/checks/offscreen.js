// A page of the site rendered off-screen in the editor's own document, as a
// visitor's browser would show it at a given width, for measuring.

export const FRAME_HEIGHT = 900;
// A frame that never finishes loading is measured as far as it got.
export const FRAME_TIMEOUT = 8000;

// Adds a hidden frame of `width` pixels holding `html` to `doc` and resolves
// with it once it has loaded, or after the time-out. The caller removes it.
export function renderOffscreen(doc, width, html, timeout = FRAME_TIMEOUT) {
  const frame = doc.createElement('iframe');
  frame.setAttribute('aria-hidden', 'true');
  frame.setAttribute('tabindex', '-1');
  frame.setAttribute('title', 'Readability check');
  frame.style.cssText =
    `position:fixed;left:${-(width + 200)}px;top:0;width:${width}px;height:${FRAME_HEIGHT}px;` +
    'border:0;visibility:hidden;pointer-events:none;';
  return new Promise((resolve) => {
    const done = () => {
      clearTimeout(timer);
      frame.removeEventListener('load', loaded);
      resolve(frame);
    };
    // The empty document a frame starts with may report its own load first.
    const loaded = () => {
      if (frame.contentDocument?.URL === 'about:srcdoc') done();
    };
    const timer = setTimeout(done, timeout);
    frame.addEventListener('load', loaded);
    frame.srcdoc = html;
    doc.body.append(frame);
  });
}
