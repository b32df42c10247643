// The projects typed into: one page of ten sections of words and buttons,
// and the same page in a project that also holds about 30 MB of pictures.

const body =
  'Our bakery opens every morning at six with <strong>warm rolls</strong>, rye loaves and sweet pastries. ' +
  'Orders for cakes need <a href="page:home">two days</a> of notice.';

function section(i, pictures = []) {
  const elements = [
    { id: `el-h${i}`, type: 'text', colSpan: 12, props: { text: `Section ${i + 1}`, variant: 'heading' } },
  ];
  const rows = [{ id: `row-h${i}`, elements }];
  rows.push({
    id: `row-t${i}`,
    elements: [
      { id: `el-a${i}`, type: 'text', colSpan: 6, props: { text: body, variant: 'body' } },
      { id: `el-b${i}`, type: 'text', colSpan: 6, props: { text: body, variant: 'body' } },
    ],
  });
  if (pictures.length) {
    rows.push({
      id: `row-p${i}`,
      elements: pictures.map((src, j) => ({
        id: `el-p${i}-${j}`,
        type: 'image',
        colSpan: 6,
        props: { src, alt: 'Bread' },
      })),
    });
  }
  rows.push({
    id: `row-k${i}`,
    elements: [{ id: `el-k${i}`, type: 'button', colSpan: 12, props: { text: 'Order now', link: 'tel:+3612345678' } }],
  });
  return { id: `sec-${i}`, sectionType: i === 0 ? 'hero' : 'custom', rows };
}

// `pictures`: data: URIs spread over the ten sections, two to a section.
export function tenSectionProject(pictures = []) {
  const sections = [];
  for (let i = 0; i < 10; i++) sections.push(section(i, pictures.slice(i * 2, i * 2 + 2)));
  const rest = pictures.slice(20);
  const pages = [{ id: 'home', name: 'Home', sections }];
  if (rest.length) {
    pages.push({
      id: 'pg-gallery',
      name: 'Gallery',
      sections: [{ id: 'sec-g', sectionType: 'gallery', rows: rest.map((src, j) => section(100 + j, [src]).rows[2]) }],
    });
  }
  return { formatVersion: 6, edition: 2027, site: { settings: { siteName: 'Bakery' }, pages } };
}
