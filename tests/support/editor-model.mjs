// Model-based random editing of the real editor page (fast-check): random
// sequences of the editor's named actions (adding, moving, copying and
// deleting elements, rows, sections and pages, typing in the panel and on
// the canvas, styles, links, the menu bar, pictures, undo and redo, saving
// and opening) run in Chromium, each checked against a model of the undo
// history as it must be:
//
//   { start, past, present, future, dirty }
//
// `present` is the saved file's text as it must be now, `past` and `future`
// the texts Undo and Redo must give back (newest last, at most 50 each).
// After each action: it threw nothing and the page reported no error, the
// file text, the undo and redo lists and the unsaved mark are what the
// model says (a change is exactly one undo step; an action that changes
// nothing takes none), no dialog is left open, and the canvas equals the
// page drawn afresh. After each sequence: undoing everything gives back the
// starting file byte for byte, redoing everything the final one, and saving
// and opening gives the same bytes. `exportFolder` writes a project's
// export for the Nu HTML Checker with every internal link checked.
import fc from 'fast-check';
import fs from 'node:fs';
import path from 'node:path';

export const HISTORY_LIMIT = 50;

export const START_PROJECTS = [
  'every-element',
  'default',
  'template-cafe',
  'template-shop',
  'template-salon',
  'template-trade',
  'template-simple',
];

const inPage = (page, fn, arg) =>
  page.evaluate(
    async ({ source, arg }) => {
      const fuzz = await import('/tests/support/editor-fuzz-page.mjs');
      return new Function('fuzz', 'arg', `return (${source})(fuzz, arg);`)(fuzz, arg);
    },
    { source: fn.toString(), arg },
  );

// --- the actions, as plain data --------------------------------------------

const n = fc.nat(40);
const words = fc.oneof(
  fc.constantFrom('Fresh bread', 'Szép napot!', 'Tom & Jerry', '<b>not bold</b>', 'a "quote"', 'Ünnep 🎉', ''),
  fc.string({ unit: fc.constantFrom('a', 'é', 'Ő', ' ', '<', '&', '"', "'", '>', '😀', 'x'), maxLength: 12 }),
);
const href = fc.constantFrom(
  'https://example.com/menu',
  'mailto:hello@example.com',
  'tel:+3612345678',
  'www.example.org',
  '/\\example.com/x',
  'javascript:alert(1)',
  '#nowhere',
);
const ELEMENT_KINDS = ['text', 'image', 'button', 'spacer', 'social', 'card'];

// Each action with its weight among the others.
export const ACTIONS = {
  select: [
    8,
    fc.record({ kind: fc.constantFrom('element', 'element', 'row', 'section', 'menu', 'social', 'site'), n }),
  ],
  palette: [4, fc.record({ item: fc.constantFrom(...ELEMENT_KINDS, 'section') })],
  duplicateElement: [2, fc.record({ n })],
  deleteElement: [2, fc.record({ n })],
  deleteRow: [1, fc.record({ n })],
  duplicateSection: [1, fc.record({ n })],
  deleteSection: [1, fc.record({ n })],
  moveSectionStep: [1, fc.record({ n, step: fc.constantFrom(-1, 1) })],
  moveSectionToPage: [1, fc.record({ n, page: n })],
  shareFooter: [1, fc.record({ n })],
  moveSelection: [2, fc.record({ direction: fc.constantFrom('up', 'down', 'left', 'right') })],
  resize: [1, fc.record({ n, border: n, delta: fc.integer({ min: -4, max: 4 }) })],
  drop: [
    3,
    fc.record({
      from: fc.constantFrom(
        'palette-element',
        'palette-section',
        'move-element',
        'move-element',
        'move-row',
        'move-section',
      ),
      elType: fc.constantFrom(...ELEMENT_KINDS),
      n,
      zone: n,
      side: fc.constantFrom('left', 'right'),
    }),
  ],
  menuBarOn: [1, fc.constant({})],
  addPage: [1, fc.constant({})],
  copyPage: [1, fc.record({ page: n })],
  deletePage: [1, fc.record({ page: n })],
  movePage: [1, fc.record({ page: n, place: fc.integer({ min: 1, max: 4 }) })],
  switchPage: [2, fc.record({ page: n })],
  control: [12, fc.record({ n: fc.nat(200), choice: fc.nat(50), words })],
  inline: [3, fc.record({ n, words, button: fc.boolean(), end: fc.constantFrom('escape', 'click', 'enter') })],
  linkWords: [1, fc.record({ n, href, place: fc.nat(10), typed: fc.boolean() })],
  changeTextLink: [1, fc.record({ n, href: fc.constantFrom('https://example.net', 'mailto:a@example.com') })],
  removeTextLink: [1, fc.record({ n })],
  picture: [1, fc.record({ target: fc.constantFrom('element', 'section', 'card'), n })],
  undo: [4, fc.constant({})],
  redo: [2, fc.constant({})],
  saveOpen: [1, fc.constant({})],
};

export const actionArbitrary = fc.oneof(
  ...Object.entries(ACTIONS).map(([name, [weight, args]]) => ({
    weight,
    arbitrary: args.map((a) => ({ name, ...a })),
  })),
);

// --- performing an action in the page ---------------------------------------

const fuzzTarget = (page) => page.locator('[data-fuzz]');

async function waitForEditEnd(page) {
  await page.waitForFunction(() => !window.fuzzEditor.inlineEdit, null, { timeout: 30000 });
}

async function startInline(page, kind, index) {
  const target = await inPage(page, (fuzz, { kind, index }) => fuzz.markTarget(kind, index), { kind, index });
  if (!target) return false;
  // The last click's time is forgotten so a double click is read as one.
  await page.mouse.move(0, 0);
  await fuzzTarget(page).dblclick();
  return page
    .waitForFunction(() => Boolean(window.fuzzEditor.inlineEdit), null, { timeout: 5000 })
    .then(
      () => true,
      () => false,
    );
}

// Ends an inline edit the way the action says: Escape, Enter (a button's
// words) or a click outside on the panel's heading.
async function endInline(page, end) {
  if (end === 'click') await page.click('#propHead');
  else if (end === 'enter') await page.keyboard.press('Enter');
  if (await editing(page)) await page.keyboard.press('Escape');
  await waitForEditEnd(page);
}

const editing = (page) => page.evaluate(() => Boolean(window.fuzzEditor.inlineEdit));

// Uses a panel control as a person would: a choice in a list, a tick, words
// typed into a field or the words box, a colour, a slider, a button press.
async function useControl(page, { n, choice, words }) {
  const target = await inPage(page, (fuzz, n) => fuzz.markTarget('control', n), n);
  if (!target) return;
  const node = fuzzTarget(page);
  switch (target.kind) {
    case 'select':
      await node.focus();
      if (target.options.length) await node.selectOption(target.options[choice % target.options.length]);
      break;
    case 'checkbox':
    case 'radio':
      await node.click();
      break;
    case 'color':
      // A click opens the system's chooser, which a test cannot reach; the
      // input takes the focus as it does, and the chooser's colour arrives.
      await node.focus();
      await node.fill(`#${(choice * 5003).toString(16).padStart(6, '3').slice(-6)}`);
      break;
    case 'range': {
      await node.focus();
      for (let i = 0; i < (choice % 6) + 1; i++) await page.keyboard.press(choice % 2 ? 'ArrowRight' : 'ArrowLeft');
      break;
    }
    case 'words':
      await node.click();
      await page.keyboard.press('Control+End');
      await page.keyboard.type(words);
      break;
    case 'button':
      await node.click();
      if (target.custom) {
        // The system's colour chooser reports a colour on the hidden input.
        await inPage(
          page,
          (fuzz, colour) => {
            const chooser = document.querySelector('[data-fuzz] ~ .sw-chooser, [data-fuzz] ~ * .sw-chooser');
            const input = chooser ?? document.querySelector('[data-fuzz]').parentElement.querySelector('.sw-chooser');
            if (!input) return;
            input.value = colour;
            input.dispatchEvent(new Event('input', { bubbles: true }));
            input.dispatchEvent(new Event('change', { bubbles: true }));
          },
          `#${(choice * 7919).toString(16).padStart(6, '5').slice(-6)}`,
        );
      }
      break;
    case 'number':
      await node.fill(String(choice % 7));
      break;
    default:
      // Text inputs and text areas.
      await node.fill(words);
  }
}

// Answers a dialog an action left open with one of its buttons.
async function answerDialogs(page, choice) {
  for (let i = 0; i < 3; i++) {
    const buttons = await page.locator('dialog[open] button:visible').all();
    if (!buttons.length) return;
    await buttons[choice % buttons.length].click();
  }
}

async function linkWords(page, { n, href, place, typed }) {
  if (!(await startInline(page, 'text', n))) return;
  await page.keyboard.press('Shift+Home');
  await page.click('#propBody [data-rich="link"]');
  if (await page.locator('#linkDialog[open]').count()) {
    if (typed) await page.fill('#linkInput', href);
    else {
      const values = await page.locator('#linkPlace option').evaluateAll((os) => os.map((o) => o.value));
      await page.selectOption('#linkPlace', values[place % values.length]);
    }
    await page.click('#linkApply');
  }
  await answerDialogs(page, 0);
  await endInline(page, 'escape');
}

async function saveAndOpen(page) {
  await page.evaluate(() => {
    window.fuzzSavedProject = window.fuzzEditor.project;
  });
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btnSave')]);
  const file = await download.path();
  await page.waitForFunction(() => !window.fuzzEditor.dirty);
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#btnOpen')]);
  await chooser.setFiles({ name: 'Saved.tavelune', mimeType: 'application/json', buffer: fs.readFileSync(file) });
  // The project opened is a new one; the one saved is kept aside to tell.
  await page.waitForFunction(
    () => window.fuzzEditor.project !== window.fuzzSavedProject && window.fuzzEditor.file.name === 'Saved.tavelune',
    null,
    { timeout: 60000 },
  );
  return fs.readFileSync(file, 'utf8');
}

// Performs one action; answers the saved file's text for a save.
export async function performAction(page, action) {
  switch (action.name) {
    case 'control':
      await useControl(page, action);
      await answerDialogs(page, action.choice);
      // The person moves on: the field's change (a page's place, say) is made
      // now, as the next click elsewhere would make it.
      await page.evaluate(() => document.activeElement?.blur());
      return null;
    case 'inline':
      if (await startInline(page, action.button ? 'button' : 'text', action.n)) {
        await page.keyboard.type(action.words);
        await endInline(page, action.end);
      }
      return null;
    case 'linkWords':
      await linkWords(page, action);
      return null;
    case 'saveOpen':
      return saveAndOpen(page);
    default:
      await inPage(page, (fuzz, action) => fuzz.perform(action), action);
      await answerDialogs(page, 0);
      return null;
  }
}

// --- the model and its checks -----------------------------------------------

export function newModel(bytes) {
  return { start: bytes, past: [], present: bytes, future: [], dirty: false, dropped: false };
}

const pushLimited = (list, item, model) => {
  list.push(item);
  if (list.length > HISTORY_LIMIT) {
    list.splice(0, list.length - HISTORY_LIMIT);
    model.dropped = true;
  }
};

// What the page shows after an action.
export const pageSnapshot = (page) => inPage(page, (fuzz) => ({ ...fuzz.snapshot(), canvas: fuzz.canvasDifference() }));

class ModelFault extends Error {}

// `details` may be a function, so its work is done only for a fault.
function expect(ok, what, details) {
  if (ok) return;
  const more = typeof details === 'function' ? details() : details;
  throw new ModelFault(`${what}${more ? `\n${more}` : ''}`);
}

// The first place two texts differ, shown with a little around it.
export function firstDifference(a, b) {
  let i = 0;
  while (i < a.length && a[i] === b[i]) i++;
  const around = (s) => JSON.stringify(s.slice(Math.max(0, i - 80), i + 80));
  return `at character ${i}: expected ${around(a)}\n      but got ${around(b)}`;
}

// The model after `action`, checked against the page's snapshot `snap`.
export function checkAction(model, action, snap, saved) {
  const same = (expected, what) =>
    expect(snap.bytes === expected, `${what}: the project's file text is not what it must be`, () =>
      firstDifference(expected, snap.bytes),
    );
  if (action.name === 'undo' || action.name === 'redo') {
    const [from, to] = action.name === 'undo' ? ['past', 'future'] : ['future', 'past'];
    if (model[from].length) {
      const back = model[from].pop();
      pushLimited(model[to], model.present, model);
      model.present = back;
      model.dirty = true;
    }
    same(model.present, action.name);
  } else if (action.name === 'saveOpen') {
    expect(saved === model.present, 'the saved file is not the project as it was', () =>
      firstDifference(model.present, saved),
    );
    same(saved, 'saving and opening');
    Object.assign(model, newModel(saved));
    model.start = saved;
  } else if (snap.bytes !== model.present) {
    pushLimited(model.past, model.present, model);
    model.future = [];
    model.present = snap.bytes;
    model.dirty = true;
  }
  expect(
    snap.undoCount === model.past.length && snap.redoCount === model.future.length,
    `the undo and redo lists hold ${snap.undoCount} and ${snap.redoCount} steps, not ${model.past.length} and ${model.future.length}` +
      ' (one step for each change, none for an action that changes nothing)',
  );
  expect(snap.dirty === model.dirty, `the project is ${snap.dirty ? '' : 'not '}marked unsaved`);
  expect(snap.openDialogs.length === 0, `a dialog stays open: ${snap.openDialogs.join(', ')}`);
  expect(snap.canvas === null, 'the canvas differs from the page drawn afresh', () =>
    firstDifference(snap.canvas.whole, snap.canvas.drawn),
  );
}

// One action as a fast-check command over {model, real: {page, errors}}.
export class EditorCommand {
  constructor(action) {
    this.action = action;
  }
  check() {
    return true;
  }
  async run(model, real) {
    if (real.counts) real.counts.actionsRun += 1;
    const started = Date.now();
    const before = real.errors.length;
    let saved;
    try {
      saved = await performAction(real.page, this.action);
    } catch (error) {
      throw new Error(`${this.action.name} threw: ${error.stack ?? error}`);
    }
    const performed = Date.now();
    const snap = await pageSnapshot(real.page);
    real.log?.(`  ${this} ${performed - started} ms, checks ${Date.now() - performed} ms`);
    const errors = real.errors.slice(before).map(String);
    expect(errors.length === 0, `the page reported errors: ${errors.join('; ')}`);
    checkAction(model, this.action, snap, saved);
  }
  toString() {
    return JSON.stringify(this.action);
  }
}

export const commandsArbitrary = (maxCommands) =>
  fc.commands([actionArbitrary.map((a) => new EditorCommand(a))], { maxCommands, size: 'max' });

// After a sequence: undo everything back to the start, redo everything to
// the end, then save and open; each checked against the model as it goes.
export async function checkWholeHistory(model, real) {
  const end = model.present;
  const steps = model.past.length;
  for (let i = 0; i < steps; i++) await new EditorCommand({ name: 'undo' }).run(model, real);
  if (!model.dropped) expect(model.present === model.start, 'undoing everything does not give back the starting file');
  for (let i = 0; i < steps; i++) await new EditorCommand({ name: 'redo' }).run(model, real);
  expect(model.present === end, 'redoing everything does not give back the final file');
  await new EditorCommand({ name: 'saveOpen' }).run(model, real);
}

// Starts a sequence: the named project opened fresh. Answers {model, real}.
export async function startSequence(page, errors, startName) {
  const snap = await inPage(page, (fuzz, name) => fuzz.startRun(name), startName);
  return { model: newModel(snap.bytes), real: { page, errors } };
}

// --- the export -------------------------------------------------------------

// Writes the current project's export under `dir`, and answers the internal
// links that lead nowhere: a page the export does not hold, or a place
// (`#id`) missing from its page.
export async function exportFolder(page, dir) {
  const files = await inPage(page, (fuzz) => fuzz.exportedSite());
  fs.mkdirSync(dir, { recursive: true });
  const ids = new Map();
  for (const { name, text } of files) {
    if (text === null) continue;
    fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    fs.writeFileSync(path.join(dir, name), text);
    if (name.endsWith('.html')) ids.set(name, new Set([...text.matchAll(/\sid="([^"]*)"/g)].map((m) => m[1])));
  }
  const names = new Set(files.map((f) => f.name));
  const broken = [];
  for (const { name, text } of files) {
    if (!name.endsWith('.html')) continue;
    for (const [, raw] of text.matchAll(/<a\b[^>]*?\shref="([^"]*)"/g)) {
      const value = raw.replace(/&amp;/g, '&');
      if (/^[a-z][a-z0-9+.-]*:|^\/\//i.test(value)) continue;
      const [file, place] = value.split('#');
      const target = file === '' ? name : file;
      if (!names.has(target)) broken.push(`${name} links to ${value}: no such page`);
      // "#top" is the top of any page, by the browsers' own rule.
      else if (place && place !== 'top' && !ids.get(target)?.has(decodeURIComponent(place)))
        broken.push(`${name} links to ${value}: no such place`);
    }
  }
  return broken;
}

// --- a whole random run ----------------------------------------------------

// Runs `runs` random sequences of up to `actions` actions each in the editor
// of browser `b` (see editor-page.mjs), starting from the given seed. About
// one sequence in `nuEvery` ends with its export checked by the Nu HTML
// Checker (`nuCheck(dir)` answers its errors) and for broken internal links.
// With `shrink`, a failure is cut down to the shortest failing sequence
// (within `timeLimit` ms when given); `replayPath` runs fast-check's path of
// a failure again.
// Answers fast-check's run details with `actionsRun`, `sequencesRun` and
// `report` (fast-check's own account of a failure, with the seed).
export async function runRandomEditing(
  b,
  { seed, runs, actions, nuEvery = 0, nuCheck, outDir, shrink = false, replayPath, timeLimit, log = null },
) {
  // A control that never becomes usable fails the action in 15 s rather than 30.
  b.page.setDefaultTimeout(15000);
  const counts = { actionsRun: 0, sequencesRun: 0 };
  const real = { page: b.page, errors: b.errors, counts, log };
  const property = fc.asyncProperty(
    fc.constantFrom(...START_PROJECTS),
    fc.nat(Math.max(0, nuEvery - 1)),
    commandsArbitrary(actions),
    async (start, nuTurn, commands) => {
      counts.sequencesRun += 1;
      log?.(`sequence ${counts.sequencesRun} from ${start}`);
      const setup = await startSequence(b.page, b.errors, start);
      const run = { model: setup.model, real };
      await fc.asyncModelRun(() => run, commands);
      await checkWholeHistory(run.model, real);
      if (nuEvery > 0 && nuTurn === 0) {
        const dir = path.join(outDir, `sequence-${counts.sequencesRun}`);
        fs.rmSync(dir, { recursive: true, force: true });
        const broken = await exportFolder(b.page, dir);
        expect(broken.length === 0, `internal links lead nowhere:\n${broken.join('\n')}`);
        const files = fs
          .readdirSync(dir, { recursive: true })
          .filter((f) => /\.(html|css)$/.test(f))
          .map((f) => path.join(dir, f));
        const errors = nuCheck(files, dir);
        expect(errors.length === 0, `the Nu HTML Checker finds errors in the export:\n${errors.join('\n')}`);
        fs.rmSync(dir, { recursive: true, force: true });
      }
    },
  );
  const details = await fc.check(property, {
    seed,
    numRuns: runs,
    endOnFailure: !shrink,
    ...(replayPath ? { path: replayPath } : {}),
    ...(timeLimit ? { interruptAfterTimeLimit: timeLimit } : {}),
  });
  return {
    ...details,
    ...counts,
    report: details.failed
      ? `${fc.defaultReportMessage(details)}\n${details.errorInstance?.stack ?? details.errorInstance}`
      : '',
  };
}

// Replays one sequence (as a failure report prints it: the start project,
// then the actions) and answers the fault it meets, or null.
export async function replaySequence(b, start, actions, { log = () => {} } = {}) {
  const { model, real } = await startSequence(b.page, b.errors, start);
  try {
    for (const action of actions) {
      log(JSON.stringify(action));
      await new EditorCommand(action).run(model, real);
    }
    await checkWholeHistory(model, real);
    return null;
  } catch (error) {
    return error;
  }
}
