// Social network icons and the small contact icons drawn in buttons. Every
// drawing is our own, in a 24 by 24 box, filled with the current colour.

import { asObject, asString } from '../model/values.js';
import { escapeHtml } from '../lib/html.js';
import { CHAT_PREFIX, effectiveLinkKind, internationalDigits, safeHref } from '../model/links.js';
import { normaliseColour } from '../lib/colour.js';

// The public web addresses of the networks (the chat service's address is
// the one link values use).
export const FACEBOOK_ADDRESS = 'https://www.facebook.com';
export const INSTAGRAM_ADDRESS = 'https://www.instagram.com';
export const TIKTOK_ADDRESS = 'https://www.tiktok.com';
export const YOUTUBE_ADDRESS = 'https://www.youtube.com';
export const X_ADDRESS = 'https://x.com';

const ICONS = {
  facebook:
    '<path fill-rule="evenodd" d="M12 2a10 10 0 1 0 0 20a10 10 0 1 0 0-20zM13.3 20v-6.6h2.3l.4-2.7h-2.7V9.1c0-.8.3-1.4 1.5-1.4h1.3V5.4c-.3 0-1.1-.1-2-.1-2 0-3.5 1.2-3.5 3.5v1.9H8.3v2.7h2.3V20z"/>',
  instagram:
    '<path fill-rule="evenodd" d="M7 2h10a5 5 0 0 1 5 5v10a5 5 0 0 1-5 5H7a5 5 0 0 1-5-5V7a5 5 0 0 1 5-5zm0 2a3 3 0 0 0-3 3v10a3 3 0 0 0 3 3h10a3 3 0 0 0 3-3V7a3 3 0 0 0-3-3zm5 3.5a4.5 4.5 0 1 1 0 9a4.5 4.5 0 0 1 0-9zm0 2a2.5 2.5 0 1 0 0 5a2.5 2.5 0 0 0 0-5z"/><circle cx="17.3" cy="6.7" r="1.2"/>',
  tiktok:
    '<path d="M13.5 2h3.1a4.9 4.9 0 0 0 4.4 4.4v3.1a8 8 0 0 1-4.4-1.4v6.8a6.1 6.1 0 1 1-6.1-6.1h.6v3.2h-.6a2.9 2.9 0 1 0 3 2.9z"/>',
  youtube:
    '<path fill-rule="evenodd" d="M4.6 5h14.8A2.6 2.6 0 0 1 22 7.6v8.8a2.6 2.6 0 0 1-2.6 2.6H4.6A2.6 2.6 0 0 1 2 16.4V7.6A2.6 2.6 0 0 1 4.6 5zM10 8.7v6.6l5.6-3.3z"/>',
  whatsapp:
    '<path fill-rule="evenodd" d="M12 2a10 10 0 0 0-8.6 15.1L2 22l5-1.3A10 10 0 1 0 12 2zm0 2a8 8 0 1 1-4.1 14.9l-.3-.2-3 .8.8-2.9-.2-.3A8 8 0 0 1 12 4z"/><path d="M8.9 7.3h.6c.2 0 .4 0 .6.5l.8 1.9c.1.2.1.4 0 .6l-.5.7c-.1.2-.2.3 0 .6.6.9 1.6 2 2.6 2.5.3.1.4.1.6-.1l.7-.8c.2-.2.3-.2.6-.1l1.8.9c.3.1.4.2.4.4 0 .5-.1 1.2-.6 1.7-.5.5-1.5 1-2.9.6-1.4-.4-3.4-1.4-5-3.5-1.2-1.6-1.5-3-1.4-3.9.1-.8.6-1.3 1.1-1.5z"/>',
  x: '<path d="M3 3h5.3l4.2 5.9L17.6 3h2.7l-6.5 7.5L21 21h-5.3l-4.6-6.4L5.5 21H2.8l7-8z"/>',
};

const CONTACT_ICONS = {
  phone:
    '<path d="M6.6 2.3l2.8-.4 2 4.7-1.9 1.5a12.3 12.3 0 0 0 6.4 6.4l1.5-1.9 4.7 2-.4 2.8c-.1 1-1 1.7-2 1.7C10.4 19.1 4.9 13.6 4.9 4.3c0-1 .7-1.9 1.7-2z"/>',
  whatsapp: ICONS.whatsapp,
  email:
    '<path d="M3.5 5h17A1.5 1.5 0 0 1 22 6.5v.4l-10 6.3L2 6.9v-.4A1.5 1.5 0 0 1 3.5 5z"/><path d="M2 9.3l10 6.3 10-6.3v8.2a1.5 1.5 0 0 1-1.5 1.5h-17A1.5 1.5 0 0 1 2 17.5z"/>',
  directions:
    '<path fill-rule="evenodd" d="M12 2a7 7 0 0 1 7 7c0 5-7 13-7 13S5 14 5 9a7 7 0 0 1 7-7zm0 4.2a2.8 2.8 0 1 0 0 5.6a2.8 2.8 0 0 0 0-5.6z"/>',
};

// The networks in display order: key, name shown, how an address is made.
export const SOCIAL_NETWORKS = [
  { key: 'facebook', name: 'Facebook', base: `${FACEBOOK_ADDRESS}/`, hint: 'your page name' },
  { key: 'instagram', name: 'Instagram', base: `${INSTAGRAM_ADDRESS}/`, hint: 'your username' },
  { key: 'tiktok', name: 'TikTok', base: `${TIKTOK_ADDRESS}/@`, hint: 'your username' },
  { key: 'youtube', name: 'YouTube', base: `${YOUTUBE_ADDRESS}/@`, hint: 'your channel' },
  { key: 'whatsapp', name: 'WhatsApp', base: CHAT_PREFIX, hint: '36 20 123 4567' },
  { key: 'x', name: 'X', base: `${X_ADDRESS}/`, hint: 'your username' },
];

// Characters a web address may not hold as they are: white space, quotes,
// angle brackets and the like, and a per cent sign that starts no escape.
const NOT_IN_ADDRESS = /%(?![0-9A-Fa-f]{2})|[\s"<>\\^`{|}]/g;

// The address of a network from what the person typed, or ''. What the
// person typed is kept as it is, with the characters an address may not
// hold escaped, so the link leads where the words say.
export function socialAddress(key, typed) {
  const network = SOCIAL_NETWORKS.find((n) => n.key === key);
  const text = asString(typed).trim();
  if (!network || !text) return '';
  let address;
  if (/^https?:\/\//i.test(text)) address = text;
  else if (key === 'whatsapp') {
    // The number as a WhatsApp button takes it: a national number typed the
    // Hungarian way gets its country code. Without a number it leads nowhere.
    const digits = internationalDigits(text);
    address = digits ? network.base + digits : '';
  } else {
    const name = text.replace(/^@+/, '');
    address = name ? network.base + name : '';
  }
  return safeHref(address.replace(NOT_IN_ADDRESS, (c) => encodeURIComponent(c)));
}

// A network's icon as an `svg` element that takes the current colour.
export function networkIcon(key) {
  return `<svg viewBox="0 0 24 24" fill="currentColor" aria-hidden="true">${ICONS[key]}</svg>`;
}

// The row of social icons for the addresses in the site settings' `social`
// map, in `colour` when it is one; '' when no address gives an icon. The
// opening tag's `hooks` (canvas mode) come before its class.
export function renderSocialIcons(social, colour, hooks = '') {
  const typed = asObject(social);
  let links = '';
  for (const network of SOCIAL_NETWORKS) {
    const address = socialAddress(network.key, typed[network.key]);
    if (!address) continue;
    links +=
      `<a href="${escapeHtml(address)}" target="_blank" rel="noopener" aria-label="${network.name}" title="${network.name}">` +
      `${networkIcon(network.key)}</a>`;
  }
  if (!links) return '';
  const own = normaliseColour(colour);
  const open = own
    ? `<div${hooks} class="qm-social own-color" style="color:${own}">`
    : `<div${hooks} class="qm-social">`;
  return `${open}${links}</div>`;
}

// The contact icon shown before a button's words, or ''.
export function contactIcon(button) {
  const b = asObject(button);
  if (b.icon === false) return '';
  const drawing = CONTACT_ICONS[effectiveLinkKind(b)];
  if (!drawing) return '';
  return (
    '<svg class="qm-ico" viewBox="0 0 24 24" width="1.1em" height="1.1em" fill="currentColor" aria-hidden="true" focusable="false">' +
    `${drawing}</svg>`
  );
}
