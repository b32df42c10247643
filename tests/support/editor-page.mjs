// Helpers for browser tests of the editor page: open it, wait until it has
// started, and reach its own modules (the same instances the page uses).
import { openBrowser, addTopInitScript } from './browser.mjs';

export async function openEditor({ width = 1400, height = 900, before } = {}) {
  const b = await openBrowser({ width, height });
  try {
    if (before) await before(b);
    await b.page.goto(`${b.address}/page/index.html`);
    await waitForEditor(b.page);
  } catch (error) {
    // A browser left open would keep the test file from ever ending.
    await b.close();
    throw error;
  }
  return b;
}

// For openEditor's `before`: a browser without the file pickers, where Save
// downloads and Open uses the file input.
export const withoutPickers = (b) =>
  addTopInitScript(b.context, () => {
    delete window.showSaveFilePicker;
    delete window.showOpenFilePicker;
  });

// Waits for the end of start-up, then puts the start screen away so the
// default project's canvas is in front.
export async function waitForEditor(page) {
  await page.waitForFunction(() => document.documentElement.dataset.startup === 'done', null, { timeout: 120000 });
  await page.evaluate(async () => (await import('/page/start/start-page.js')).hideStartScreen());
}

// Opens a project document as if the host had handed it over.
export async function openProject(page, project, name = 'Fixture.tavelune') {
  return page.evaluate(({ text, name }) => window.Tavelune.openFile({ name, text }), {
    text: JSON.stringify(project),
    name,
  });
}

// A project whose home page shows two real JPEGs, made in the page and opened as if
// handed over; answers the project and its pictures.
export async function openPictureProject(page) {
  return page.evaluate(async () => {
    const { makeJpegs } = await import('/tests/support/jpegs.mjs');
    const pictures = await makeJpegs(2, { bytes: 8000, width: 120, height: 90 });
    const image = (id, src) => ({ id, type: 'image', colSpan: 6, props: { src, alt: id } });
    const project = {
      formatVersion: 6,
      edition: 2027,
      site: {
        settings: { siteName: 'Salon' },
        pages: [
          {
            id: 'home',
            name: 'Home',
            sections: [
              { id: 's1', rows: [{ id: 'r1', elements: [image('el-a', pictures[0]), image('el-b', pictures[1])] }] },
            ],
          },
        ],
      },
    };
    await window.Tavelune.openFile({ name: 'Salon.tavelune', text: JSON.stringify(project) });
    return { project, pictures };
  });
}

// Runs `fn(modules, arg)` in the page with the editor's modules loaded.
export function inEditor(page, fn, arg) {
  return page.evaluate(
    async ({ source, arg }) => {
      const modules = {
        state: await import('/page/editor/state.js'),
        actions: await import('/page/editor/actions.js'),
        pages: await import('/page/editor/pages/switch-page.js'),
        files: await import('/page/editor/files/open.js'),
        backup: await import('/page/model/backup.js'),
        messages: await import('/page/editor/dialogs/messages.js'),
        walkers: await import('/page/model/walkers.js'),
      };
      return new Function('modules', 'arg', `return (${source})(modules, arg);`)(modules, arg);
    },
    { source: fn.toString(), arg },
  );
}

// Makes one change through the editor's change gate, as an editor operation
// does: `change(project, arg, state, walkers)` changes the project in place.
export function changeProject(page, change, arg) {
  return page.evaluate(
    async ({ source, arg }) => {
      const { defineActions, runAction } = await import('/page/editor/actions.js');
      const walkers = await import('/page/model/walkers.js');
      const change = new Function(`return (${source});`)();
      defineActions([
        {
          name: 'testChange',
          step: 'step',
          perform: (project, state) => {
            change(project, arg, state, walkers);
            return true;
          },
        },
      ]);
      return runAction('testChange');
    },
    { source: change.toString(), arg },
  );
}

export const text = (page, selector) => page.locator(selector).textContent();
