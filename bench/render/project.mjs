// A generated project for the rendering benchmark: 40 pages, each with 10
// sections of mixed elements (texts with links and lists, pictures, button
// groups, cards, social icons, spacers), a menu bar and a shared footer.

const PICTURE =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
const FONTS = ['georgia', 'fraunces', 'inter', 'poppins', 'oswald'];

export function benchProject(pageCount = 40, sectionsPerPage = 10) {
  let n = 0;
  const id = (prefix) => `${prefix}-${(n++).toString(36)}`;
  const text = (variant, words, extra = {}) => ({
    id: id('el'),
    type: 'text',
    colSpan: 12,
    props: { text: words, variant, ...extra },
  });
  const pages = [];
  for (let p = 0; p < pageCount; p++) {
    const pageId = `pg-${p}`;
    const sections = [];
    for (let s = 0; s < sectionsPerPage; s++) {
      const sectionId = `sec-${p}-${s}`;
      const kind = s % 5;
      const rows = [
        {
          id: id('row'),
          elements: [
            text('heading', `Section ${s + 1} of page ${p + 1}: <em>ő, ș, €</em>`, {
              align: 'center',
              font: FONTS[s % FONTS.length],
            }),
          ],
        },
        {
          id: id('row'),
          align: kind === 2 ? 'equal' : 'middle',
          elements: [
            text(
              'body',
              `Fresh coffee, <strong>baked daily</strong>. See <a href="#sec-${(p + 1) % pageCount}-0">the next page</a> or <a href="page:pg-0" data-line="hover">home</a>.<ul><li>One</li><li>Two</li></ul>`,
              { colSpan: 6 },
            ),
            {
              id: id('el'),
              type: 'image',
              colSpan: 6,
              props: {
                src: PICTURE,
                alt: 'A cup',
                corners: kind === 1 ? 'circle' : 'rounded',
                shape: kind === 3 ? 'landscape' : 'auto',
                link: kind === 4 ? 'https://example.com' : '',
              },
            },
          ],
        },
        {
          id: id('row'),
          elements: [
            {
              id: id('el'),
              type: 'button',
              colSpan: 6,
              props: {
                text: 'Call us',
                link: 'tel:+3612345678',
                align: 'center',
                more: [{ text: 'Menu', link: `page:pg-${(p + 2) % pageCount}`, style: 'secondary' }],
              },
            },
            {
              id: id('el'),
              type: 'card',
              colSpan: 6,
              props: {
                background: { type: 'color', value: '#f7ecdd' },
                children: [
                  text('subheading', 'Opening hours'),
                  text('body', 'Mon–Fri 7–18'),
                  {
                    id: id('el'),
                    type: 'button',
                    props: {
                      text: 'Directions',
                      style: 'link',
                      link: 'https://www.google.com/maps/dir/?api=1&destination=Budapest',
                    },
                  },
                ],
              },
            },
          ],
        },
        {
          id: id('row'),
          elements: [
            { id: id('el'), type: 'spacer', props: { height: 'small' } },
            { id: id('el'), type: 'social', colSpan: 6, props: { align: 'center' } },
          ],
        },
      ];
      sections.push({
        id: sectionId,
        sectionType: s === 0 ? 'hero' : 'custom',
        inNav: s < 2,
        navLabel: `Part ${s + 1}`,
        padding: ['small', 'medium', 'large'][s % 3],
        background:
          s === 0
            ? { type: 'image', image: PICTURE, overlay: { color: 'dark', strength: 45 }, focal: 'center top' }
            : { type: 'color', value: s % 2 ? '#fbf3e8' : '#ffffff' },
        textTone: s === 0 ? 'light' : 'dark',
        rows,
      });
    }
    pages.push({ id: pageId, name: `Page ${p + 1}`, inNav: p < 5, navLabel: `Page ${p + 1}`, sections });
  }
  return {
    formatVersion: 2,
    edition: 2027,
    site: {
      settings: {
        siteName: 'Benchmark Café',
        fonts: 'warm',
        accent: '#b83d0b',
        buttonShape: 'pill',
        linkUnderline: 'hover',
        nav: { enabled: true, button: { show: true, text: 'Book', link: 'tel:+361' } },
        social: { facebook: 'cafe', instagram: 'cafe', whatsapp: '36201234567' },
      },
      pages,
      footer: {
        id: 'sec-foot',
        sectionType: 'footer',
        background: { type: 'color', value: '#3b2418' },
        textTone: 'light',
        rows: [{ id: 'row-foot', elements: [text('body', '© Benchmark Café', { align: 'center' })] }],
      },
    },
  };
}
