// The publish dialog: where the site goes (kind, server, port, user,
// password or key file, folder), then the upload with its progress line and
// Cancel, and at the end the site's address or what went wrong with what to
// try. The host does the transfer (`publisher`: the desktop platform's
// {clear, stage, start, status, cancel}); the dialog hands it the files the
// export writes. Its markup is built here the first time it opens.
import { lazyDialog } from '../lib/dom.js';
import { asObject } from '../model/values.js';
import { siteAddress } from '../model/settings.js';
import { defaultPort, readPublishPlace } from '../model/publish-place.js';
import { exportChecks } from '../checks/export-checks.js';
import { showFindings } from './dialog.js';
import { exportFileSet } from './fileset.js';
import { FIELD_NOTES, PLAIN_FTP_WARNING, doneText, problemText, progressLine, trustText } from './publish-texts.js';

const POLL_MS = 200;

const field = (id, label, input, note) =>
  `<div class="publishField"><label for="${id}">${label}</label>${input}` +
  (note ? `<p class="publishNote" id="${id}Note">${note}</p>` : '') +
  '</div>';

const DIALOG_MARKUP = `
<h2 id="publishTitle">Publish your website</h2>
<div id="publishWarn" aria-live="polite" hidden></div>
<form id="publishForm" novalidate>
<p>Tavelune puts your website on your web host and, next time, sends only what changed. Your host’s welcome e-mail or control panel has what is asked here.</p>
${field(
  'publishKind',
  'How to connect',
  '<select id="publishKind" aria-describedby="publishKindNote"><option value="sftp">SFTP (recommended)</option><option value="ftps">FTP with TLS</option><option value="ftp">Plain FTP, not secure</option></select>',
  FIELD_NOTES.kind,
)}
<div id="publishFtpWarn" class="publishWarnBox" hidden><p>${PLAIN_FTP_WARNING}</p><label><input type="checkbox" id="publishFtpOk"> I understand that my password travels readable</label></div>
<div class="publishRow">
${field('publishServer', 'Server address', '<input id="publishServer" type="text" autocomplete="off" spellcheck="false" aria-describedby="publishServerNote">', FIELD_NOTES.server)}
${field('publishPort', 'Port', '<input id="publishPort" type="number" min="1" max="65535" inputmode="numeric" aria-describedby="publishPortNote">', FIELD_NOTES.port)}
</div>
${field('publishUser', 'User name', '<input id="publishUser" type="text" autocomplete="off" spellcheck="false" aria-describedby="publishUserNote">', FIELD_NOTES.user)}
${field('publishPassword', 'Password', '<input id="publishPassword" type="password" autocomplete="off" aria-describedby="publishPasswordNote">', FIELD_NOTES.password)}
<label class="publishCheck"><input type="checkbox" id="publishKeep" checked> Remember the password on this computer</label>
<div id="publishKeyField">${field(
  'publishKeyFile',
  'Key file (optional)',
  '<div class="publishPick"><input id="publishKeyFile" type="text" autocomplete="off" spellcheck="false" aria-describedby="publishKeyFileNote"><button type="button" id="publishKeyPick" aria-label="Choose a key file" hidden>Choose…</button></div>',
  FIELD_NOTES.keyFile,
)}</div>
${field('publishFolder', 'Folder on the server', '<input id="publishFolder" type="text" autocomplete="off" spellcheck="false" aria-describedby="publishFolderNote">', FIELD_NOTES.folder)}
<p id="publishFormProblem" class="publishProblem" role="alert" hidden></p>
</form>
<div id="publishProgress" hidden>
<p id="publishProgressLine" role="status"></p>
<progress id="publishBar" max="1" value="0" aria-label="How much is sent"></progress>
</div>
<div id="publishTrust" hidden>
<h3 id="publishTrustTitle"></h3>
<p id="publishTrustBody"></p>
<p><code id="publishFingerprint"></code></p>
</div>
<div id="publishResult" hidden>
<h3 id="publishResultTitle"></h3>
<p id="publishResultBody"></p>
<p id="publishAddressLine" hidden><a id="publishOpen" href="#" target="_blank" rel="noopener">Open it</a></p>
</div>
<div class="actions">
<button type="button" id="publishTest">Test connection</button>
<button type="button" id="publishChange" hidden>Change settings</button>
<button type="button" id="publishCancel">Cancel</button>
<button type="button" id="publishTrustGo" hidden>Trust this server</button>
<button type="button" id="publishAgain" class="primary" hidden>Try again</button>
<button type="button" id="publishGo" class="primary">Publish</button>
<button type="button" id="publishClose" class="primary" hidden>Close</button>
</div>
`;

const DIALOG_STYLE = `
#publishDialog { max-width: 36rem; }
#publishDialog .publishField { margin: 0 0 10px; }
#publishDialog .publishField label { display: block; font-weight: 600; margin: 0 0 3px; }
#publishDialog .publishField input, #publishDialog .publishField select { width: 100%; box-sizing: border-box; }
#publishDialog .publishPick { display: flex; gap: 8px; }
#publishDialog .publishPick input { flex: 1; min-width: 0; }
#publishDialog .publishRow { display: grid; grid-template-columns: 1fr 7rem; gap: 10px; }
#publishDialog .publishNote { margin: 3px 0 0; color: var(--app-muted); font-size: 12px; }
#publishDialog .publishCheck { display: flex; gap: 8px; align-items: center; margin: -4px 0 10px; }
#publishDialog .publishWarnBox { border: 1px solid var(--app-danger-text); border-radius: 6px; padding: 8px 10px; margin: 0 0 10px; }
#publishDialog .publishWarnBox p { margin: 0 0 6px; }
#publishDialog .publishProblem { color: var(--app-danger-text); }
#publishDialog #publishBar { width: 100%; }
#publishDialog #publishFingerprint { word-break: break-all; }
#publishWarn { margin: 0 0 16px; }
#publishWarn ul { margin: 0.4rem 0 0; padding-left: 1.1rem; }
#publishWarn li + li { margin-top: 0.2rem; }
#publishWarn .exportWarnHint { margin: 0.4rem 0 0; color: var(--app-muted); }
`;

// What the open dialog acts on.
let opened = null;

const byId = (doc, id) => doc.getElementById(id);

// Shows one part of the dialog: 'form', 'working', 'trust' or 'result', with its buttons.
function showPart(doc, part, { again = false, success = false } = {}) {
  byId(doc, 'publishForm').hidden = part !== 'form';
  byId(doc, 'publishWarn').hidden = part !== 'form' || byId(doc, 'publishWarn').childElementCount === 0;
  byId(doc, 'publishProgress').hidden = part !== 'working';
  byId(doc, 'publishTrust').hidden = part !== 'trust';
  byId(doc, 'publishResult').hidden = part !== 'result';
  byId(doc, 'publishTest').hidden = part !== 'form';
  byId(doc, 'publishGo').hidden = part !== 'form';
  byId(doc, 'publishTrustGo').hidden = part !== 'trust';
  byId(doc, 'publishAgain').hidden = !(part === 'result' && again);
  byId(doc, 'publishChange').hidden = !(part === 'result' && !success) && part !== 'trust';
  byId(doc, 'publishClose').hidden = !(part === 'result' && success);
  byId(doc, 'publishCancel').hidden = part === 'result' && success;
  const focus = {
    form: 'publishServer',
    working: 'publishCancel',
    trust: 'publishTrustGo',
    result: success ? 'publishClose' : again ? 'publishAgain' : 'publishChange',
  }[part];
  opened.part = part;
  byId(doc, focus)?.focus();
}

function formPlace(doc) {
  const kind = byId(doc, 'publishKind').value;
  const port = Number(byId(doc, 'publishPort').value);
  return {
    kind,
    server: byId(doc, 'publishServer').value.trim(),
    port: Number.isInteger(port) && port >= 1 && port <= 65535 ? port : defaultPort(kind),
    user: byId(doc, 'publishUser').value.trim(),
    folder: byId(doc, 'publishFolder').value.trim(),
    keyFile: kind === 'sftp' ? byId(doc, 'publishKeyFile').value.trim() : '',
  };
}

// The first thing wrong with the form, as a sentence and the field to fix, or null.
function formProblem(doc, place) {
  if (place.server === '') return { text: 'Type the server address your web host gave you.', id: 'publishServer' };
  if (/[\s/@]/.test(place.server))
    return { text: 'Type the server’s address on its own, such as ftp.example.com.', id: 'publishServer' };
  const port = Number(byId(doc, 'publishPort').value);
  if (byId(doc, 'publishPort').value !== '' && !(Number.isInteger(port) && port >= 1 && port <= 65535))
    return { text: 'The port is a whole number from 1 to 65535.', id: 'publishPort' };
  if (place.user === '') return { text: 'Type the user name your web host gave you.', id: 'publishUser' };
  if (place.keyFile !== '' && !place.keyFile.startsWith('/'))
    return { text: 'Type the key file’s full place, starting with /.', id: 'publishKeyFile' };
  if (place.kind === 'ftp' && !byId(doc, 'publishFtpOk').checked)
    return { text: 'Plain FTP sends your password readable: tick the box if you want it anyway.', id: 'publishFtpOk' };
  return null;
}

function followKind(doc) {
  const kind = byId(doc, 'publishKind').value;
  byId(doc, 'publishFtpWarn').hidden = kind !== 'ftp';
  byId(doc, 'publishKeyField').hidden = kind !== 'sftp';
  const port = byId(doc, 'publishPort');
  if (port.value === '' || port.value === String(defaultPort(kind === 'sftp' ? 'ftps' : 'sftp')))
    port.value = String(defaultPort(kind));
}

function fillForm(doc, place) {
  byId(doc, 'publishKind').value = place?.kind ?? 'sftp';
  byId(doc, 'publishServer').value = place?.server ?? '';
  byId(doc, 'publishPort').value = String(place?.port ?? defaultPort(place?.kind ?? 'sftp'));
  byId(doc, 'publishUser').value = place?.user ?? '';
  byId(doc, 'publishFolder').value = place?.folder ?? '';
  byId(doc, 'publishKeyFile').value = place?.keyFile ?? '';
  byId(doc, 'publishPassword').value = '';
  byId(doc, 'publishFtpOk').checked = false;
  byId(doc, 'publishFormProblem').hidden = true;
  followKind(doc);
}

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function showResult(doc, title, body, { again = false, success = false, address = '' } = {}) {
  byId(doc, 'publishResultTitle').textContent = title;
  byId(doc, 'publishResultBody').textContent = body;
  byId(doc, 'publishAddressLine').hidden = !address;
  byId(doc, 'publishOpen').href = address || '#';
  showPart(doc, 'result', { again, success });
}

// Hands the site's files to the host, exactly as Export writes them.
async function stageSite(publisher, project) {
  const settings = asObject(asObject(asObject(project).site).settings);
  const files = await exportFileSet(project, settings.includeCredit !== false);
  await publisher.clear();
  const encoder = new TextEncoder();
  for (const { name, data } of files)
    await publisher.stage(name, typeof data === 'string' ? encoder.encode(data) : data);
}

// One run: a publish or a connection test, with a fingerprint the person trusted.
async function run(doc, { test = false, trust = '', again = false } = {}) {
  const { project, publisher, rememberPlace } = opened;
  const place = again || trust ? opened.place : formPlace(doc);
  if (!again && !trust) {
    const problem = formProblem(doc, place);
    const shown = byId(doc, 'publishFormProblem');
    shown.hidden = !problem;
    if (problem) {
      shown.textContent = problem.text;
      byId(doc, problem.id).focus();
      return;
    }
    opened.place = place;
    rememberPlace(place);
  }
  const password = byId(doc, 'publishPassword').value;
  const keep = byId(doc, 'publishKeep').checked;
  const line = byId(doc, 'publishProgressLine');
  const bar = byId(doc, 'publishBar');
  line.textContent = `Connecting to ${place.server}…`;
  bar.value = 0;
  showPart(doc, 'working');
  const runNumber = ++opened.runs;
  let status;
  try {
    if (!test && !again) {
      line.textContent = 'Getting your files ready…';
      await stageSite(publisher, project);
    }
    const args = { ...place, keep, forget: !keep, test };
    if (password !== '') args.password = password;
    if (trust) args.trust = trust;
    await publisher.start(args);
    for (;;) {
      status = await publisher.status();
      if (runNumber !== opened.runs) return;
      if (status.state !== 'working') break;
      line.textContent = progressLine(status, place.server);
      bar.value = status.bytesTotal > 0 ? status.bytesDone / status.bytesTotal : 0;
      await wait(POLL_MS);
    }
  } catch (error) {
    showResult(doc, 'Couldn’t publish', String(error?.message || error), { again: true });
    return;
  }
  if (status.state === 'done') {
    if (test) {
      showResult(doc, 'The connection works', 'Tavelune could log in and write in the folder. You can publish now.', {
        again: false,
      });
      byId(doc, 'publishChange').hidden = false;
      byId(doc, 'publishChange').textContent = 'Back';
      byId(doc, 'publishChange').focus();
      return;
    }
    const address = siteAddress(asObject(asObject(project).site).settings);
    const where = address ? ` It is at ${address}.` : '';
    showResult(doc, 'Your website is online', `${doneText(status)}${where}`, { success: true, address });
    return;
  }
  if (status.state === 'cancelled') {
    showResult(
      doc,
      'Publishing stopped',
      'Your website still works as before: no page was left half-changed. Publish again to finish.',
      { again: true },
    );
    return;
  }
  if (status.problem === 'unknown-host-key' || status.problem === 'untrusted-certificate') {
    const text = trustText(status, place);
    byId(doc, 'publishTrustTitle').textContent = text.title;
    byId(doc, 'publishTrustBody').textContent = text.body;
    byId(doc, 'publishFingerprint').textContent = status.fingerprint;
    byId(doc, 'publishTrustGo').textContent = text.go;
    opened.trust = { fingerprint: status.fingerprint, test };
    showPart(doc, 'trust');
    return;
  }
  const text = problemText(status, place);
  opened.lastTest = test;
  showResult(doc, text.title, text.body, { again: !!text.again });
}

function dialogElement(doc) {
  const look = { id: 'publishDialog', labelledBy: 'publishTitle', style: DIALOG_STYLE, markup: DIALOG_MARKUP };
  return lazyDialog(doc, look, (dialog) => wireDialog(doc, dialog));
}

function wireDialog(doc, dialog) {
  byId(doc, 'publishKind').addEventListener('change', () => followKind(doc));
  byId(doc, 'publishForm').addEventListener('submit', (event) => {
    event.preventDefault();
    run(doc);
  });
  byId(doc, 'publishGo').addEventListener('click', () => run(doc));
  byId(doc, 'publishTest').addEventListener('click', () => run(doc, { test: true }));
  byId(doc, 'publishAgain').addEventListener('click', () => run(doc, { again: true, test: opened.lastTest }));
  byId(doc, 'publishTrustGo').addEventListener('click', () =>
    run(doc, { trust: opened.trust.fingerprint, test: opened.trust.test }),
  );
  byId(doc, 'publishKeyPick').addEventListener('click', async () => {
    let chosen = null;
    try {
      chosen = await opened.publisher.pickKeyFile();
    } catch (error) {
      console.error('The key file dialog failed:', error);
    }
    if (chosen) byId(doc, 'publishKeyFile').value = chosen;
    byId(doc, 'publishKeyFile').focus();
  });
  byId(doc, 'publishChange').addEventListener('click', () => {
    byId(doc, 'publishChange').textContent = 'Change settings';
    showPart(doc, 'form');
  });
  const stop = () => {
    if (opened?.part === 'working') {
      opened.publisher.cancel().catch(() => {});
      return;
    }
    dialog.close();
  };
  byId(doc, 'publishCancel').addEventListener('click', stop);
  byId(doc, 'publishClose').addEventListener('click', () => dialog.close());
  // Escape stops a running publish first; the dialog stays to say so.
  dialog.addEventListener('cancel', (event) => {
    if (opened?.part === 'working') {
      event.preventDefault();
      stop();
    }
  });
  // The password lives only in the open form.
  dialog.addEventListener('close', () => {
    byId(doc, 'publishPassword').value = '';
  });
}

// Opens the publish dialog for `project`. `publisher` is the host's
// publishing calls; `rememberPlace(place)` keeps the publishing place in the
// project (never the password).
export function openPublishDialog({ project, publisher, rememberPlace, doc = document }) {
  const dialog = dialogElement(doc);
  opened = { project, publisher, rememberPlace, place: null, runs: 0, part: 'form', lastTest: false };
  fillForm(doc, readPublishPlace(project));
  // The host's file dialog picks a key where the host offers one; the path can always be typed.
  byId(doc, 'publishKeyPick').hidden = typeof publisher.pickKeyFile !== 'function';
  showFindings(doc, exportChecks(project), 'publishWarn');
  if (!dialog.open) dialog.showModal();
  showPart(doc, 'form');
  return dialog;
}
