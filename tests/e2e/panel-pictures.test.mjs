// Pictures taken in from the editor in Chromium: the double click on an image
// element and its hidden photo picker, a photo whose element is deleted while
// it is optimised, and the tab icon and share picture of the site panel, with
// their notes, undo steps and the files that are no picture.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject, inEditor } from '../support/editor-page.mjs';
import { selectionProject } from '../fixtures/editor/projects.mjs';

const UNREADABLE = "That file isn't a picture this browser can read.";
// A 1 by 1 grey PNG, the image element's picture before the test changes it.
const BEFORE =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNoAAAAggCBd81ytgAAAABJRU5ErkJggg==';

let b;
let page;
let photo; // a 2400 by 1600 JPEG, as bytes
let wide; // a 1800 by 600 PNG
before(async () => {
  b = await openEditor();
  page = b.page;
  // The modules that the waits below read from without awaiting.
  await page.evaluate(async () => {
    window.testModules = {
      state: await import('/page/editor/state.js'),
      walkers: await import('/page/model/walkers.js'),
      intake: await import('/page/media/intake.js'),
    };
  });
  const make = (type, w, h) =>
    page.evaluate(
      async ({ type, w, h }) => {
        const c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        const x = c.getContext('2d');
        const g = x.createLinearGradient(0, 0, w, h);
        g.addColorStop(0, '#2b4a6f');
        g.addColorStop(1, '#e8c07a');
        x.fillStyle = g;
        x.fillRect(0, 0, w, h);
        for (let i = 0; i < 300; i++) {
          x.fillStyle = `hsla(${(i * 47) % 360},55%,50%,0.5)`;
          x.fillRect((i * 911) % w, (i * 577) % h, 40 + (i % 90), 30 + (i % 70));
        }
        const blob = await new Promise((resolve) => c.toBlob(resolve, type, 0.95));
        return [...new Uint8Array(await blob.arrayBuffer())];
      },
      { type, w, h },
    );
  photo = Buffer.from(await make('image/jpeg', 2400, 1600));
  wide = Buffer.from(await make('image/png', 1800, 600));
});
after(() => b?.close());

function pictureProject() {
  const project = selectionProject();
  project.site.pages[0].sections[0].rows.push({
    id: 'row-img',
    elements: [{ id: 'el-img', type: 'image', colSpan: 6, props: { src: BEFORE, alt: 'A cake' } }],
  });
  return project;
}

async function fresh(project = pictureProject()) {
  await inEditor(page, async () => (await import('/page/editor/status.js')).setDirty(false));
  await openProject(page, project);
  await inEditor(page, async () => {
    const { panelState } = await import('/page/editor/panel/panel-state.js');
    const { renderPanel } = await import('/page/editor/panel/panel.js');
    for (const key of Object.keys(panelState.open)) panelState.open[key] = key === 'website';
    renderPanel();
  });
}

const settings = () => inEditor(page, ({ state }) => state.editor.project.site.settings);
const undoCount = () => inEditor(page, ({ state }) => state.editor.history.undo.length);
const imageSrc = () =>
  inEditor(
    page,
    ({ state, walkers }) => walkers.findElement(state.editor.project, 'home', 'el-img')?.element.props.src,
  );
const noteShown = (field) =>
  page
    .locator(`[data-field="${field}"]`)
    .evaluate((node) => !node.closest('.field').querySelector('[data-intake]').hidden);
const waitForNote = (field, pattern) =>
  page.waitForFunction(
    ({ field, source }) => {
      const node = document.querySelector(`[data-field="${field}"]`)?.closest('.field').querySelector('[data-intake]');
      return node && new RegExp(source).test(node.textContent) ? node.textContent : false;
    },
    { field, source: pattern.source },
  );
const waitIntakeDone = () => page.waitForFunction(() => window.testModules.intake.picturesInWork() === 0);

// The size of a stored picture, decoded.
const pictureSize = (uri) =>
  page.evaluate(async (uri) => {
    const image = new Image();
    image.src = uri;
    await image.decode();
    return [image.naturalWidth, image.naturalHeight];
  }, uri);

test('a double click on an image opens the system picture chooser; the photo lands as one undo step', async () => {
  await fresh();
  const box = page.locator('#canvas [data-el-id="el-img"]');
  await box.waitFor();
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), box.dblclick()]);
  assert.equal(chooser.isMultiple(), false);
  const picker = await page.locator('#photoPick').evaluate((node) => ({
    accept: node.accept,
    tabIndex: node.tabIndex,
    hidden: node.getAttribute('aria-hidden'),
    offScreen: node.getBoundingClientRect().right <= 0,
  }));
  assert.deepEqual(picker, { accept: 'image/*', tabIndex: -1, hidden: 'true', offScreen: true });

  const steps = await undoCount();
  await chooser.setFiles({ name: 'cake.jpg', mimeType: 'image/jpeg', buffer: photo });
  await page.waitForFunction((before) => {
    const { state, walkers } = window.testModules;
    return walkers.findElement(state.editor.project, 'home', 'el-img').element.props.src !== before;
  }, BEFORE);
  const src = await imageSrc();
  assert.match(src, /^data:image\/jpeg;base64,/);
  assert.deepEqual(await pictureSize(src), [1600, 1067]);
  assert.equal(await undoCount(), steps + 1, 'one undo step');
  assert.equal(await page.locator('#photoPick').evaluate((node) => node.value), '', 'the picker is cleared');
  await page.waitForFunction(() => document.querySelector('#canvas [data-el-id="el-img"] img')?.naturalWidth === 1600);

  await page.click('#btnUndo');
  assert.equal((await imageSrc()) === BEFORE, true, 'undo brings back the old picture');
  assert.equal(await page.locator('#photoPick').count(), 1, 'one picker, made once and reused');
});

test('a file that is no picture leaves the image as it was and says so', async () => {
  await fresh();
  const box = page.locator('#canvas [data-el-id="el-img"]');
  await box.waitFor();
  const steps = await undoCount();
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), box.dblclick()]);
  await chooser.setFiles({ name: 'letter.jpg', mimeType: 'image/jpeg', buffer: Buffer.from('Dear customer,') });
  // The double click selected the image, so its panel's Picture field says so.
  await page.waitForFunction(
    (text) => document.querySelector('#propBody [data-field="imgfile"]')?.closest('.field').textContent.includes(text),
    UNREADABLE,
  );
  assert.equal((await imageSrc()) === BEFORE, true, 'the image keeps its picture');
  assert.equal(await undoCount(), steps);
});

test('a photo whose image element is deleted while it is optimised is dropped', async () => {
  await fresh();
  const steps = await inEditor(
    page,
    async ({ state, actions }, bytes) => {
      const { choosePhotoFor } = await import('/page/editor/pictures.js');
      choosePhotoFor('el-img');
      const input = document.getElementById('photoPick');
      const files = new DataTransfer();
      files.items.add(new File([new Uint8Array(bytes)], 'cake.jpg', { type: 'image/jpeg' }));
      input.files = files.files;
      input.dispatchEvent(new Event('change'));
      // Deleted at once, long before the photo can be ready.
      actions.defineActions([
        {
          name: 'testDelete',
          step: 'step',
          perform: (project) => {
            const row = project.site.pages[0].sections[0].rows.find((r) => r.id === 'row-img');
            row.elements = [];
            return true;
          },
        },
      ]);
      actions.runAction('testDelete');
      return state.editor.history.undo.length;
    },
    [...photo],
  );
  await waitIntakeDone();
  assert.equal(await imageSrc(), undefined, 'the element stays deleted');
  assert.equal(await undoCount(), steps, 'the dropped photo takes no step');
  await page.click('#btnUndo');
  assert.equal((await imageSrc()) === BEFORE, true, 'undoing the delete brings back the old picture');
});

test('the tab icon: prepared while its note says so, previewed, removed; a file that is no picture changes nothing', async () => {
  await fresh();
  const input = page.locator('[data-field="faviconfile"]');
  assert.equal(await input.getAttribute('accept'), 'image/*');
  assert.equal(await noteShown('faviconfile'), false, 'no intake note before a file is chosen');
  // Every text the intake note takes, in order.
  await page.evaluate(() => {
    window.noteTexts = [];
    new MutationObserver(() => {
      const node = document.querySelector('[data-intake="faviconfile"]');
      if (node && node.textContent !== window.noteTexts.at(-1)) window.noteTexts.push(node.textContent);
    }).observe(document.getElementById('propPanel'), { subtree: true, childList: true, characterData: true });
  });
  const steps = await undoCount();
  await input.setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: wide });
  await waitForNote('faviconfile', /^(Added|Optimised)/);
  const icon = (await settings()).favicon;
  assert.match(icon, /^data:image\/png;base64,/);
  assert.deepEqual(await pictureSize(icon), [64, 64]);
  assert.equal(await undoCount(), steps + 1);
  assert.equal((await page.evaluate(() => window.noteTexts))[0], 'Preparing…');
  const preview = page.locator('.tabIcon');
  assert.equal((await preview.textContent()).trim(), 'In place.');
  assert.equal((await preview.locator('img').getAttribute('src')) === icon, true, 'the preview shows the icon');

  await input.setInputFiles({ name: 'words.png', mimeType: 'image/png', buffer: Buffer.from('not a picture') });
  const failed = await waitForNote('faviconfile', /isn't/);
  assert.equal(await failed.jsonValue(), UNREADABLE);
  assert.equal(await page.locator('[data-intake="faviconfile"]').getAttribute('class'), 'slotNote warn');
  assert.equal((await settings()).favicon === icon, true, 'the icon stays');
  assert.equal(await undoCount(), steps + 1);

  await page.click('[data-action="clear-favicon"]');
  assert.equal('favicon' in (await settings()), false);
  assert.equal(await undoCount(), steps + 2);
  assert.equal(
    (await page.locator('[data-field="faviconfile"]').evaluate((n) => n.closest('.field').textContent)).includes(
      'The small picture on the browser tab. A logo works well.',
    ),
    true,
  );
  await page.click('#btnUndo');
  assert.equal((await settings()).favicon === icon, true, 'undo brings the icon back');
});

test('the share picture: a picture of ones own is cut to 1200 by 630 and shown on the card; the card and address note follow typing', async () => {
  await fresh();
  assert.equal(await page.locator('[data-field="sharefile"]').count(), 0, 'no file field before "own" is chosen');
  await page.selectOption('[data-field="sharemode"]', 'own');
  assert.equal((await settings()).shareMode, 'own');
  const fileField = page.locator('[data-field="sharefile"]');
  assert.equal(await fileField.evaluate((n) => n.closest('.field').querySelector('label').textContent), 'Your picture');
  const steps = await undoCount();
  await fileField.setInputFiles({ name: 'shop.png', mimeType: 'image/png', buffer: wide });
  await waitForNote('sharefile', /^(Added|Optimised)/);
  const shared = (await settings()).shareImage;
  assert.match(shared, /^data:image\/jpeg;base64,/);
  assert.deepEqual(await pictureSize(shared), [1200, 630]);
  assert.equal(await undoCount(), steps + 1);
  assert.equal((await page.locator('#shareCard img').getAttribute('src')) === shared, true, 'the card shows it');
  const label = await page
    .locator('[data-field="sharefile"]')
    .evaluate((n) => n.closest('.field').querySelector('label').textContent);
  assert.equal(label, 'Change the picture');
  assert.match(
    await page.locator('[data-field="sharefile"]').evaluate((n) => n.closest('.field').textContent),
    /Tavelune trims it to the wide shape these cards use\./,
  );

  const address = page.locator('[data-field="siteurl"]');
  const addressNote = () =>
    address.evaluate((n) => {
      const note = n.closest('.field').querySelector('.slotNote');
      return [note.textContent, note.classList.contains('warn')];
    });
  await address.focus();
  await page.keyboard.type('cornershop.example');
  assert.equal(await page.locator('#shareCard .shareCard-host').textContent(), 'cornershop.example');
  assert.deepEqual(await addressNote(), ['Your pages will point to https://cornershop.example/', false]);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.field), 'siteurl', 'the field keeps the focus');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('not an address');
  assert.deepEqual(await addressNote(), [
    "That doesn't look like a web address yet. It should look like cafeluna.com.",
    true,
  ]);

  await page.click('#btnUndo');
  await page.click('#btnUndo');
  const back = await settings();
  assert.equal(back.shareMode, 'own');
  assert.equal('shareImage' in back, false, 'undo takes the picture away');
});
