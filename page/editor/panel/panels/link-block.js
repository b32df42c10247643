// Where the link block of the button and image panels goes. The link
// editing sets `linkBlockPart.build({target, index, noLink})`, answering the
// block's nodes for the element `target` (`{id, type}`) and, for a button,
// the picked button's `index`; `noLink` offers the "No link" choice.
export const linkBlockPart = { build: null };

export function linkBlock(options) {
  return linkBlockPart.build ? linkBlockPart.build(options) : [];
}
