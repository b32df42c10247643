// The image's panel: its picture, link, description, corners, and its shape
// with how the photo fills it and which part stays in view; then place,
// copy and delete.
import { el } from '../../../lib/dom.js';
import { image as imageKind } from '../../../model/kinds/image.js';
import { isCropped } from '../../../render/image-rules.js';
import { fileInput } from '../controls/file-input.js';
import { textInput } from '../controls/text-input.js';
import { selectControl } from '../controls/select.js';
import { tileRow } from '../controls/tile-row.js';
import { spotGrid } from '../controls/spot-grid.js';
import { groupField } from '../controls/field.js';
import { note, liveNote } from '../controls/note.js';
import { runAction } from '../../actions.js';
import { propBinding, readTarget } from './element-bindings.js';
import { elementTail } from './element-tail.js';
import { linkBlock } from './link-block.js';

const SHAPE_LINES = {
  auto: 'Same height',
  original: 'As taken',
  square: '1:1',
  landscape: '3:2',
  wide: '16:9',
  portrait: '2:3',
};
const SAMPLE_RATIOS = {
  auto: '4 / 3',
  original: '4 / 3',
  square: '1',
  landscape: '3 / 2',
  wide: '16 / 9',
  portrait: '2 / 3',
};
const CORNERS = [
  { value: 'square', label: 'Square' },
  { value: 'rounded', label: 'Rounded' },
  { value: 'circle', label: 'Circle' },
];
const LINK_ALT_NOTE =
  "This picture is a link, so screen readers read this description out as the link's name. Say where it leads as well as what it shows.";

// A small sample of the photo (or a plain box without one) in a shape.
function sample(src, className, style = {}) {
  return el('span', {
    className: `imgSample ${className}`,
    'aria-hidden': 'true',
    style: src ? { ...style, backgroundImage: `url("${src.replace(/["\\\n\r]/g, encodeURIComponent)}")` } : style,
  });
}

function shapeNote(shape) {
  if (shape === 'auto') return 'Automatic keeps the photos in a row the same height, as Tavelune always has.';
  if (shape === 'original') return 'Original shows the whole photo in its own shape, with nothing trimmed.';
  const note = 'This shape holds on every screen, phones too.';
  return shape === 'portrait' ? `${note} Tall shapes work best in a narrow column.` : note;
}

// The spot grid of a trimmed photo, or the note that stands for it.
function focalField(target, src, withPhoto, withoutPhoto) {
  if (!src) return note(withoutPhoto);
  const label = 'Which part of the photo stays';
  const grid = spotGrid(propBinding(target, 'imgfocal', 'focal', 'center center'), {
    action: 'img-focal',
    photo: src,
    label,
  });
  return groupField(label, grid, withPhoto ? note(withPhoto) : []);
}

function shapeFields(target, props) {
  const shapes = imageKind.options.shapes;
  const parts = [
    groupField(
      'Shape',
      tileRow(propBinding(target, 'imgshape', 'shape', 'auto'), {
        label: 'Shape',
        className: 'imgShapes',
        tiles: shapes.map((shape) => ({
          value: shape.id,
          attributes: { 'data-imgshape': shape.id },
          title: `${shape.name}, ${SHAPE_LINES[shape.id]}`,
          content: [
            sample(props.src, 'shapeSample', { aspectRatio: SAMPLE_RATIOS[shape.id] }),
            el('span', { className: 'tileName', text: shape.name }),
            el('span', { className: 'tileLine', text: SHAPE_LINES[shape.id] }),
          ],
        })),
      }),
      note(shapeNote(props.shape)),
    ),
  ];
  if (props.shape !== 'original') {
    parts.push(
      selectControl(propBinding(target, 'fit', 'fit', 'cover'), {
        label: 'Fill style',
        options: [
          { value: 'cover', label: 'Fill the space' },
          { value: 'contain', label: 'Show the whole picture' },
        ],
        fallback: 'cover',
        rebuild: true,
      }),
    );
  }
  if (isCropped(props)) {
    parts.push(focalField(target, props.src, '', 'Once there is a photo, you can pick which part stays in view.'));
  }
  return parts;
}

export function imagePanel(panel, state) {
  const { target, element } = panel;
  const props = element.props;
  const alt = propBinding(target, 'alt', 'alt', '');
  const hasLink = () => (readTarget(state.project, state, target)?.props.link ?? '').trim() !== '';
  return [
    fileInput({
      name: 'imgfile',
      label: 'Picture',
      kind: 'photo',
      key: `photo:${target.id}`,
      apply: (uri) => runAction('setElementPhoto', { elementId: target.id, uri }),
      notes: note('Or double-click the picture on the page.'),
    }),
    ...linkBlock({ target, noLink: true }),
    textInput(alt, {
      label: 'Description (alt text)',
      placeholder: 'What does this photo show?',
      notes: liveNote(() => (hasLink() ? LINK_ALT_NOTE : '')),
    }),
    groupField(
      'Corners',
      tileRow(propBinding(target, 'imgcorners', 'corners', 'rounded'), {
        label: 'Corners',
        className: 'imgCorners',
        tiles: CORNERS.map((c) => ({
          value: c.value,
          attributes: { 'data-imgcorners': c.value },
          title: c.label,
          content: [
            sample(props.src, `cornerSample corner-${c.value}`),
            el('span', { className: 'tileName', text: c.label }),
          ],
        })),
      }),
    ),
    ...(props.corners === 'circle'
      ? [
          focalField(
            target,
            props.src,
            'A circle trims the photo to a square. Pick the part that has to stay in view.',
            'A circle trims the photo to a square. Once there is a photo, you can pick which part stays.',
          ),
        ]
      : shapeFields(target, props)),
    ...elementTail(panel),
  ];
}
