// The menu bar's panel: the switch, staying in view, the logo, the fill and
// the call button; then the look of the name and links (menu-bar-look.js),
// the own links and the pages and sections in the menu (menu-bar-items.js).
import { el } from '../../../lib/dom.js';
import { solidColour } from '../../../lib/colour.js';
import { isObject } from '../../../model/values.js';
import { pagesOf } from '../../../model/walkers.js';
import {
  removeLogo,
  showNavButton,
  writeLogo,
  writeNav,
  writeNavBackground,
  writeNavButtonText,
  writeNavColour,
} from '../../../model/menu-edits.js';
import { switchMenuBarOn } from '../../menu-bar.js';
import { checkbox } from '../controls/checkbox.js';
import { selectControl } from '../controls/select.js';
import { textInput } from '../controls/text-input.js';
import { fileInput } from '../controls/file-input.js';
import { swatchRow } from '../controls/swatch-row.js';
import { colourInput } from '../controls/colour-input.js';
import { groupField } from '../controls/field.js';
import { subHeading } from '../controls/sub-heading.js';
import { actionButton } from '../controls/action-button.js';
import { note, namedNote } from '../controls/note.js';
import { chooseValue } from '../controls/edit-rules.js';
import { barFillNow, navBinding, navButtonOwner, navSettings, navWriter } from './menu-bar-bindings.js';
import { menuLookBlocks } from './menu-bar-look.js';
import { menuItemBlocks, menuItemActions } from './menu-bar-items.js';
import { linkBlock } from './link-block.js';
import { OTHER_COLOUR_NAME, wordSwatches } from './swatch-lists.js';

export const MENU_BAR_INTRO = 'The menu bar at the top of every page.';

const shownBinding = navWriter(
  'navon',
  (nav) => nav.enabled,
  (project, state, on) => (on ? switchMenuBarOn(project, state.currentPageId) : writeNav(project, 'enabled', false)),
);
const stickyBinding = navBinding('navsticky', 'sticky');
const logoBinding = navWriter(
  'navlogo',
  (nav) => nav.logo,
  (project, state, uri) => writeLogo(project, uri),
);
const logoModeBinding = navBinding('navlogomode', 'logoMode', {
  defaultValue: 'both',
  read: (nav) => nav.logoMode || 'both',
});
const logoSizeBinding = navBinding('navlogosize', 'logoSize', { defaultValue: 'medium' });
const fillBinding = navWriter(
  'navbg',
  (nav) => nav.bg,
  (project, state, mode) => writeNavBackground(project, mode, barFillNow(project, state)),
);
const ownColourBinding = navWriter(
  'navcolor',
  (nav) => nav.bgColor,
  (project, state, colour) => {
    const solid = solidColour(colour);
    return solid ? writeNavColour(project, solid) : false;
  },
);
const buttonShownBinding = navWriter(
  'navbtnon',
  (nav) => nav.button?.show === true,
  (project, state, show) => showNavButton(project, show),
);
const buttonTextBinding = navWriter(
  'navbtntext',
  (nav) => nav.button?.text ?? '',
  (project, state, text) => writeNavButtonText(project, text),
);

function logoNote(nav) {
  if (!nav.logo) return 'A picture with a see-through background looks best. A PNG stays see-through.';
  if (nav.logoMode === 'only') {
    return "Your website's name stays with the logo as its text, so screen readers and Google still read it.";
  }
  return 'A click on the logo or the name takes a visitor to your home page.';
}

function logoBlock(nav) {
  const apply = (uri) => chooseValue(logoBinding, uri);
  const closing = namedNote('navLogoNote', note(logoNote(nav)));
  if (!nav.logo) {
    return [
      subHeading('Logo'),
      fileInput({ name: 'navlogofile', label: 'Choose a picture', kind: 'logo', apply }),
      closing,
    ];
  }
  return [
    subHeading('Logo'),
    el('div', { className: 'navLogoPreview' }, [el('img', { src: nav.logo, alt: 'Your logo' })]),
    selectControl(logoModeBinding, {
      label: 'Show',
      options: [
        { value: 'both', label: 'Logo and name' },
        { value: 'only', label: 'Logo only' },
      ],
      fallback: 'both',
      selfStepping: true,
    }),
    selectControl(logoSizeBinding, {
      label: 'Size',
      options: [
        { value: 'small', label: 'Small' },
        { value: 'medium', label: 'Medium' },
        { value: 'large', label: 'Large' },
      ],
      fallback: 'medium',
      selfStepping: true,
    }),
    fileInput({ name: 'navlogofile', label: 'Change the logo', kind: 'logo', apply }),
    actionButton({ text: 'Remove the logo', action: 'removeNavLogo', dataAction: 'nav-logo-remove', danger: true }),
    closing,
  ];
}

const FILL_NOTES = {
  top: "The bar takes the color of each page's top section, so the two read as one band.",
  accent: 'The bar takes the accent color from Colors, and follows it when it changes.',
  own: 'Words on a dark color turn white, as they do in a section.',
  white: 'On a dark top section, a bar in the same color looks part of the page.',
};

function fillBlock(state, nav) {
  const own =
    nav.bg === 'own'
      ? [
          groupField(
            'Color of the bar',
            swatchRow(ownColourBinding, {
              swatches: wordSwatches(state.project),
              label: 'Color of the bar',
              customName: OTHER_COLOUR_NAME,
            }),
          ),
          colourInput(ownColourBinding, { label: 'Any color' }),
        ]
      : [];
  return [
    selectControl(fillBinding, {
      label: 'Background',
      options: [
        { value: 'white', label: 'White' },
        { value: 'top', label: 'Same as the top section' },
        { value: 'accent', label: "Your website's accent color" },
        { value: 'own', label: 'A color of its own' },
      ],
      fallback: 'white',
      selfStepping: true,
      notes: namedNote('navBgNote', note(FILL_NOTES[nav.bg])),
    }),
    ...own,
  ];
}

function buttonBlock(nav) {
  const shown = nav.button?.show === true;
  const box = checkbox(buttonShownBinding, { label: 'A button in the bar', selfStepping: true });
  if (!shown) return [box, note('Call us, Book a table or a WhatsApp chat, one tap away on every page.')];
  return [
    box,
    textInput(buttonTextBinding, { label: 'Button text', placeholder: 'Call us' }),
    ...linkBlock({ ownerOf: navButtonOwner }),
    note('It stays in view while the bar does, and on a phone it sits beside Menu.'),
  ];
}

export function menuBarPanel(state) {
  const project = state.project;
  const nav = navSettings(project);
  const switchBox = checkbox(shownBinding, { label: 'Show a menu bar at the top', selfStepping: true });
  if (!nav.enabled) {
    const many = pagesOf(project).filter(isObject).length >= 2;
    return [
      note(MENU_BAR_INTRO),
      switchBox,
      note(
        many
          ? 'A menu lets visitors move between your pages.'
          : 'A menu makes a one-page site feel like a proper website.',
      ),
    ];
  }
  return [
    note(MENU_BAR_INTRO),
    switchBox,
    checkbox(stickyBinding, { label: 'Stay visible while scrolling', selfStepping: true }),
    ...logoBlock(nav),
    ...fillBlock(state, nav),
    ...buttonBlock(nav),
    ...menuLookBlocks(state),
    ...menuItemBlocks(state),
  ];
}

export const menuBarActions = [
  { name: 'removeNavLogo', step: 'step', perform: (project) => removeLogo(project) },
  ...menuItemActions,
];
