// The properties panel's notes about what search engines read: under each
// page's description field and under "What Google reads about your business".
// Each note is `{text, warning}`.
import { DESCRIPTION_LIMIT, contactDetails, ownDescription, pageDescription, sitePages } from '../model/page-data.js';

const GREY_LINE = 'The grey line under this page in Google results.';

export function descriptionNote(project, page) {
  const stored = typeof page?.description === 'string' ? page.description : '';
  const counter = `${stored.length}/${DESCRIPTION_LIMIT}. `;
  const own = ownDescription(page);
  const siteDescription = project?.site?.settings?.description;
  if (!own) {
    if (typeof siteDescription === 'string' && siteDescription.trim()) {
      return {
        text: `${counter}Empty, so this page uses your home page's description. Give it words of its own, so Google can tell your pages apart.`,
        warning: true,
      };
    }
    return { text: counter + GREY_LINE, warning: false };
  }
  const pages = sitePages(project);
  const twin = pages.find((other) => other !== page && pageDescription(project, other) === own);
  if (!twin) return { text: counter + GREY_LINE, warning: false };
  if (twin === pages[0]) {
    return {
      text: `${counter}The same as your home page's description. Change it, so Google can tell your pages apart.`,
      warning: true,
    };
  }
  const name = typeof twin.name === 'string' && twin.name.trim() ? twin.name.trim() : 'Untitled';
  return {
    text: `${counter}The same as the page "${name}". Change one of them, so Google can tell your pages apart.`,
    warning: true,
  };
}

export function businessNote(project) {
  const { phone, from, address } = contactDetails(project);
  if (!phone && !address) {
    return {
      text: 'Add a button that calls you, or one with Directions to your address, and your pages tell Google your name, number and address. Nothing is sent until then.',
      warning: false,
    };
  }
  const siteName = project?.site?.settings?.siteName;
  const name = typeof siteName === 'string' ? siteName.trim() : '';
  if (!name)
    return {
      text: 'Give your website a name above, and your pages tell Google your number and address too.',
      warning: false,
    };
  const lines = [`Name: ${name}`];
  if (phone)
    lines.push(
      from === 'whatsapp' ? `Phone: ${phone} (from your WhatsApp button)` : `Phone: ${phone} (from your phone button)`,
    );
  if (address) lines.push(`Address: ${address} (from your Directions button)`);
  return { text: `${lines.join('. ')}. Change those buttons and this follows.`, warning: false };
}
