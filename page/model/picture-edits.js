// Putting a new picture into the project: an image element's photo, and the
// photo behind a section or a card. A picture takes a while to prepare, and
// the person may open another page meanwhile: its target is found wherever
// it is now (any page, the shared footer, a card), and a target deleted
// meanwhile changes nothing.
import { asObject, isObject, storeOrRemove } from './values.js';
import { automaticTextTone, readBackground } from './readers.js';
import { findElementAnywhere, findSectionAnywhere } from './walkers.js';

// The image element `elementId` shows `uri`; answers false when the element
// is gone or no longer an image.
export function setElementPhoto(project, elementId, uri) {
  const found = findElementAnywhere(project, elementId);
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
// `cardId` (one of the two); false when the target is gone.
export function setBackgroundPhoto(project, { sectionId, cardId }, uri) {
  if (sectionId) {
    const found = findSectionAnywhere(project, null, sectionId);
    return found ? setOwnerBackgroundPhoto(found.section, uri, false) : false;
  }
  const found = findElementAnywhere(project, cardId);
  if (!found || found.element.type !== 'card') return false;
  if (!isObject(found.element.props)) found.element.props = {};
  return setOwnerBackgroundPhoto(found.element.props, uri, true);
}

// The id of the page that holds the target of a picture (`{elementId}`,
// `{sectionId}` or `{cardId}`), or null when it is gone or in the shared
// footer.
export function pictureTargetPage(project, { elementId, sectionId, cardId }) {
  if (sectionId) {
    const found = findSectionAnywhere(project, null, sectionId);
    return found && !found.shared ? (found.page?.id ?? null) : null;
  }
  return findElementAnywhere(project, elementId ?? cardId)?.page?.id ?? null;
}
