// Picture sizes: the limits of each kind of picture, how large a stored
// picture is, and the line that tells the person what the intake did.

// Element photos and background photos: the widest they are stored, and the
// size the optimiser aims at.
export const PHOTO_TARGETS = {
  element: { maxW: 1600, bytes: 122880 },
  background: { maxW: 1920, bytes: 225280 },
};
// A PNG file below this size is kept as it is as a photo.
export const SMALL_PNG_BYTES = 307200;
// The most pixels a stored photo holds (16 MB to draw), whatever its width:
// a picture with more is shrunk to this, keeping its shape.
export const PHOTO_MAX_PIXELS = 4000000;
export const SHARE_SIZE = { width: 1200, height: 630, bytes: 307200 };
export const LOGO_LIMITS = { width: 800, height: 240, bytes: 153600 };
export const FAVICON_SIZE = 64;

export const UNREADABLE_PICTURE = "That file isn't a picture this browser can read.";

// The decoded size of a data URI's base64 part, estimated from its length.
export function payloadBytes(uri) {
  const comma = typeof uri === 'string' ? uri.indexOf(',') : -1;
  if (comma < 0) return 0;
  return Math.round((3 * (uri.length - comma - 1)) / 4);
}

export function sizeText(bytes) {
  if (bytes >= 1048576) return `${(bytes / 1048576).toFixed(1)} MB`;
  return `${Math.max(1, Math.round(bytes / 1024))} KB`;
}

// The note after an intake: what was added, and what optimising saved.
export function intakeNote(result) {
  if (!result.untouched && result.fileBytes > 1.2 * result.bytes) {
    return `Optimised for the web: ${sizeText(result.fileBytes)} → ${sizeText(result.bytes)}.`;
  }
  return `Added, ${sizeText(result.bytes)}.`;
}
