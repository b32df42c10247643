// Save and Open in a plain browser: downloads, the file input, the checks on
// opening and the file label, status line and window title they drive.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import { openEditor, inEditor, changeProject, withoutPickers } from '../support/editor-page.mjs';
import { addTopInitScript } from '../support/browser.mjs';

const shown = (page) =>
  page.evaluate(() => ({
    title: document.title,
    status: document.getElementById('status').textContent,
    label: document.getElementById('fileName').textContent,
    tooltip: document.getElementById('fileLabel').title,
    dirty: document.getElementById('fileLabel').classList.contains('dirty'),
  }));

// One change through the editor's change gate.
const rename = (page, name) =>
  changeProject(
    page,
    (project, name) => {
      project.site.settings.siteName = name;
    },
    name,
  );

async function saveByDownload(page, press = () => page.click('#btnSave')) {
  const [download] = await Promise.all([page.waitForEvent('download'), press()]);
  return { name: download.suggestedFilename(), text: await fs.readFile(await download.path(), 'utf8') };
}

async function openByInput(page, name, text) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#btnOpen')]);
  await chooser.setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
}

const messageShown = (page) =>
  page.evaluate(() => {
    const dialog = document.getElementById('msgDialog');
    return dialog.open
      ? [document.getElementById('msgTitle').textContent, document.getElementById('msgBody').textContent]
      : null;
  });

const project = (siteName, extra = {}) =>
  JSON.stringify(
    {
      formatVersion: 2,
      edition: 2027,
      site: { settings: { siteName }, pages: [{ id: 'home', name: 'Home', sections: [] }] },
      ...extra,
    },
    null,
    2,
  );

test('Save downloads the project, and the label, status and title follow the unsaved mark', async () => {
  const b = await openEditor({ before: withoutPickers });
  try {
    assert.deepEqual(await shown(b.page), {
      title: 'Tavelune 2027',
      status: 'No unsaved changes',
      label: 'Not saved yet',
      tooltip: 'Not saved yet. Save downloads a copy, usually into your Downloads folder.',
      dirty: false,
    });
    await rename(b.page, 'Café / Bar');
    assert.equal((await shown(b.page)).status, 'Unsaved changes');
    assert.equal((await shown(b.page)).dirty, true);

    const first = await saveByDownload(b.page);
    assert.equal(first.name, 'Cafe Bar.tavelune');
    const written = JSON.parse(first.text);
    assert.equal(written.site.settings.siteName, 'Café / Bar');
    assert.equal(written.formatVersion, 2);
    assert.ok(first.text.startsWith('{\n  "formatVersion": 2,'));
    assert.deepEqual(await shown(b.page), {
      title: 'Cafe Bar - Tavelune 2027',
      status: 'No unsaved changes',
      label: 'Downloaded as Cafe Bar',
      tooltip: 'Saved as Cafe Bar.tavelune. Each Save downloads a new copy, usually into your Downloads folder.',
      dirty: false,
    });
    assert.equal(await b.page.evaluate(() => localStorage.getItem('quillmere-autosave-2027')), null);

    await rename(b.page, 'Another name');
    assert.equal((await shown(b.page)).title, '*Cafe Bar - Tavelune 2027');
    const second = await saveByDownload(b.page);
    assert.equal(second.name, 'Cafe Bar.tavelune', 'each save downloads under the same name');
    assert.equal((await shown(b.page)).title, 'Cafe Bar - Tavelune 2027');
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});

test('Ctrl+S saves while typing in a field, where Ctrl+Z is left to the field', async () => {
  const b = await openEditor({ before: withoutPickers });
  try {
    await rename(b.page, 'Typing');
    await b.page.evaluate(() => {
      const input = document.createElement('input');
      input.id = 'typingField';
      document.getElementById('propBody').append(input);
    });
    await b.page.click('#typingField');
    await b.page.keyboard.type('abc');
    await b.page.keyboard.press('Control+z');
    assert.equal(
      await b.page.evaluate(() => document.getElementById('btnUndo').disabled),
      false,
      'the project was not undone',
    );
    assert.equal((await shown(b.page)).status, 'Unsaved changes');
    const saved = await saveByDownload(b.page, () => b.page.keyboard.press('Control+s'));
    assert.equal(saved.name, 'Typing.tavelune');
    assert.equal((await shown(b.page)).status, 'No unsaved changes');
  } finally {
    await b.close();
  }
});

test('Open reads a chosen file, names it, and empties the history', async () => {
  const b = await openEditor({ before: withoutPickers });
  try {
    await rename(b.page, 'Before');
    await saveByDownload(b.page);
    await openByInput(b.page, 'Shop.quillmere', project('Shop'));
    await b.page.waitForFunction(() => document.getElementById('fileName').textContent.startsWith('Opened'));
    assert.deepEqual(await shown(b.page), {
      title: 'Shop.quillmere - Tavelune 2027',
      status: 'No unsaved changes',
      label: 'Opened from Shop.quillmere',
      tooltip: 'Opened from Shop.quillmere. Save downloads a copy, usually into your Downloads folder.',
      dirty: false,
    });
    assert.equal(await b.page.evaluate(() => document.getElementById('btnUndo').disabled), true);
    const saved = await saveByDownload(b.page);
    assert.equal(saved.name, 'Shop.tavelune', 'the older extension is never written');
    assert.equal(JSON.parse(saved.text).site.settings.siteName, 'Shop');
    assert.equal(JSON.parse(saved.text).site.settings.includeCredit, true, 'opened through the normalisation');
  } finally {
    await b.close();
  }
});

test('a file that does not open leaves the project and its unsaved changes exactly as they were', async () => {
  const b = await openEditor({ before: withoutPickers });
  try {
    await rename(b.page, 'Keep me');
    const before = await inEditor(b.page, ({ state }) => JSON.stringify(state.editor.project));
    const cases = [
      ['broken.tavelune', '{ not json', ["That file doesn't open", "This doesn't look like a Tavelune project file."]],
      [
        'noversion.tavelune',
        JSON.stringify({ site: {} }),
        ["That file doesn't open", "This doesn't look like a Tavelune project file."],
      ],
      [
        'nosite.tavelune',
        JSON.stringify({ formatVersion: 3 }),
        ["That file doesn't open", "This doesn't look like a Tavelune project file."],
      ],
      [
        'future.tavelune',
        project('Future', { formatVersion: 7 }),
        [
          'Newer version needed',
          'This project was made with a newer version of Tavelune. Please use the latest edition to open it.',
        ],
      ],
    ];
    for (const [name, text, message] of cases) {
      await openByInput(b.page, name, text);
      await b.page.waitForFunction(() => document.getElementById('msgDialog').open);
      assert.deepEqual(await messageShown(b.page), message, name);
      await b.page.click('#msgOk');
      assert.equal(await inEditor(b.page, ({ state }) => JSON.stringify(state.editor.project)), before, name);
      assert.equal((await shown(b.page)).status, 'Unsaved changes', name);
      assert.equal(await b.page.evaluate(() => document.getElementById('btnUndo').disabled), false, name);
    }
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});

test("with unsaved changes, opening asks first: Cancel keeps the work, Don't Save opens", async () => {
  const b = await openEditor({ before: withoutPickers });
  try {
    await rename(b.page, 'Unsaved work');
    await openByInput(b.page, 'Other.tavelune', project('Other'));
    await b.page.waitForFunction(() => document.getElementById('unsavedDialog').open);
    assert.deepEqual(
      await b.page.evaluate(() => [
        document.getElementById('unsavedTitle').textContent,
        document.getElementById('unsavedBody').textContent,
        document.getElementById('unsavedSave').textContent,
      ]),
      [
        'Save your changes first?',
        "Your changes to this page aren't saved. Opening \u201cOther.tavelune\u201d replaces the page, and Undo can't bring it back.",
        'Save First',
      ],
    );
    await b.page.click('#unsavedCancel');
    assert.equal(await inEditor(b.page, ({ state }) => state.editor.project.site.settings.siteName), 'Unsaved work');

    await openByInput(b.page, 'Other.tavelune', project('Other'));
    await b.page.waitForFunction(() => document.getElementById('unsavedDialog').open);
    await b.page.click('#unsavedDiscard');
    assert.equal(await inEditor(b.page, ({ state }) => state.editor.project.site.settings.siteName), 'Other');
    assert.equal((await shown(b.page)).label, 'Opened from Other');
    assert.equal(await b.page.evaluate(() => localStorage.getItem('quillmere-autosave-2027')), null);
  } finally {
    await b.close();
  }
});

test('a save through a file handle writes the same file again without asking', async () => {
  const b = await openEditor({
    // The page's picker hands back a real file handle of the browser's own
    // private file system, as the desktop host's picker hands back its own.
    before: (b) =>
      addTopInitScript(b.context, () => {
        window.pickerCalls = [];
        window.showSaveFilePicker = async (options) => {
          window.pickerCalls.push(options);
          const root = await navigator.storage.getDirectory();
          return root.getFileHandle('Corner Shop.tavelune', { create: true });
        };
      }),
  });
  const fileText = () =>
    b.page.evaluate(async () => {
      const root = await navigator.storage.getDirectory();
      return (await (await root.getFileHandle('Corner Shop.tavelune')).getFile()).text();
    });
  try {
    await rename(b.page, 'Corner Shop');
    await b.page.click('#btnSave');
    await b.page.waitForFunction(() => document.getElementById('status').textContent === 'No unsaved changes');
    assert.equal(await b.page.evaluate(() => window.pickerCalls.length), 1);
    assert.deepEqual(await b.page.evaluate(() => window.pickerCalls[0]), {
      suggestedName: 'Corner Shop.tavelune',
      types: [{ description: 'Tavelune project', accept: { 'application/json': ['.tavelune'] } }],
    });
    assert.deepEqual(await shown(b.page), {
      title: 'Corner Shop - Tavelune 2027',
      status: 'No unsaved changes',
      label: 'Corner Shop',
      tooltip: 'Save writes to Corner Shop.tavelune.',
      dirty: false,
    });

    await changeProject(b.page, (project) => {
      project.site.settings.description = 'Changed after the first save';
    });
    assert.equal((await shown(b.page)).title, '*Corner Shop - Tavelune 2027');
    await b.page.keyboard.press('Control+s');
    await b.page.waitForFunction(() => document.getElementById('status').textContent === 'No unsaved changes');
    assert.equal(await b.page.evaluate(() => window.pickerCalls.length), 1, 'Save did not ask again');
    assert.equal(JSON.parse(await fileText()).site.settings.description, 'Changed after the first save');

    await b.page.keyboard.press('Control+Shift+s');
    await b.page.waitForFunction(() => window.pickerCalls.length === 2);
    assert.equal(await b.page.evaluate(() => window.pickerCalls[1].suggestedName), 'Corner Shop.tavelune');
  } finally {
    await b.close();
  }
});

test("the browser's open picker: a chosen project file becomes the file Save writes to; a failing picker falls back to the file input", async () => {
  const b = await openEditor({
    // The picker hands back real handles of the browser's private file
    // system; the save picker must not be needed afterwards.
    before: (b) =>
      addTopInitScript(b.context, () => {
        window.openPicks = [];
        window.nextOpen = 'file';
        window.showOpenFilePicker = async (options) => {
          window.openPicks.push(options);
          if (window.nextOpen === 'cancel') throw new DOMException('The user aborted a request.', 'AbortError');
          if (window.nextOpen === 'fail') throw new DOMException('Not allowed here.', 'SecurityError');
          const root = await navigator.storage.getDirectory();
          return [await root.getFileHandle('Garden.tavelune')];
        };
        window.showSaveFilePicker = async () => {
          throw new Error('the save picker was not expected');
        };
      }),
  });
  const { page } = b;
  try {
    await page.evaluate(async (text) => {
      const root = await navigator.storage.getDirectory();
      const writable = await (await root.getFileHandle('Garden.tavelune', { create: true })).createWritable();
      await writable.write(text);
      await writable.close();
    }, project('Garden'));
    await page.click('#btnOpen');
    await page.waitForFunction(() => document.getElementById('fileName').textContent === 'Garden');
    assert.deepEqual(await page.evaluate(() => window.openPicks[0]), {
      types: [{ description: 'Tavelune project', accept: { 'application/json': ['.tavelune', '.quillmere'] } }],
    });
    assert.equal((await shown(page)).tooltip, 'Save writes to Garden.tavelune.');

    await rename(page, 'Garden Centre');
    await page.click('#btnSave');
    await page.waitForFunction(() => document.getElementById('status').textContent === 'No unsaved changes');
    const onDisk = await page.evaluate(async () => {
      const root = await navigator.storage.getDirectory();
      return (await (await root.getFileHandle('Garden.tavelune')).getFile()).text();
    });
    assert.equal(JSON.parse(onDisk).site.settings.siteName, 'Garden Centre');

    await page.evaluate(() => {
      window.nextOpen = 'cancel';
    });
    await page.click('#btnOpen');
    await page.waitForFunction(() => window.openPicks.length === 2);
    assert.equal(await messageShown(page), null, 'a cancelled picker says nothing');

    await page.evaluate(() => {
      window.nextOpen = 'fail';
    });
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#btnOpen')]);
    await chooser.setFiles({
      name: 'Other.tavelune',
      mimeType: 'application/json',
      buffer: Buffer.from(project('Other')),
    });
    await page.waitForFunction(() => document.getElementById('fileName').textContent === 'Opened from Other');
    assert.deepEqual(b.errors.map(String), []);
  } finally {
    await b.close();
  }
});

test('a change made while the file is being written stays unsaved and backed up', async () => {
  const b = await openEditor({
    // The change lands while Save waits for its file: here, while the
    // picker is open.
    before: (b) =>
      addTopInitScript(b.context, () => {
        window.showSaveFilePicker = async () => {
          const { defineActions, runAction } = await import('/page/editor/actions.js');
          defineActions([
            {
              name: 'changeDuringSave',
              step: 'step',
              perform: (project) => {
                project.site.settings.siteName = 'Changed during the save';
                return true;
              },
            },
          ]);
          runAction('changeDuringSave');
          const root = await navigator.storage.getDirectory();
          return root.getFileHandle('During.tavelune', { create: true });
        };
      }),
  });
  const { page } = b;
  try {
    await rename(page, 'Before the save');
    await page.click('#btnSave');
    await page.waitForFunction(() => document.getElementById('fileName').textContent === 'During');
    const onDisk = await page.evaluate(async () => {
      const root = await navigator.storage.getDirectory();
      return (await (await root.getFileHandle('During.tavelune')).getFile()).text();
    });
    assert.equal(JSON.parse(onDisk).site.settings.siteName, 'Before the save');
    assert.equal((await shown(page)).status, 'Unsaved changes');
    // The backup, as the next start reads it (the project whole, or the
    // document with its pictures put back), comes to hold the change.
    await page.waitForFunction(async () => {
      const read = await (await import('/page/model/backup.js')).readBackup();
      const project = typeof read === 'string' ? JSON.parse(read) : read?.document;
      return project?.site.settings.siteName === 'Changed during the save';
    });
  } finally {
    await b.close();
  }
});
