// Text: a heading, a subheading or body text, stored as rich text.
import { asString, isObject, pickAllowed, readColour } from '../values.js';
import { readBodyFontId, readFontId } from '../options.js';
import { cleanRichText } from '../richtext.js';

const VARIANTS = ['heading', 'subheading', 'body'];
const BODY_SIZES = ['xsmall', 'small', 'normal', 'large', 'xlarge'];
const HEADING_SIZES = ['small', 'normal', 'large', 'xlarge'];
const WIDTHS = ['full', 'medium', 'narrow'];
const BODY_ALIGNS = ['left', 'center', 'right', 'justify'];
const HEADING_ALIGNS = ['left', 'center', 'right'];

// A link carrying a look of its own (colour, underline or weight).
const LINK_WITH_LOOK = /<a\b[^>]*\sdata-(?:color|line|weight)\s*=/i;

function hasColouredWordsOrList(props) {
  if (props.color) return true;
  const cleaned = cleanRichText(props.text);
  // Any span that survives the cleaner (a colour, or a weight of its own).
  return /<span\b/.test(cleaned) || /<(?:ul|ol)>/.test(cleaned);
}

export const text = {
  type: 'text',
  title: 'Text',
  placed: true,
  options: {
    variants: VARIANTS,
    bodySizes: BODY_SIZES,
    headingSizes: HEADING_SIZES,
    widths: WIDTHS,
    bodyAligns: BODY_ALIGNS,
    headingAligns: HEADING_ALIGNS,
  },

  read(p) {
    const variant = pickAllowed(p.variant, VARIANTS, 'body');
    const body = variant === 'body';
    return {
      text: asString(p.text),
      variant,
      align: pickAllowed(p.align, body ? BODY_ALIGNS : HEADING_ALIGNS, 'left'),
      textSize: pickAllowed(p.textSize, body ? BODY_SIZES : HEADING_SIZES, 'normal'),
      textWidth: pickAllowed(p.textWidth, WIDTHS, 'full'),
      font: body ? readBodyFontId(p.font) : readFontId(p.font),
      color: readColour(p.color),
    };
  },

  // New text starts centred in a hero section.
  create: (section) => ({
    text: 'Write something here.',
    variant: 'body',
    align: isObject(section) && section.sectionType === 'hero' ? 'center' : 'left',
  }),

  // `fonts`: the site's {heading, body} fonts.
  formatVersion({ props: p }, { fonts }) {
    const heading = p.variant !== 'body';
    if (
      p.text.includes('href="page:') ||
      LINK_WITH_LOOK.test(p.text) ||
      p.textWidth !== 'full' ||
      p.align === 'justify' ||
      !['normal', 'small'].includes(p.textSize) ||
      (heading && p.textSize === 'small')
    ) {
      return 6;
    }
    if ((p.font || (heading ? fonts.heading : fonts.body)) !== 'georgia') return 5;
    return hasColouredWordsOrList(p) ? 4 : 2;
  },
};
