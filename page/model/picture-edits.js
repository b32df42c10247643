// Putting a new picture into the project: an image element's photo, and the
// photo behind a section or a card.
import { asObject, isObject, storeOrRemove } from './values.js';
import { automaticTextTone, readBackground } from './readers.js';
import { findElement, findSection } from './walkers.js';

// The image element `elementId` on the page (or the shared footer) shows
// `uri`; answers false when the element is gone or no longer an image.
export function setElementPhoto(project, pageId, elementId, uri) {
  const found = findElement(project, pageId, elementId);
  if (!found || found.element.type !== 'image') return false;
  if (!isObject(found.element.props)) found.element.props = {};
  if (found.element.props.src === uri) return false;
  found.element.props.src = uri;
  return true;
}

// `owner` (a section, or a card's props) gets `uri` as its background photo,
// keeping its colour, overlay and focal point. A first photo sets the text
// tone that suits it, unless the person chose the tone by hand.
export function setOwnerBackgroundPhoto(owner, uri, forCard) {
  const before = asObject(owner.background);
  const hadPhoto = readBackground(before, forCard).image !== '';
  if (before.type === 'image' && before.image === uri) return false;
  owner.background = { ...before, type: 'image', image: uri };
  if (!hadPhoto && owner.toneManual !== true) {
    storeOrRemove(owner, 'textTone', automaticTextTone(owner.background, forCard), 'dark');
  }
  return true;
}

// The background photo of the section `sectionId` or of the card
// `cardId` (one of the two) on the page; false when the target is gone.
export function setBackgroundPhoto(project, pageId, { sectionId, cardId }, uri) {
  if (sectionId) {
    const found = findSection(project, pageId, sectionId);
    return found ? setOwnerBackgroundPhoto(found.section, uri, false) : false;
  }
  const found = findElement(project, pageId, cardId);
  if (!found || found.element.type !== 'card') return false;
  if (!isObject(found.element.props)) found.element.props = {};
  return setOwnerBackgroundPhoto(found.element.props, uri, true);
}
