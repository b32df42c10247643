// The background block of a section or a card: the kind of background, its
// colour, or its photo with the photo's focal spot and overlay. Every
// change also brings the text tone along unless it was chosen by hand.
import { readBackground } from '../../../model/readers.js';
import { NEAR_BLACK, WHITE } from '../../../lib/colour.js';
import {
  setBackgroundColour,
  setBackgroundFocal,
  setBackgroundType,
  setOverlayColour,
  setOverlayStrength,
} from '../../../model/background-edits.js';
import { selectControl } from '../controls/select.js';
import { swatchRow } from '../controls/swatch-row.js';
import { colourInput } from '../controls/colour-input.js';
import { spotGrid } from '../controls/spot-grid.js';
import { range } from '../controls/range.js';
import { groupField } from '../controls/field.js';
import { note, liveNote } from '../controls/note.js';
import { fileInput } from '../controls/file-input.js';
import { payloadBytes, sizeText } from '../../../media/sizes.js';
import { intakeNoteFor } from '../../pictures.js';
import { runAction } from '../../actions.js';
import { leavesRunOpen } from '../controls/edit-rules.js';
import { OTHER_COLOUR_NAME, wordSwatches } from './swatch-lists.js';

const TYPE_OPTIONS = {
  card: [
    { value: 'none', label: 'None' },
    { value: 'color', label: 'Color' },
    { value: 'image', label: 'Photo' },
  ],
  section: [
    { value: 'color', label: 'Color' },
    { value: 'image', label: 'Photo' },
  ],
};

// The text colour choice of a card or section over its background.
export const textToneOptions = [
  { value: 'dark', label: 'Dark text' },
  { value: 'light', label: 'Light text' },
];

export const FOCAL_NOTE = 'On a phone the sides of a wide photo get trimmed. Pick the part that has to stay in view.';
const OVERLAY_TINT_NOTE = 'This color tints the photo. The strength below says how much of it shows.';
const OVERLAY_SHADE_NOTE =
  'Darken with light text is the usual choice. Lighten suits a dark photo with dark text. Any other color tints the photo instead.';
const OVERLAY_PRESET = '#1f4e79';

// The block's own fields, whose change after a new background type joins
// the type's undo step.
const isOwnField = (control) => ['bgcolor', 'focal', 'ovcolor', 'ovstrength'].includes(control.dataset.field);

// The block for the owner of a background: `owner(project, state)` finds the
// section, or the card's props (null once it is gone); `noun` is 'card' or
// 'section'; `photoTarget` names the owner for a new photo, `{sectionId}` or
// `{cardId}`.
export function backgroundBlock(state, { owner, noun, photoTarget }) {
  const forCard = noun === 'card';
  const read = (project, s) => readBackground(owner(project, s)?.background, forCard);
  const binding = (name, pick, write) => ({
    name,
    read: (project, s) => pick(read(project, s)),
    write(project, s, value) {
      const target = owner(project, s);
      return target ? write(target, forCard, value) : false;
    },
  });
  const background = read(state.project, state);
  const parts = [
    selectControl(
      leavesRunOpen(
        binding('bgtype', (bg) => bg.type, setBackgroundType),
        isOwnField,
      ),
      {
        label: 'Background',
        options: TYPE_OPTIONS[noun],
        fallback: forCard ? 'none' : 'color',
        selfStepping: true,
      },
    ),
  ];
  if (background.type === 'color') {
    parts.push(
      colourField(
        state,
        binding('bgcolor', (bg) => bg.value, setBackgroundColour),
      ),
    );
  }
  if (background.type === 'image') {
    parts.push(photoField(background, noun, photoTarget));
    if (background.image) {
      const focal = binding('focal', (bg) => bg.focal, setBackgroundFocal);
      const label = 'Which part of the photo matters';
      parts.push(
        groupField(label, spotGrid(focal, { action: 'bg-focal', photo: background.image, label }), note(FOCAL_NOTE)),
      );
    }
    parts.push(...overlayFields(state, binding));
  }
  return parts;
}

// The photo's file input. Its note tells the photo's size, or, just after a
// new photo, what the intake did.
function photoField(background, noun, photoTarget) {
  const key = `background:${JSON.stringify(photoTarget)}`;
  const size = background.image ? `Photo in place, ${sizeText(payloadBytes(background.image))}.` : '';
  return fileInput({
    name: 'bgfile',
    label: 'Photo',
    kind: 'background',
    key,
    apply: (uri) => runAction('setBackgroundPhoto', { ...photoTarget, uri }),
    notes: intakeNoteFor(key) ? [] : note(size || `Choose a photo for this ${noun}.`),
  });
}

// The colour swatches, then a visible colour input, under one label.
function colourField(state, binding) {
  const swatches = swatchRow(binding, {
    swatches: wordSwatches(state.project),
    label: 'Background color',
    customName: OTHER_COLOUR_NAME,
  });
  const box = colourInput(binding, { label: 'Background color' });
  const label = box.querySelector('label');
  label.id = `${label.htmlFor}-label`;
  swatches.removeAttribute('aria-label');
  swatches.setAttribute('aria-labelledby', label.id);
  label.after(swatches);
  return box;
}

function overlayFields(state, binding) {
  const colour = binding('ovcolor', (bg) => bg.overlay.color, setOverlayColour);
  const strength = binding('ovstrength', (bg) => bg.overlay.strength, setOverlayStrength);
  const swatches = [
    { value: 'dark', name: 'Darken the photo', show: '#000000' },
    { value: 'light', name: 'Lighten the photo', show: WHITE },
    ...wordSwatches(state.project, { without: [WHITE, NEAR_BLACK] }),
  ];
  const shade = () => ['dark', 'light'].includes(colour.read(state.project, state));
  return [
    groupField(
      'Overlay',
      swatchRow(colour, { swatches, label: 'Overlay', customName: OTHER_COLOUR_NAME, preset: () => OVERLAY_PRESET }),
      liveNote(() => (shade() ? OVERLAY_SHADE_NOTE : OVERLAY_TINT_NOTE)),
    ),
    range(strength, {
      label: () => `Overlay strength ${strength.read(state.project, state)}%`,
      min: 0,
      max: 100,
      step: 5,
    }),
  ];
}
