// The publish dialog's form in a plain Chromium: the plain browser shows no
// Publish button, and the dialog (opened straight from its module, as the
// desktop program opens it) is clean for axe, usable with the keyboard, and
// lets plain FTP through only once its warning is accepted. Publishing
// itself is tested through the real host and real servers in publish-host.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject } from '../support/editor-page.mjs';
import { seriousViolations } from '../support/axe.mjs';
import { buildTemplateProject, templateByKey } from '../../page/model/templates.js';

// A publisher that must never be reached: the form stops before it.
const OPEN_DIALOG = `
  window.__publisherCalls = [];
  const refuse = (name) => () => { window.__publisherCalls.push(name); return Promise.reject(new Error('not here')); };
  // The host's file dialog answers with the key's path.
  window.__keyPicks = 0;
  const pickKeyFile = () => { window.__keyPicks++; return Promise.resolve('/home/anna/.ssh/id_ed25519'); };
  const publisher = { clear: refuse('clear'), stage: refuse('stage'), start: refuse('start'),
                      status: refuse('status'), cancel: refuse('cancel'), pickKeyFile };
  window.__remembered = [];
  return import('./export/publish-dialog.js').then(({ openPublishDialog }) => {
    const { editor } = window.__editorState;
    openPublishDialog({ project: editor.project, publisher, rememberPlace: (p) => window.__remembered.push(p) });
    return true;
  });`;

test('publish dialog: hidden in the browser; axe-clean, keyboard-usable form; plain FTP only behind its warning', async () => {
  const b = await openEditor();
  const { page } = b;
  try {
    const project = buildTemplateProject(templateByKey('cafe'));
    project.site.settings.publish = { kind: 'ftps', server: 'ftp.example.com', user: 'cafe', folder: 'public_html' };
    await openProject(page, project);
    assert.equal(await page.locator('#btnPublish').count(), 0, 'the plain browser has no Publish button');

    await page.evaluate(() =>
      import('./editor/state.js').then((state) => {
        window.__editorState = state;
      }),
    );
    await page.evaluate(`(() => { ${OPEN_DIALOG} })()`);
    await page.waitForSelector('#publishDialog[open]');
    // The place kept in the project fills the form; the password never is.
    assert.deepEqual(
      await page.evaluate(() =>
        ['publishKind', 'publishServer', 'publishPort', 'publishUser', 'publishFolder', 'publishPassword'].map(
          (id) => document.getElementById(id).value,
        ),
      ),
      ['ftps', 'ftp.example.com', '21', 'cafe', 'public_html', ''],
    );
    assert.equal(await page.isVisible('#publishKeyFile'), false, 'a key file is for SFTP only');
    assert.equal(await page.isVisible('#publishWarn'), true, 'the checks before export are shown');
    assert.deepEqual(await seriousViolations(page, '#publishDialog'), []);

    // Every field has a name and a note, and the keyboard reaches them in order.
    const fields = await page.evaluate(() =>
      [...document.querySelectorAll('#publishForm input, #publishForm select')]
        .filter((el) => el.offsetParent !== null)
        .map((el) => ({ id: el.id, label: el.labels?.[0]?.textContent.trim() ?? '' })),
    );
    for (const { id, label } of fields) assert.ok(label, `${id} has a label`);
    await page.focus('#publishKind');
    const order = [];
    for (let i = 0; i < 6; i++) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, [
      'publishServer',
      'publishPort',
      'publishUser',
      'publishPassword',
      'publishKeep',
      'publishFolder',
    ]);

    // Plain FTP: the warning appears, and Publish stops at the form until it is accepted.
    await page.focus('#publishKind');
    await page.selectOption('#publishKind', 'ftp');
    assert.equal(await page.isVisible('#publishFtpWarn'), true);
    assert.match(await page.textContent('#publishFtpWarn'), /password and your files as readable text/);
    assert.deepEqual(await seriousViolations(page, '#publishDialog'), []);
    await page.click('#publishGo');
    assert.equal(await page.isVisible('#publishFormProblem'), true);
    assert.match(await page.textContent('#publishFormProblem'), /readable/);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'publishFtpOk');
    assert.deepEqual(await page.evaluate(() => window.__publisherCalls), []);

    // A missing server is named before anything is sent.
    await page.selectOption('#publishKind', 'sftp');
    assert.equal(await page.inputValue('#publishPort'), '22', 'the port follows the kind');
    await page.fill('#publishServer', '');
    await page.click('#publishTest');
    assert.match(await page.textContent('#publishFormProblem'), /server address/);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'publishServer');
    assert.deepEqual(await page.evaluate(() => window.__publisherCalls), []);

    // SFTP offers a key file, chosen in the host's file dialog with the keyboard.
    assert.equal(await page.isVisible('#publishKeyPick'), true);
    assert.equal(await page.getAttribute('#publishKeyPick', 'aria-label'), 'Choose a key file');
    await page.focus('#publishKeyFile');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'publishKeyPick');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('publishKeyFile').value !== '');
    assert.equal(await page.inputValue('#publishKeyFile'), '/home/anna/.ssh/id_ed25519');
    assert.equal(await page.evaluate(() => window.__keyPicks), 1);
    assert.deepEqual(await seriousViolations(page, '#publishDialog'), []);

    // Escape closes the form.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('publishDialog').open);
  } finally {
    await b.close();
  }
});
