// The button's panel. A button element is a group of up to three buttons:
// the chips pick the one the panel edits (its words, link, style and own
// look); alignment and phone width are the group's; the site-wide block
// follows at the foot.
import { el } from '../../../lib/dom.js';
import { NEAR_BLACK } from '../../../lib/colour.js';
import { BUTTON_SHAPES, BUTTON_SIZES, OUTLINE_WIDTHS } from '../../../model/options.js';
import { storedButton } from '../../../model/kinds/button.js';
import { MOST_BUTTONS, addButton, clampButton, removeButton, writeButtonKey } from '../../../model/button-edits.js';
import { setButtonWords } from '../../../model/words.js';
import { typedElement } from '../../../model/prop-edits.js';
import { readSiteFonts } from '../../../model/settings-edits.js';
import { buttonFill, setButtonLook } from '../../../render/buttons.js';
import { textInput } from '../controls/text-input.js';
import { selectControl } from '../controls/select.js';
import { checkbox } from '../controls/checkbox.js';
import { swatchRow } from '../controls/swatch-row.js';
import { subHeading } from '../controls/sub-heading.js';
import { groupField } from '../controls/field.js';
import { note } from '../controls/note.js';
import { actionButton } from '../controls/action-button.js';
import { live, renderPanel } from '../panel.js';
import { panelState } from '../panel-state.js';
import { closeEditRun, continueRun } from '../../actions.js';
import { drawCanvas } from '../../canvas/draw.js';
import { editor } from '../../state.js';
import { propBinding, readTarget, targetBinding } from './element-bindings.js';
import { elementTail } from './element-tail.js';
import { linkBlock } from './link-block.js';
import { fontOptions, sharedButtonBlock } from './button-shared.js';
import { siteColourSwatches } from './swatch-lists.js';

// The button of the group the panel edits: the one picked on the canvas or
// by a chip, clamped to the group; the first when none was picked.
export function pickedIndex(state, elementId, props) {
  const picked = state.pickedButton?.elementId === elementId ? state.pickedButton.index : 0;
  return clampButton(props, picked);
}

const chipLabel = (button, i) => button.text.trim() || `Button ${i + 1}`;

// A binding of one key of the picked button.
function buttonBinding(target, index, name, key, defaultValue) {
  return targetBinding(target, name, {
    read: (e) => e.props.buttons[index]?.[key] ?? defaultValue,
    write: (found, value) => writeButtonKey(found.element.props, index, key, value, defaultValue),
    fallback: defaultValue,
  });
}

// A binding of one key of the picked button's own look; '' removes it.
function lookBinding(target, index, name, key) {
  return targetBinding(target, name, {
    read: (e) => e.props.buttons[index]?.look[key] ?? '',
    write(found, value) {
      const button = storedButton(found.element.props, index);
      if (!button) return false;
      const before = JSON.stringify(button.look);
      setButtonLook(button, key, value);
      // Each choice leaves the block open for this button.
      panelState.buttonLook = { elementId: found.element.id, index };
      return JSON.stringify(button.look) !== before;
    },
    fallback: '',
  });
}

function chips(target, buttons, index) {
  const nodes = buttons.map((button, i) =>
    el('button', {
      type: 'button',
      className: 'chip',
      'data-action': 'btn-pick',
      'data-i': i,
      'aria-pressed': String(i === index),
      text: chipLabel(button, i),
      onclick: () => pickButton(target.id, i),
    }),
  );
  return [
    groupField('Buttons in this block', el('div', { className: 'chips', role: 'group' }, nodes)),
    note('Click a button here or on the page to change its words, link and style. Alignment moves them all together.'),
  ];
}

// A chip picks a button of the group for the panel (no change to the project).
function pickButton(elementId, index) {
  closeEditRun();
  editor.pickedButton = { elementId, index };
  drawCanvas();
  renderPanel();
}

function ownLookBlock(state, target, button, index) {
  const open = panelState.buttonLook?.elementId === target.id && panelState.buttonLook.index === index;
  const hasLook = Object.keys(button.look).length > 0;
  if (!open && !hasLook) {
    return el('div', { 'data-block': 'btnOwn' }, [
      el('button', {
        type: 'button',
        className: 'copyBtn',
        'data-action': 'btn-own-open',
        text: 'Give this button a look of its own',
        onclick: () => {
          panelState.buttonLook = { elementId: target.id, index };
          renderPanel();
          document
            .querySelector('#propBody [data-block="btnOwn"] select, #propBody [data-block="btnOwn"] button.sw')
            ?.focus();
        },
      }),
    ]);
  }
  const same = { value: '', label: 'Same as other buttons' };
  const fill = button.look.color || buttonFill(state.project.site.settings);
  const siteFont = readSiteFonts(state.project).body;
  const parts = [
    subHeading('This button only'),
    note('Same as other buttons follows Every button on your website, at the foot of this panel.'),
  ];
  if (button.style !== 'link') {
    parts.push(
      selectControl(lookBinding(target, index, 'ownshape', 'shape'), {
        label: 'Shape',
        options: [same, ...BUTTON_SHAPES.map((s) => ({ value: s.id, label: s.name }))],
        fallback: '',
        selfStepping: true,
      }),
    );
  }
  parts.push(
    groupField(
      'Color',
      swatchRow(lookBinding(target, index, 'btnowncolor', 'color'), {
        swatches: [
          { value: '', kind: 'links', name: 'Same as other buttons', show: buttonFill(state.project.site.settings) },
          ...siteColourSwatches(state.project),
          { value: NEAR_BLACK, name: 'Dark, like the text' },
        ],
        label: 'Color',
        preset: () => fill,
      }),
    ),
    selectControl(lookBinding(target, index, 'ownfont', 'font'), {
      label: 'Font',
      options: fontOptions(siteFont, same.label),
      fallback: '',
      selfStepping: true,
    }),
    selectControl(lookBinding(target, index, 'ownsize', 'size'), {
      label: 'Text size',
      options: [same, ...BUTTON_SIZES.map((s) => ({ value: s.id, label: s.name }))],
      fallback: '',
      selfStepping: true,
    }),
  );
  if (button.style === 'secondary') {
    parts.push(
      selectControl(lookBinding(target, index, 'ownoutline', 'outline'), {
        label: 'Outline thickness',
        options: [same, ...OUTLINE_WIDTHS.map((o) => ({ value: o.id, label: o.name }))],
        fallback: '',
        selfStepping: true,
      }),
    );
  }
  parts.push(
    actionButton({
      text: 'Match my other buttons',
      action: 'clearButtonLook',
      args: { target, index },
      dataAction: 'btn-own-clear',
    }),
  );
  return el('div', { 'data-block': 'btnOwn' }, parts);
}

export function buttonPanel(panel, state) {
  const { target, element, found } = panel;
  const buttons = element.props.buttons;
  const index = pickedIndex(state, target.id, found.element.props);
  const button = buttons[index];
  const words = {
    name: 'text',
    read: (project, s) => readTarget(project, s, target)?.props.buttons[index]?.text ?? '',
    write: (project, s, value) => setButtonWords(project, s.currentPageId, target.id, index, value),
  };
  const wordsField = textInput(words, { label: 'Button text' });
  if (buttons.length > 1) {
    // Typing relabels the picked button's chip.
    live(() => {
      const chip = document.querySelector(`#propBody [data-action="btn-pick"][data-i="${index}"]`);
      if (chip) chip.textContent = chipLabel({ text: words.read(state.project, state) }, index);
    });
  }
  return [
    ...(buttons.length > 1 ? chips(target, buttons, index) : []),
    wordsField,
    ...linkBlock({ target, index }),
    selectControl(buttonBinding(target, index, 'style', 'style', 'primary'), {
      label: 'Style',
      options: [
        { value: 'primary', label: 'Solid' },
        { value: 'secondary', label: 'Outline' },
        { value: 'link', label: 'Text link with arrow' },
      ],
      fallback: 'primary',
      rebuild: true,
    }),
    ownLookBlock(state, target, button, index),
    buttons.length < MOST_BUTTONS
      ? actionButton({
          text: 'Add a button beside it',
          action: 'addButton',
          args: { target },
          dataAction: 'btn-add',
        })
      : note('Three buttons is the most one block holds.'),
    buttons.length > 1 &&
      actionButton({
        text: 'Remove this button',
        action: 'removeButton',
        args: { target, index },
        dataAction: 'btn-remove',
        danger: true,
      }),
    selectControl(propBinding(target, 'align', 'align', 'left'), {
      label: 'Alignment',
      options: [
        { value: 'left', label: 'Left' },
        { value: 'center', label: 'Center' },
        { value: 'right', label: 'Right' },
      ],
      fallback: 'left',
    }),
    checkbox(
      targetBinding(target, 'phonefull', {
        read: (e) => e.props.phoneFull,
        write: (f, on) => writeButtonKey(f.element.props, 0, 'phoneFull', on === true, false),
        fallback: false,
      }),
      { label: 'Full width on a phone' },
    ),
    ...elementTail(panel),
    sharedButtonBlock(state),
  ];
}

// The new button's words, selected, ready to be typed over.
function focusButtonWords() {
  const field = document.querySelector('#propBody [data-field="text"]');
  field?.focus();
  field?.select();
}

const groupOf = (project, state, target) => typedElement(project, state.currentPageId, target.id, 'button');

export const buttonActions = [
  {
    // A new button beside the others becomes the picked one; typing its
    // words belongs to this step.
    name: 'addButton',
    step: 'step',
    perform(project, state, { target }) {
      const found = groupOf(project, state, target);
      const index = found ? addButton(found.element.props) : -1;
      if (index < 0) return false;
      state.pickedButton = { elementId: target.id, index };
      continueRun();
      return true;
    },
    after: focusButtonWords,
  },
  {
    name: 'removeButton',
    step: 'step',
    perform(project, state, { target, index }) {
      const found = groupOf(project, state, target);
      if (!found || !removeButton(found.element.props, index)) return false;
      state.pickedButton = { elementId: target.id, index: clampButton(found.element.props, index) };
      return true;
    },
  },
  {
    // Closes the own-look block and removes the look as one step.
    name: 'clearButtonLook',
    step: 'step',
    perform(project, state, { target, index }) {
      panelState.buttonLook = null;
      const button = storedButton(groupOf(project, state, target)?.element.props, index);
      if (!button || !('look' in button)) {
        renderPanel();
        return false;
      }
      delete button.look;
      return true;
    },
  },
];
