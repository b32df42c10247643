// The site-wide block at the foot of the button panel: the shape, colour,
// font, size and outline of every button on the website.
import { el } from '../../../lib/dom.js';
import { inkFor } from '../../../lib/colour.js';
import { BUTTON_SHAPES, BUTTON_SIZES, FONTS, OUTLINE_WIDTHS } from '../../../model/options.js';
import { readButtons } from '../../../model/kinds/button.js';
import { forEachElement } from '../../../model/walkers.js';
import { readSiteFonts } from '../../../model/settings-edits.js';
import { BUTTON_RADII, buttonFill } from '../../../render/buttons.js';
import { fontName, fontStack } from '../../../render/font-catalogue.js';
import { subHeading } from '../controls/sub-heading.js';
import { note, liveNote } from '../controls/note.js';
import { tileRow } from '../controls/tile-row.js';
import { swatchRow } from '../controls/swatch-row.js';
import { selectControl } from '../controls/select.js';
import { groupField } from '../controls/field.js';
import { live } from '../panel.js';
import { settingBinding, siteSettings } from './site-bindings.js';
import { siteColourSwatches } from './swatch-lists.js';
import { NEAR_BLACK, solidColour } from '../../../lib/colour.js';

export const buttonShapeBinding = settingBinding('btnshape', 'buttonShape', { defaultValue: 'rounded' });
export const buttonColourBinding = settingBinding('btncolor', 'buttonColor', {
  defaultValue: '',
  store: (value) => (value === '' ? '' : solidColour(value) || undefined),
});
const buttonFontBinding = settingBinding('btnfont', 'buttonFont', { defaultValue: '' });
const buttonSizeBinding = settingBinding('btnsize', 'buttonSize', { defaultValue: 'normal' });
const buttonOutlineBinding = settingBinding('btnoutline', 'buttonOutline', { defaultValue: 'medium' });

function anyOwnLook(project) {
  let found = false;
  forEachElement(project, (element) => {
    if (element.type === 'button' && readButtons(element.props).some((b) => Object.keys(b.look).length > 0)) {
      found = true;
    }
  });
  return found;
}

// The options of a font select: the site font first, then `fonts` (every
// font unless told otherwise).
export function fontOptions(siteFont, first, fonts = FONTS) {
  return [
    { value: '', label: first, style: { fontFamily: fontStack(siteFont) } },
    ...fonts.map((f) => ({
      value: f.id,
      label: f.kind === 'headings' ? `${f.name} (headings only)` : f.name,
      style: { fontFamily: fontStack(f.id) },
    })),
  ];
}

function shapeTiles(state) {
  const samples = [];
  const tiles = BUTTON_SHAPES.map((shape) => {
    const sample = el('span', {
      className: 'btnSample',
      'aria-hidden': 'true',
      text: 'Book',
      style: { borderRadius: BUTTON_RADII[shape.id] },
    });
    samples.push(sample);
    return {
      value: shape.id,
      attributes: { 'data-btnshape': shape.id },
      title: shape.name,
      content: [sample, el('span', { className: 'tileName', text: shape.name })],
    };
  });
  // The samples follow the button colour as the chooser moves.
  live(() => {
    const settings = state.project.site.settings;
    const fill = buttonFill(settings);
    const { buttonFont } = siteSettings(state.project);
    for (const sample of samples) {
      Object.assign(sample.style, {
        background: fill,
        color: inkFor(fill),
        fontFamily: fontStack(buttonFont || readSiteFonts(state.project).body),
      });
    }
  });
  return tileRow(buttonShapeBinding, { tiles, className: 'btnShapes', label: 'Shape' });
}

export function sharedButtonBlock(state) {
  const project = state.project;
  const settings = siteSettings(project);
  const body = readSiteFonts(project).body;
  const selects = [
    selectControl(buttonFontBinding, {
      label: 'Button font',
      options: fontOptions(body, `Site font (${fontName(body)})`),
      fallback: '',
      selfStepping: true,
      style: { fontFamily: fontStack(settings.buttonFont || body) },
    }),
    selectControl(buttonSizeBinding, {
      label: 'Text size',
      options: BUTTON_SIZES.map((s) => ({ value: s.id, label: s.name })),
      fallback: 'normal',
      selfStepping: true,
    }),
    selectControl(buttonOutlineBinding, {
      label: 'Outline thickness',
      options: OUTLINE_WIDTHS.map((o) => ({ value: o.id, label: o.name })),
      fallback: 'medium',
      selfStepping: true,
    }),
  ];
  return el('div', { 'data-block': 'btnShared' }, [
    subHeading('Every button on your website'),
    note(
      `These change all your buttons at once.${anyOwnLook(project) ? ' A button with a look of its own keeps it.' : ''}`,
    ),
    groupField('Shape', shapeTiles(state)),
    groupField(
      'Button color',
      swatchRow(buttonColourBinding, {
        swatches: [
          { value: '', kind: 'links', name: 'Same as links', show: settings.accent },
          ...siteColourSwatches(project),
          { value: NEAR_BLACK, name: 'Dark, like the text' },
        ],
        label: 'Button color',
        preset: () => buttonFill(project.site.settings),
      }),
      liveNote(() =>
        siteSettings(state.project).buttonColor
          ? 'Every button on your website takes this color. Links in text keep their own, under Colors.'
          : 'Buttons are the same color as links. Pick a color here to give them one of their own.',
      ),
    ),
    ...selects,
    note(
      'Every button on your website takes these. The thickness is for Outline buttons, whose color shows in their edge.',
    ),
  ]);
}
