// New parts and the built-in projects: a new section, the demonstration
// site that exists before any start-up choice, the Blank Canvas, and the
// placeholder pictures. New elements are made in elements.js.
import { escapeHtml } from '../lib/html.js';
import { asString, makeId, plainToRichText } from './values.js';

export function placeholderPicture(words, fill, ink) {
  const svg =
    '<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600" viewBox="0 0 800 600">' +
    `<rect width="100%" height="100%" fill="${escapeHtml(asString(fill))}"/>` +
    '<text x="50%" y="50%" text-anchor="middle" dominant-baseline="middle" ' +
    `font-family="Georgia,serif" font-size="34" fill="${escapeHtml(asString(ink))}">` +
    `${escapeHtml(asString(words))}</text></svg>`;
  return `data:image/svg+xml;utf8,${encodeURIComponent(svg)}`;
}

function textRow(rowId, elementId, text, variant, align) {
  return {
    id: rowId,
    elements: [{ id: elementId, type: 'text', colSpan: 12, props: { text: plainToRichText(text), variant, align } }],
  };
}

// A new section: a hero with a headline and a subheading, or an empty
// ordinary section for any other kind.
export function newSection(kind) {
  const background = { type: 'color', value: '#ffffff' };
  if (kind === 'hero') {
    return {
      id: makeId('sec'),
      sectionType: 'hero',
      background,
      padding: 'large',
      rows: [
        textRow(makeId('row'), makeId('el'), 'Your headline goes here', 'heading', 'center'),
        textRow(makeId('row'), makeId('el'), 'One short line about what you do.', 'subheading', 'center'),
      ],
    };
  }
  return { id: makeId('sec'), sectionType: 'custom', background, padding: 'medium', rows: [] };
}

// The demonstration site that exists before any start-up choice.
export function defaultProject() {
  const image = (id, words, fill, ink, alt) => ({
    id,
    type: 'image',
    colSpan: 6,
    props: { src: placeholderPicture(words, fill, ink), alt, fit: 'cover' },
  });
  return {
    formatVersion: 2,
    edition: 2027,
    site: {
      settings: { includeCredit: true, textScale: 2 },
      pages: [
        {
          id: 'home',
          name: 'Home',
          sections: [
            {
              id: 'sec-hero',
              sectionType: 'hero',
              background: { type: 'color', value: '#fdf6ec' },
              padding: 'large',
              rows: [
                textRow('row-1', 'el-1', 'Café Luna', 'heading', 'center'),
                textRow('row-2', 'el-2', 'Fresh coffee, baked daily.', 'body', 'center'),
                { id: 'row-3', elements: [{ id: 'el-3', type: 'spacer', colSpan: 12, props: { height: 'small' } }] },
                {
                  id: 'row-4',
                  elements: [
                    {
                      id: 'el-4',
                      type: 'button',
                      colSpan: 4,
                      props: { text: 'See Our Menu', link: '#sec-gallery', style: 'primary', openInNewTab: false },
                    },
                  ],
                },
              ],
            },
            {
              id: 'sec-gallery',
              sectionType: 'gallery',
              background: { type: 'color', value: '#ffffff' },
              padding: 'medium',
              rows: [
                {
                  id: 'row-5',
                  elements: [
                    image('el-5', 'Latte Art', '#e7ddcf', '#7a5c3e', 'Latte art'),
                    image('el-6', 'Storefront', '#dce7df', '#3e6a52', 'Storefront'),
                  ],
                },
              ],
            },
          ],
        },
      ],
    },
  };
}

// The blank project offered as Blank Canvas on the start screen.
export function blankProject() {
  return {
    formatVersion: 2,
    edition: 2027,
    site: {
      settings: {
        includeCredit: true,
        accent: '#1d4ed8',
        siteName: '',
        description: '',
        textScale: 2,
        nav: { enabled: false, sticky: true },
        social: {},
        socialBottom: false,
      },
      pages: [
        {
          id: 'home',
          name: 'My Site',
          sections: [
            {
              id: makeId('sec'),
              sectionType: 'hero',
              background: { type: 'color', value: '#ffffff' },
              padding: 'medium',
              rows: [],
            },
          ],
        },
      ],
    },
  };
}
