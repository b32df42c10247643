// The look of the menu bar's name and links: font, size, colour, the name's
// weight and the links' underline.
import { solidColour } from '../../../lib/colour.js';
import { FONTS, LINK_UNDERLINES, WORD_COLOURS } from '../../../model/options.js';
import { currentPage } from '../../../model/walkers.js';
import { readSiteFonts } from '../../../model/settings-edits.js';
import { barTextColour } from '../../../render/menubar.js';
import { fontName, fontStack } from '../../../render/font-catalogue.js';
import { selectControl } from '../controls/select.js';
import { swatchRow } from '../controls/swatch-row.js';
import { checkbox } from '../controls/checkbox.js';
import { groupField } from '../controls/field.js';
import { subHeading } from '../controls/sub-heading.js';
import { note, namedNote } from '../controls/note.js';
import { fontOptions } from './button-shared.js';
import { navBinding, navSettings } from './menu-bar-bindings.js';
import { siteSettings } from './site-bindings.js';

const SIZE_OPTIONS = [
  { value: 'small', label: 'Small' },
  { value: 'normal', label: 'Normal' },
  { value: 'large', label: 'Large' },
];

// A colour of the name or links: '' (automatic), 'accent' or a colour.
const colourStore = (value) => (value === '' || value === 'accent' ? value : solidColour(value) || undefined);

function colourRow(state, name, key, which) {
  const binding = navBinding(name, key, { defaultValue: '', store: colourStore });
  const accent = siteSettings(state.project).accent;
  return groupField(
    'Color',
    swatchRow(binding, {
      swatches: [
        { value: '', kind: 'auto', name: "The bar's own words, dark or light to suit it" },
        { value: 'accent', name: "Your website's accent color", show: accent },
        ...WORD_COLOURS,
      ],
      label: which === 'name' ? 'Color of the name' : 'Color of the links',
      // The chooser starts at the colour the visitor sees now.
      preset: () => barTextColour(state.project.site.settings, currentPage(state.project, state.currentPageId), which),
    }),
  );
}

function sizeSelect(name, key) {
  return selectControl(navBinding(name, key, { defaultValue: 'normal' }), {
    label: 'Size',
    options: SIZE_OPTIONS,
    fallback: 'normal',
    selfStepping: true,
  });
}

function nameNote(state, nav) {
  if (nav.logo && nav.logoMode === 'only') {
    return "With Logo only, the name is the logo's text and does not show in the bar.";
  }
  if (siteSettings(state.project).siteName.trim()) return 'A click on the name takes a visitor to your home page.';
  return "Type your website's name in the Website settings and it shows here, in this look.";
}

const LINK_NOTES = {
  never: 'With no underline, a visitor sees a link by its place in the bar. The page they are on is in bold.',
  hover: 'The page a visitor is on is underlined.',
};

export function menuLookBlocks(state) {
  const project = state.project;
  const nav = navSettings(project);
  const fonts = readSiteFonts(project);
  return [
    subHeading('Name in the bar'),
    selectControl(navBinding('navnamefont', 'nameFont', { defaultValue: '' }), {
      label: 'Name font',
      options: fontOptions(fonts.heading, `Site font (${fontName(fonts.heading)})`),
      fallback: '',
      selfStepping: true,
      style: { fontFamily: fontStack(nav.nameFont || fonts.heading) },
      notes: note('A fancy name looks best beside plain links.'),
    }),
    sizeSelect('navnamesize', 'nameSize'),
    colourRow(state, 'navnamecolor', 'nameColor', 'name'),
    checkbox(navBinding('navnamebold', 'nameBold', { defaultValue: true }), { label: 'Bold', selfStepping: true }),
    namedNote('navNameNote', note(nameNote(state, nav))),

    subHeading('Links in the bar'),
    selectControl(navBinding('navlinkfont', 'linkFont', { defaultValue: '' }), {
      label: 'Link font',
      options: fontOptions(
        fonts.body,
        `Site font (${fontName(fonts.body)})`,
        FONTS.filter((f) => f.kind !== 'headings'),
      ),
      fallback: '',
      selfStepping: true,
      style: { fontFamily: fontStack(nav.linkFont || fonts.body) },
    }),
    sizeSelect('navlinksize', 'linkSize'),
    colourRow(state, 'navlinkcolor', 'linkColor', 'link'),
    selectControl(navBinding('navlinkline', 'linkUnderline', { defaultValue: 'hover' }), {
      label: 'Underline',
      options: LINK_UNDERLINES.map((u) => ({ value: u.id, label: u.name })),
      fallback: 'hover',
      selfStepping: true,
      notes: namedNote('navLinkNote', note(LINK_NOTES[nav.linkUnderline] ?? 'The page a visitor is on is in bold.')),
    }),
  ];
}
