// The text's panel: its words, style, alignment, colour, size, font and
// width; then its place in the row, the link style button, copy and delete.
import { FONTS, fontById } from '../../../model/options.js';
import { readSiteFonts } from '../../../model/settings-edits.js';
import { defaultTextAlign, setTextVariant } from '../../../model/prop-edits.js';
import { fontName, fontStack, hasItalic } from '../../../render/font-catalogue.js';
import { selectControl } from '../controls/select.js';
import { swatchRow } from '../controls/swatch-row.js';
import { groupField } from '../controls/field.js';
import { note, liveNote } from '../controls/note.js';
import { actionButton } from '../controls/action-button.js';
import { hasAction } from '../../actions.js';
import { wordsBox } from '../controls/words-box.js';
import { setTextWords } from '../../../model/words.js';
import { propBinding, readTarget, targetBinding } from './element-bindings.js';
import { copyAndDelete, placeField } from './element-tail.js';
import { wordSwatches } from './swatch-lists.js';

const JUSTIFY_NOTE =
  "Justify lines up both edges and splits long words with hyphens, in your website's language. On a phone the words line up on the left, so no wide gaps open between them.";
const WIDTH_NOTE = 'Narrow keeps a long paragraph easy to read. Photos and cards still use the whole row.';
const SIZE_NOTES = {
  body: 'On a phone, Extra large comes a step closer to Large.',
  heading: 'On a phone, headings shrink to fit the screen, and Large and Extra large come close to Normal.',
};
const SIZES = [
  { value: 'xsmall', label: 'Extra small' },
  { value: 'small', label: 'Small' },
  { value: 'normal', label: 'Normal' },
  { value: 'large', label: 'Large' },
  { value: 'xlarge', label: 'Extra large' },
];
const ALIGNS = [
  { value: 'left', label: 'Left' },
  { value: 'center', label: 'Center' },
  { value: 'right', label: 'Right' },
  { value: 'justify', label: 'Justify' },
];

function fontField(panel, state) {
  const { target, element, found } = panel;
  const body = element.props.variant === 'body';
  const fonts = readSiteFonts(state.project);
  const siteFont = body ? fonts.body : fonts.heading;
  const options = [
    { value: '', label: `Site font (${fontName(siteFont)})`, style: { fontFamily: fontStack(siteFont) } },
    ...FONTS.filter((f) => !body || f.kind !== 'headings').map((f) => ({
      value: f.id,
      label: f.kind === 'headings' ? `${f.name} (headings only)` : f.name,
      style: { fontFamily: fontStack(f.id) },
    })),
  ];
  const stored = fontById(found.element.props.font);
  const notes = [];
  if (body && stored?.kind === 'headings') {
    notes.push(note(`${stored.name} is for headings only, so this body text uses the site font.`));
  } else if (element.props.font && !hasItalic(element.props.font)) {
    notes.push(note(`${fontName(element.props.font)} has no italic, so slanted words stay upright.`));
  }
  return selectControl(propBinding(target, 'font', 'font', ''), {
    label: 'Font',
    options,
    fallback: '',
    selfStepping: true,
    style: { fontFamily: fontStack(element.props.font || siteFont) },
    notes,
  });
}

export function textPanel(panel, state) {
  const { target, element, found } = panel;
  const { variant } = element.props;
  const body = variant === 'body';
  const inHero = found.section.sectionType === 'hero';
  const variantBinding = targetBinding(target, 'variant', {
    read: (e) => e.props.variant,
    write: (f, value) => setTextVariant(f.element.props, value, f.section.sectionType === 'hero'),
    fallback: 'body',
  });
  const align = propBinding(target, 'align', 'align', 'left');
  const colour = propBinding(target, 'textcolor', 'color', '');
  // The words: stored rich text, cleaned on every write.
  const words = {
    name: 'text',
    local: true,
    read: (project, s) => readTarget(project, s, target)?.props.text ?? '',
    write: (project, s, html) => setTextWords(project, s.currentPageId, target.id, html),
  };
  return [
    wordsBox(words, { variant }),
    selectControl(variantBinding, {
      label: 'Style',
      options: [
        { value: 'heading', label: 'Heading' },
        { value: 'subheading', label: 'Subheading' },
        { value: 'body', label: 'Body text' },
      ],
      fallback: 'body',
      rebuild: true,
    }),
    selectControl(align, {
      label: 'Alignment',
      options: body ? ALIGNS : ALIGNS.slice(0, 3),
      fallback: defaultTextAlign(variant, inHero),
      notes: liveNote(() => (align.read(state.project, state) === 'justify' ? JUSTIFY_NOTE : '')),
    }),
    groupField(
      'Color',
      swatchRow(colour, {
        swatches: [
          { value: '', kind: 'auto', name: 'Automatic: dark or light, to suit the background' },
          ...wordSwatches(state.project),
        ],
        label: 'Color',
        customName: 'Any other color',
      }),
      liveNote(() =>
        colour.read(state.project, state)
          ? "This color stays whatever the background does. Automatic goes back to the section's dark or light text."
          : "Automatic uses the section's dark or light text.",
      ),
    ),
    selectControl(propBinding(target, 'textsize', 'textSize', 'normal'), {
      label: 'Text size',
      options: body ? SIZES : SIZES.slice(1),
      fallback: 'normal',
      notes: note(body ? SIZE_NOTES.body : SIZE_NOTES.heading),
    }),
    fontField(panel, state),
    selectControl(propBinding(target, 'textwidth', 'textWidth', 'full'), {
      label: 'Text width',
      options: [
        { value: 'full', label: 'Full row' },
        { value: 'medium', label: 'Medium' },
        { value: 'narrow', label: 'Narrow' },
      ],
      fallback: 'full',
      notes: note(WIDTH_NOTE),
    }),
    placeField(panel),
    // The link view of this text, once the link editing is there.
    hasAction('openLinkStyle')
      ? actionButton({
          text: 'Link style…',
          action: 'openLinkStyle',
          args: { elementId: target.id },
          dataAction: 'link-style',
        })
      : null,
    ...copyAndDelete(panel),
  ];
}
