// The five business templates of the start screen, in the order they are
// shown, and the project document each one starts. Texts hold "\n" where a
// line break belongs. Every picture is a placeholder picture in the template's
// own colours, to be replaced by the person's photos.
import { FONT_PAIRS } from './options.js';
import { automaticTextTone } from './readers.js';
import { makeId, plainToRichText } from './values.js';
import { placeholderPicture } from './factories.js';
import { buildLink } from './links.js';
import { NEAR_BLACK, prefersWhiteText } from '../lib/colour.js';
import { PALETTES } from './palettes.js';

export const TEMPLATES = deepFreeze([
  {
    key: 'cafe',
    name: 'Café / Restaurant',
    desc: 'Warm and cozy, menu up front.',
    palette: 'espresso',
    fonts: 'warm',
    navServices: 'Menu',
    bizName: "Your Café's Name",
    tagline: "A cozy place for coffee and cake. Tell people in one line why they'll love it here.",
    heroBtn: 'See Our Menu',
    aboutTitle: 'Our Story',
    aboutBody:
      'Tell customers what makes your food worth stopping for. Where do your ingredients come from? Who bakes at five in the morning? Two or three warm sentences are plenty.',
    aboutPhoto: 'Your photo',
    svcTitle: 'From Our Menu',
    svcItems: [
      { title: 'Morning Pastries', text: 'Butter croissant · 3.20\nCinnamon roll · 3.80\nAlmond tart · 4.50' },
      { title: 'Coffee & Espresso', text: 'Espresso · 2.20\nCappuccino · 3.20\nFlat white · 3.50' },
      { title: 'Lunch & Cakes', text: 'Soup of the day · 5.50\nToasted sandwich · 6.80\nCake of the day · 4.20' },
    ],
    svcNote: 'Put in your own dishes and prices. Each card is one part of the menu.',
    galTitle: 'A Peek Inside',
    galPhotos: ['Inside', 'The counter', 'A favorite dish'],
    tstTitle: 'What Guests Say',
    contactTitle: 'Find Us',
    footer: "© Your Café's Name",
    photoBg: '#eadbc6',
    photoFg: '#3b2418',
  },
  {
    key: 'shop',
    name: 'Shop / Retail',
    desc: 'Clean and bright, products first.',
    palette: 'cobalt',
    fonts: 'clean',
    buttons: 'pill',
    navServices: 'Products',
    bizName: "Your Shop's Name",
    tagline: 'What do you sell, and for whom? Say it in one friendly line.',
    heroBtn: 'What We Sell',
    aboutTitle: 'About the Shop',
    aboutBody:
      "Tell customers why this shop exists. What do you stock that the big chains don't? Who picks the products? Keep it short and personal.",
    aboutPhoto: 'Your shop',
    svcTitle: 'What We Sell',
    svcItems: [
      { title: 'Your Best Sellers', text: 'Describe the products people come in for most.' },
      { title: 'New This Season', text: "What just arrived that you're excited about?" },
      { title: 'Something Special', text: 'A service, a brand, or a rarity only you carry.' },
    ],
    galTitle: 'In the Shop',
    galPhotos: ['The shelves', 'A product', 'The storefront'],
    tstTitle: 'Happy Customers',
    contactTitle: 'Visit Us',
    footer: "© Your Shop's Name",
    photoBg: '#dbe5ff',
    photoFg: '#1d4ed8',
  },
  {
    key: 'salon',
    name: 'Salon / Personal Care',
    desc: 'Fresh and polished, easy booking.',
    palette: 'teal',
    fonts: 'soft',
    buttons: 'pill',
    navServices: 'Services',
    bizName: "Your Salon's Name",
    tagline: 'Hair, nails, skin, calm. One line on how people leave feeling better.',
    heroBtn: 'Our Services',
    aboutTitle: 'About Us',
    aboutBody:
      'Introduce yourself and your team. How long have you been doing this, and what do you love about it? A photo and a few honest sentences build more trust than any slogan.',
    aboutPhoto: 'You at work',
    svcTitle: 'Our Services',
    svcItems: [
      { title: 'Cut & Style', text: "Women's cut · from 45\nMen's cut · from 30\nBlow-dry · 25" },
      { title: 'Color', text: 'Roots · from 55\nBalayage · from 120\nGloss · 30' },
      { title: 'Care & Extras', text: 'Manicure · 30\nBrows · 15\nHair treatment · 25' },
    ],
    svcNote: 'Put in your own services and prices. Each card is one kind of treatment.',
    galTitle: 'Our Work',
    galPhotos: ['Before & after', 'The salon', 'Details'],
    tstTitle: 'Kind Words',
    contactTitle: 'Book or Visit',
    footer: "© Your Salon's Name",
    photoBg: '#d4ebe8',
    photoFg: '#0f5257',
  },
  {
    key: 'trade',
    name: 'Trade / Local Service',
    desc: 'Bold and trustworthy, call today.',
    palette: 'signal',
    fonts: 'sturdy',
    buttons: 'square',
    navServices: 'Services',
    bizName: 'Your Company Name',
    tagline: 'Plumbing, electrics, cleaning, repairs. Say what you fix and where you work.',
    heroBtn: 'Our Services',
    aboutTitle: 'Who We Are',
    aboutBody:
      "How long have you been in the trade? Are you licensed and insured? Customers hiring someone to come to their home want to know who's knocking. Say it plainly here.",
    aboutPhoto: 'You on the job',
    svcTitle: 'What We Do',
    svcItems: [
      { title: 'Repairs', text: 'Your bread-and-butter jobs. Name them the way customers search for them.' },
      { title: 'Installations', text: 'What do you fit, build, or set up from scratch?' },
      { title: 'Emergencies', text: "Do you take urgent calls? Say when you're reachable." },
    ],
    galTitle: 'Recent Work',
    galPhotos: ['A finished job', 'On site', 'The van'],
    tstTitle: 'What Clients Say',
    contactTitle: 'Get In Touch',
    footer: '© Your Company Name',
    photoBg: '#e5e7eb',
    photoFg: '#1f2937',
  },
  {
    key: 'simple',
    name: 'Simple Business',
    desc: 'Clear and professional, fits anyone.',
    palette: 'emerald',
    fonts: 'professional',
    navServices: 'Services',
    bizName: 'Your Business Name',
    tagline: 'One clear sentence about what you do and who you do it for.',
    heroBtn: 'What We Offer',
    aboutTitle: 'About Us',
    aboutBody:
      "A short introduction. Who are you, how did this business start, and what do customers get here that they don't get elsewhere? Three sentences beat three paragraphs.",
    aboutPhoto: 'Your photo',
    svcTitle: 'What We Offer',
    svcItems: [
      { title: 'First Service', text: 'Describe it in a sentence a customer would actually say.' },
      { title: 'Second Service', text: "What it is, who it's for, why it helps." },
      { title: 'Third Service', text: 'Or delete this column if two are enough.' },
    ],
    galTitle: 'Gallery',
    galPhotos: ['Photo one', 'Photo two', 'Photo three'],
    tstTitle: 'What People Say',
    contactTitle: 'Contact',
    footer: '© Your Business Name',
    photoBg: '#d1fae5',
    photoFg: '#065f46',
  },
]);

// The template with this key, or null.
export function templateByKey(key) {
  return TEMPLATES.find((t) => t.key === key) || null;
}

// The template a project was started from, as its settings record it
// (`template`, the template's key), or null: a blank project, or a file
// saved before projects recorded it.
export function projectTemplate(project) {
  const key = project?.site?.settings?.template;
  return typeof key === 'string' ? templateByKey(key) : null;
}

// The templates whose sample words a project may hold: the one it was
// started from, or, when it does not say, any of them.
export function projectTemplates(project) {
  const template = projectTemplate(project);
  return template ? [template] : TEMPLATES;
}

function deepFreeze(value) {
  if (value && typeof value === 'object') {
    for (const v of Object.values(value)) deepFreeze(v);
    Object.freeze(value);
  }
  return value;
}

const TESTIMONIALS = [
  ['\u201cReplace this with a real sentence from a happy customer.\u201d', 'Their name'],
  ['\u201cA second short review goes here. Real words beat perfect words.\u201d', 'Their name'],
];
const CONTACT_ADDRESS = '123 Your Street, Your Town';
const CONTACT_BODY = `${CONTACT_ADDRESS}\nPhone: your number`;
const OPENING_HOURS = 'Mon\u2013Fri 9\u201318\nSat 9\u201313\nSun closed';

// The texts a template writes as samples for the person to replace (its
// business name aside): the tagline, the about text, the lines of its
// service cards and their note, the reviews and who wrote them, the address
// and phone line. Headings and opening hours are real enough to keep.
export function templateSampleTexts(template) {
  return [
    template.tagline,
    template.aboutBody,
    ...template.svcItems.map((item) => item.text),
    ...(template.svcNote ? [template.svcNote] : []),
    ...TESTIMONIALS.flat(),
    CONTACT_BODY,
  ];
}

// The colours a template takes from its palette: `main` is the hero colour,
// `alt` the tinted sections, `card` the card background, `accent` the site accent.
export function templateColours(template) {
  const palette = PALETTES.find((p) => p.id === template.palette);
  return {
    main: palette?.main,
    alt: palette?.alt,
    card: palette ? palette.card : '#ffffff',
    accent: palette?.accent,
  };
}

// The fonts of the template's font pair, as {heading, body} font ids.
export function templateFonts(template) {
  const pair = FONT_PAIRS.find((p) => p.id === template.fonts) || FONT_PAIRS[0];
  return { heading: pair.heading, body: pair.body };
}

export function templateButtonShape(template) {
  return template.buttons || 'rounded';
}

// The sentence of the replace question for choosing a tile (null: Blank Canvas).
export function templateReplaceSentence(template) {
  return template
    ? `Starting from the ${template.name} template replaces the page.`
    : 'Starting from a Blank Canvas replaces the page.';
}

// ---------------------------------------------------------------------------
// Building blocks

function text(words, variant, align, colSpan = 12) {
  return { id: makeId('el'), type: 'text', colSpan, props: { text: plainToRichText(words), variant, align } };
}

function row(...elements) {
  return { id: makeId('row'), elements };
}

function equalRow(...elements) {
  return { id: makeId('row'), elements, align: 'equal' };
}

function card(colSpan, cardColour, ...children) {
  const background = { type: 'color', value: cardColour };
  return {
    id: makeId('el'),
    type: 'card',
    colSpan,
    props: {
      children: children.map((child) => ({ ...child, colSpan: 12 })),
      padding: 'medium',
      background,
      textTone: automaticTextTone(background, true),
    },
  };
}

function image(template, label, colSpan) {
  return {
    id: makeId('el'),
    type: 'image',
    colSpan,
    props: {
      src: placeholderPicture(label, template.photoBg, template.photoFg),
      alt: '',
      fit: 'cover',
      shape: 'landscape',
    },
  };
}

function section(id, sectionType, colour, padding, rows) {
  return { id, sectionType, background: { type: 'color', value: colour }, padding, rows };
}

// ---------------------------------------------------------------------------

// The project document of a template. Every id is new.
export function buildTemplateProject(template) {
  const colours = templateColours(template);
  // The hero button points at the services section, so its id comes first.
  const servicesId = makeId('sec');
  const contactId = makeId('sec');

  const hero = section(makeId('sec'), 'hero', colours.main, 'large', [
    row(text(template.bizName, 'heading', 'center')),
    row(text(template.tagline, 'body', 'center')),
    row({ id: makeId('el'), type: 'spacer', colSpan: 12, props: { height: 'small' } }),
    row({
      id: makeId('el'),
      type: 'button',
      colSpan: 12,
      props: { text: template.heroBtn, link: `#${servicesId}`, style: 'primary', openInNewTab: false, align: 'center' },
    }),
  ]);

  const about = section(makeId('sec'), 'about', '#ffffff', 'medium', [
    row(text(template.aboutTitle, 'subheading', 'left')),
    row(image(template, template.aboutPhoto, 6), text(template.aboutBody, 'body', 'left', 6)),
  ]);

  const serviceRows = [
    row(text(template.svcTitle, 'subheading', 'center')),
    equalRow(
      ...template.svcItems.map((item) =>
        card(4, colours.card, text(item.title, 'subheading', 'center'), text(item.text, 'body', 'center')),
      ),
    ),
  ];
  if (template.svcNote) serviceRows.push(row(text(template.svcNote, 'body', 'center')));
  const services = section(servicesId, 'services', colours.alt, 'medium', serviceRows);

  const gallery = section(makeId('sec'), 'gallery', '#ffffff', 'medium', [
    row(text(template.galTitle, 'subheading', 'center')),
    row(...template.galPhotos.map((label) => image(template, label, 4))),
  ]);

  const testimonials = section(makeId('sec'), 'testimonials', colours.alt, 'medium', [
    row(text(template.tstTitle, 'subheading', 'center')),
    equalRow(
      ...TESTIMONIALS.map(([quote, who]) =>
        card(6, colours.card, text(quote, 'body', 'center'), text(who, 'body', 'center')),
      ),
    ),
  ]);

  const directions = {
    id: makeId('el'),
    type: 'button',
    colSpan: 12,
    props: {
      text: 'Get Directions',
      link: buildLink('directions', CONTACT_ADDRESS),
      linkKind: 'directions',
      style: 'secondary',
      openInNewTab: true,
      align: 'center',
    },
  };
  const contact = section(contactId, 'contact', '#ffffff', 'medium', [
    row(text(template.contactTitle, 'subheading', 'center')),
    equalRow(
      card(
        6,
        colours.card,
        text('Where We Are', 'subheading', 'center'),
        text(CONTACT_BODY, 'body', 'center'),
        directions,
      ),
      card(6, colours.card, text('Opening Hours', 'subheading', 'center'), text(OPENING_HOURS, 'body', 'center')),
    ),
  ]);

  const footer = section(makeId('sec'), 'footer', colours.main, 'small', [
    row(text(template.footer, 'body', 'center')),
  ]);

  const navLabels = new Map([
    [about, 'About'],
    [services, template.navServices || 'Services'],
    [gallery, 'Gallery'],
    [contact, 'Contact'],
  ]);
  for (const [s, label] of navLabels) {
    s.inNav = true;
    s.navLabel = label;
  }
  const sections = [hero, about, services, gallery, testimonials, contact, footer];
  for (const s of sections) {
    if (prefersWhiteText(s.background.value)) s.textTone = 'light';
  }

  const settings = {
    template: template.key,
    includeCredit: true,
    accent: colours.accent,
    siteName: template.bizName,
    description: '',
    textScale: 2,
    nav: { enabled: true, sticky: true, bg: 'top' },
    social: {},
    socialBottom: false,
  };
  if (template.fonts !== 'classic') settings.fonts = templateFonts(template);
  if (templateButtonShape(template) !== 'rounded') settings.buttonShape = templateButtonShape(template);

  return {
    formatVersion: 2,
    edition: 2027,
    site: {
      settings,
      pages: [{ id: 'home', name: template.bizName, sections }],
    },
  };
}

const TILE_BUTTON_RADIUS = { square: '0', rounded: '4px', pill: '999px' };

// The small drawing of a template's site on its start screen tile: the hero
// colour with the business name in the heading font, two bars and a button.
export function templateTile(template) {
  const colours = templateColours(template);
  const darkHero = prefersWhiteText(colours.main);
  return {
    background: colours.main,
    ink: darkHero ? '#ffffff' : NEAR_BLACK,
    bar: darkHero ? 'rgba(255, 255, 255, 0.4)' : template.photoBg,
    button: colours.accent,
    buttonRadius: TILE_BUTTON_RADIUS[templateButtonShape(template)],
    headingFont: templateFonts(template).heading,
  };
}
