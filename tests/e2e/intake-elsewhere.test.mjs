// A picture lands on its target wherever the person went while it was being
// prepared: each kind of target is given a real JPEG through its own file
// field, and in the same moment the person opens another page. The picture
// must land where it was meant to go, as one undo step whose Undo shows that
// page; a picture whose target was deleted meanwhile, or whose project was
// replaced by another, changes nothing.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { repoRoot } from '../support/server.mjs';

// A 2400 by 1800 JPEG of 190 KB: every kind of intake has real work to do.
const PHOTO = fs.readFileSync(path.join(repoRoot, 'tests', 'fixtures', 'media', 'photo-2400x1800.jpg'));
// A 1 by 1 grey PNG, every image's picture before the test changes it.
const BEFORE =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNoAAAAggCBd81ytgAAAABJRU5ErkJggg==';

const image = (id) => ({ id, type: 'image', colSpan: 6, props: { src: BEFORE, alt: id } });
const photoBackground = { type: 'image', value: '#ffffff', image: '' };

// Home: an image, a card with a photo background holding an image, a section
// with a photo background; a second page; a shared footer with an image.
function project() {
  return {
    formatVersion: 6,
    edition: 2027,
    site: {
      settings: { siteName: 'Corner Shop', nav: { enabled: true, sticky: true }, shareMode: 'own' },
      pages: [
        {
          id: 'home',
          name: 'Home',
          sections: [
            { id: 'sec-top', background: photoBackground, rows: [{ id: 'row-1', elements: [image('el-img')] }] },
            {
              id: 'sec-cards',
              rows: [
                {
                  id: 'row-2',
                  elements: [
                    {
                      id: 'el-card',
                      type: 'card',
                      colSpan: 6,
                      props: { background: photoBackground, children: [image('el-in-card')] },
                    },
                  ],
                },
              ],
            },
          ],
        },
        { id: 'pg-2', name: 'About', sections: [{ id: 'sec-about', rows: [] }] },
      ],
      footer: { id: 'sec-foot', rows: [{ id: 'row-foot', elements: [image('el-foot')] }] },
    },
  };
}

// Each kind of target: what to select so that its field shows, the field,
// where its picture is read, and the page its Undo shows (null: the page
// being edited, for site-wide pictures and the shared footer).
const TARGETS = [
  { name: 'an image', select: ['element', 'el-img'], field: 'imgfile', read: 'image:el-img', page: 'home' },
  {
    name: 'an image in a card',
    select: ['element', 'el-in-card'],
    field: 'imgfile',
    read: 'image:el-in-card',
    page: 'home',
  },
  {
    name: 'an image in the shared footer',
    select: ['element', 'el-foot'],
    field: 'imgfile',
    read: 'image:el-foot',
    page: null,
  },
  {
    name: 'a section background',
    select: ['section', 'sec-top'],
    field: 'bgfile',
    read: 'section:sec-top',
    page: 'home',
  },
  { name: 'a card background', select: ['element', 'el-card'], field: 'bgfile', read: 'card:el-card', page: 'home' },
  { name: 'the logo', select: ['menu'], field: 'navlogofile', read: 'setting:nav.logo', page: null },
  { name: 'the tab icon', select: [], field: 'faviconfile', read: 'setting:favicon', page: null },
  { name: 'the share picture', select: [], field: 'sharefile', read: 'setting:shareImage', page: null },
];

let b;
let page;
before(async () => {
  b = await openEditor();
  page = b.page;
  await page.evaluate(async () => {
    window.testModules = {
      state: await import('/page/editor/state.js'),
      walkers: await import('/page/model/walkers.js'),
      intake: await import('/page/media/intake.js'),
      panel: await import('/page/editor/panel/panel.js'),
      panelState: await import('/page/editor/panel/panel-state.js'),
    };
    // The picture of a target named as in TARGETS' `read`, or undefined.
    window.pictureOf = (read) => {
      const { state, walkers } = window.testModules;
      const project = state.editor.project;
      const [kind, id] = read.split(':');
      if (kind === 'image') return walkers.findElementAnywhere(project, id)?.element.props.src;
      if (kind === 'card') return walkers.findElementAnywhere(project, id)?.element.props.background?.image;
      if (kind === 'section') return walkers.findSectionAnywhere(project, null, id)?.section.background?.image;
      return id.split('.').reduce((value, key) => value?.[key], project.site.settings);
    };
  });
});
after(() => b?.close());

async function fresh() {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, project());
}

const facts = () =>
  inEditor(page, ({ state }) => ({
    steps: state.editor.history.undo.length,
    changes: state.editor.changeCount,
    dirty: state.editor.dirty,
    pageId: state.editor.currentPageId,
  }));
const pictureOf = (read) => page.evaluate((read) => window.pictureOf(read), read);
const waitIntakeDone = () => page.waitForFunction(() => window.testModules.intake.picturesInWork() === 0);

// Selects `select` on the home page, hands the JPEG to `field` as a person's
// choice does, and in the same moment runs `meanwhile` (a function's source,
// given the page's modules), long before the picture can be ready. Answers
// the editor's facts right after `meanwhile`, as `facts()` reads them.
function chooseAnd(select, field, meanwhile) {
  return page.evaluate(
    async ({ select, field, bytes, meanwhile }) => {
      const { state, panel, panelState } = window.testModules;
      const { switchPage } = await import('/page/editor/pages/switch-page.js');
      const { setSelection } = state;
      switchPage('home');
      for (const key of Object.keys(panelState.panelState.open)) panelState.panelState.open[key] = true;
      setSelection(state.editor, ...select);
      panel.renderPanel();
      const input = document.querySelector(`#propBody input[type="file"][data-field="${field}"]`);
      if (!input) throw new Error(`No file field "${field}" in the panel.`);
      const files = new DataTransfer();
      files.items.add(new File([new Uint8Array(bytes)], 'shop.jpg', { type: 'image/jpeg' }));
      input.files = files.files;
      input.dispatchEvent(new Event('change'));
      const modules = {
        state,
        actions: await import('/page/editor/actions.js'),
        files: await import('/page/editor/files/open.js'),
      };
      // No await before this point after the change event: the intake has
      // not even read the file yet.
      new Function('modules', 'switchPage', `(${meanwhile})(modules, switchPage);`)(modules, switchPage);
      // The facts as they stand while the picture is being made: read here,
      // since on a busy machine a small picture can be ready before another
      // call reaches the page.
      return {
        steps: state.editor.history.undo.length,
        changes: state.editor.changeCount,
        dirty: state.editor.dirty,
        pageId: state.editor.currentPageId,
      };
    },
    { select, field, bytes: [...PHOTO], meanwhile: meanwhile.toString() },
  );
}

test('a picture chosen for any target lands there after the person opened another page, as one undo step', async (t) => {
  for (const target of TARGETS) {
    await t.test(target.name, async () => {
      await fresh();
      const before = await pictureOf(target.read);
      const waiting = await chooseAnd(target.select, target.field, (modules, switchPage) => switchPage('pg-2'));
      assert.equal(waiting.pageId, 'pg-2', 'the person is on the other page');
      await waitIntakeDone();

      const landed = await pictureOf(target.read);
      assert.notEqual(landed, before, 'the picture landed on its target');
      assert.match(landed, /^data:image\/(jpeg|png|webp);base64,/);
      const after = await facts();
      assert.equal(after.steps, waiting.steps + 1, 'one undo step');
      assert.equal(after.dirty, true);
      assert.equal(after.pageId, 'pg-2', 'the person stays where they went');

      await page.click('#btnUndo');
      assert.equal((await pictureOf(target.read)) === before, true, 'Undo takes the picture back');
      assert.equal((await facts()).pageId, target.page ?? 'pg-2', 'Undo shows the page the picture landed on');
      await page.click('#btnRedo');
      assert.equal((await pictureOf(target.read)) === landed, true, 'Redo puts it back');
    });
  }
});

// What happens meanwhile, and which picture must stay as it was.
const GONE = [
  {
    name: 'an image deleted on its page, then another page opened',
    select: ['element', 'el-img'],
    field: 'imgfile',
    meanwhile: ({ actions }, switchPage) => {
      actions.runAction('deleteElement', { id: 'el-img' });
      switchPage('pg-2');
    },
    check: 'image:el-img',
  },
  {
    name: 'a section deleted',
    select: ['section', 'sec-top'],
    field: 'bgfile',
    meanwhile: ({ actions }) => actions.runAction('deleteSection', { id: 'sec-top' }),
    check: 'section:sec-top',
  },
  {
    name: 'a card deleted',
    select: ['element', 'el-card'],
    field: 'bgfile',
    meanwhile: ({ actions }) => actions.runAction('deleteElement', { id: 'el-card' }),
    check: 'card:el-card',
  },
  {
    name: 'the project replaced by another before its logo was ready',
    select: ['menu'],
    field: 'navlogofile',
    meanwhile: ({ files }) => {
      const other = {
        formatVersion: 6,
        edition: 2027,
        site: { settings: { siteName: 'Other Shop' }, pages: [{ id: 'p', name: 'Home', sections: [] }] },
      };
      files.loadProject(other, 'Other Shop.tavelune');
    },
    check: 'setting:nav.logo',
  },
];

test('a picture whose target went away meanwhile is dropped: no change, no undo step', async (t) => {
  for (const gone of GONE) {
    await t.test(gone.name, async () => {
      await fresh();
      const waiting = await chooseAnd(gone.select, gone.field, gone.meanwhile);
      await waitIntakeDone();
      assert.equal(await pictureOf(gone.check), undefined, 'nothing came back to hold the picture');
      assert.deepEqual(await facts(), waiting, 'no undo step, no change mark');
      assert.equal(await page.locator('#msgDialog[open]').count(), 0, 'no message');
    });
  }
});
