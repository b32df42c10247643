import { test, mock } from 'node:test';
import assert from 'node:assert/strict';
import {
  createStartup,
  readStartupPreference,
  storeStartupPreference,
  startupOptions,
  versionLine,
  missingLastFileMessage,
  LARGE_FILE_LENGTH,
  GIVE_UP_BACKUP_MS,
  STARTUP_KEY,
} from '../../../page/model/startup.js';
import { TEMPLATES } from '../../../page/model/templates.js';
import { browserPlatform } from '../../../page/platform/browser.js';
import { desktopPlatform } from '../../../page/platform/desktop.js';

// The platform the page sees: over a desktop host's members, or a plain browser.
const platformOf = (host) => (host ? desktopPlatform(host, {}) : browserPlatform({}));

// Local storage as the page sees it: a string map, optionally refusing access.
function memoryStorage(initial = {}, { refuses = false } = {}) {
  const map = new Map(Object.entries(initial));
  const guard = () => {
    if (refuses) throw new Error('SecurityError');
  };
  return {
    map,
    getItem: (k) => {
      guard();
      return map.has(k) ? map.get(k) : null;
    },
    setItem: (k, v) => {
      guard();
      map.set(k, String(v));
    },
    removeItem: (k) => {
      guard();
      map.delete(k);
    },
  };
}

const goodFile = (name) => ({ name, text: '{"formatVersion":2,"site":{}}', handle: null });
const badFile = (name) => ({ name, text: 'not a project', handle: null });

// The editor side of start-up as plain records: which project is current,
// what was shown, what the host was told. Opening a file follows the rules of
// a handed-over file: held before start-up is done, checked after.
function setUp({
  host = null,
  storage = memoryStorage(),
  backup = null,
  restoreAnswer = 'fresh',
  backupLoads = true,
  later = null,
  goOnAnswers = [],
} = {}) {
  const w = {
    host,
    storage,
    backup,
    log: [],
    pending: null,
    started: false,
    opens: 0,
    dirty: false,
    project: 'default',
    template: null,
    undoSteps: 0,
    screen: false,
    messages: [],
    held: false,
    heldAt: [],
    later,
    aside: false,
    // The answers to the offer to go on without a slow backup, in turn.
    goOnAnswers: [...goOnAnswers],
  };
  w.openHandedFile = async (file) => {
    if (!file || typeof file.text !== 'string') return false;
    if (!w.started) {
      w.pending = file;
      return true;
    }
    if (file.text === 'not a project') {
      w.messages.push("That file doesn't open");
      return false;
    }
    w.opens += 1;
    w.project = `file ${file.name}`;
    w.dirty = false;
    w.screen = false;
    return true;
  };
  w.deps = {
    platform: platformOf(host),
    storage: () => w.storage,
    installGlobal: () => w.log.push('global'),
    drawInitial: () => w.log.push('drawn'),
    getPendingFile: () => w.pending,
    setPendingFile: (f) => {
      w.pending = f;
    },
    takePendingFile: () => {
      const f = w.pending;
      w.pending = null;
      return f;
    },
    markStarted: () => {
      w.started = true;
    },
    openCount: () => w.opens,
    openHandedFile: (f) => w.openHandedFile(f),
    readBackup: async () => w.backup,
    // Whether this run's backup writes are held, as each step of the start sees it.
    holdBackup: () => {
      w.held = true;
      return () => {
        w.held = false;
      };
    },
    askRestore: async (kind) => {
      w.heldAt.push([kind === 'later' ? 'later question' : 'question', w.held]);
      w.log.push('restore question');
      return typeof restoreAnswer === 'function' ? restoreAnswer(kind) : restoreAnswer;
    },
    offerGoingOn: () => {
      w.heldAt.push(['offer', w.held]);
      return { answer: Promise.resolve(w.goOnAnswers.shift() ?? 'wait'), close: () => {} };
    },
    setBackupAside: () => {
      w.heldAt.push(['aside', w.held]);
      w.aside = true;
    },
    readLaterBackup: () => w.later,
    dropLaterBackup: () => {
      w.heldAt.push(['clear later', w.held]);
      w.later = null;
    },
    dropEarlierBackup: () => {
      w.heldAt.push(['clear', w.held]);
      w.backup = null;
    },
    restoreBackup: (text) => {
      w.heldAt.push(['restore', w.held]);
      if (!backupLoads) {
        w.messages.push("That file doesn't open");
        return false;
      }
      w.project = `restored ${text}`;
      w.dirty = true;
      return true;
    },
    clearBackup: () => {
      w.heldAt.push(['clear own', w.held]);
      w.backup = null;
    },
    takeUndoStep: () => {
      w.undoSteps += 1;
    },
    useProject: (project, template) => {
      w.project = project.site.pages[0].name;
      w.template = template ? template.key : null;
      w.dirty = false;
    },
    confirmReplace: (sentence, action) => {
      w.log.push(sentence);
      action();
    },
    showStartScreen: () => {
      w.screen = true;
    },
    hideStartScreen: () => {
      w.screen = false;
    },
    showMessage: (title, body) => w.messages.push(`${title} / ${body}`),
  };
  w.startup = createStartup(w.deps);
  return w;
}

// A desktop host with the members the start-up asks; each answer can be a
// value, a rejection, or a promise the test settles later.
function desktopHost({ launch = null, last = null, info = { version: '1.0.9', system: 'Linux' }, failing = [] } = {}) {
  const calls = [];
  const answer =
    (name, value) =>
    (...args) => {
      calls.push(name);
      if (failing.includes(name)) return Promise.reject(new Error(`${name} failed`));
      return typeof value === 'function' ? value(...args) : Promise.resolve(value);
    };
  return {
    calls,
    launchFile: answer('launchFile', launch),
    lastFile: answer('lastFile', last),
    appInfo: answer('appInfo', info),
    ready: answer('ready', undefined),
    openGuide: answer('openGuide', undefined),
  };
}

test('the start-up preference: stored values, the host condition and storage failures', () => {
  const host = desktopHost();
  const cases = [
    [{}, null, 'gallery'],
    [{ [STARTUP_KEY]: 'blank' }, null, 'blank'],
    [{ [STARTUP_KEY]: 'last' }, host, 'last'],
    [{ [STARTUP_KEY]: 'last' }, null, 'gallery'], // a plain browser has no last file
    [{ [STARTUP_KEY]: 'last' }, { launchFile() {} }, 'gallery'],
    [{ [STARTUP_KEY]: 'sometimes' }, host, 'gallery'],
    [{ [STARTUP_KEY]: 'gallery' }, host, 'gallery'],
  ];
  for (const [stored, h, expected] of cases) {
    assert.equal(readStartupPreference(memoryStorage(stored), platformOf(h)), expected, JSON.stringify(stored));
  }
  assert.equal(
    readStartupPreference(memoryStorage({ [STARTUP_KEY]: 'blank' }, { refuses: true }), platformOf(host)),
    'gallery',
  );

  const storage = memoryStorage();
  storeStartupPreference(storage, 'blank');
  assert.equal(storage.map.get(STARTUP_KEY), 'blank');
  storeStartupPreference(storage, 'gallery');
  assert.equal(storage.map.has(STARTUP_KEY), false, 'the default is stored as no key');
  assert.doesNotThrow(() => storeStartupPreference(memoryStorage({}, { refuses: true }), 'last'));
});

test('the start-up lists offer "the last file" only with a host that has it, in both wordings', () => {
  assert.deepEqual(startupOptions(platformOf(desktopHost()), 'start'), [
    { value: 'gallery', label: 'Show this start screen' },
    { value: 'last', label: 'Open the last file I worked on' },
    { value: 'blank', label: 'Start with an empty page' },
  ]);
  assert.deepEqual(
    startupOptions(platformOf(undefined), 'about').map((o) => o.label),
    ['Show the start screen', 'Start with an empty page'],
  );
});

test('the version line keeps a safe version and names the system', () => {
  const cases = [
    [{ version: '1.0.9', system: 'Linux' }, 'Version 1.0.9 for Linux.'],
    [{ version: '1.0.9', system: 'Mac' }, 'Version 1.0.9 for the Mac.'],
    [{ version: '1.0.9', system: 'Windows' }, 'Version 1.0.9 for Windows.'],
    [{ version: '1.0.9', system: 'Plan 9' }, 'Version 1.0.9.'],
    [{ version: '<b>2.0</b> beta', system: 'Linux' }, 'Version b2.0bbeta for Linux.'],
    [{ version: '1234567890.1234567890.99', system: 'Linux' }, 'Version 1234567890.123456789 for Linux.'],
    [{ version: '', system: 'Linux' }, ''],
    [{ version: 109, system: 'Linux' }, ''],
    [null, ''],
  ];
  for (const [info, line] of cases) assert.equal(versionLine(info), line, JSON.stringify(info));
});

test('boot without a host and without a backup shows the start screen and sends no ready', async () => {
  const w = setUp();
  await w.startup.bootPage();
  assert.deepEqual(w.log, ['global', 'drawn']);
  assert.equal(w.screen, true);
  assert.equal(w.project, 'default');
  assert.equal(w.startup.isStartupDone(), true);
});

test('each preference at start, with a host', async () => {
  const cases = [
    [undefined, { screen: true, project: 'default' }],
    ['blank', { screen: false, project: 'My Site', undoSteps: 1, template: null }],
    ['last', { screen: false, project: 'file Corner Shop.tavelune' }],
  ];
  for (const [stored, expected] of cases) {
    const host = desktopHost({ last: goodFile('Corner Shop.tavelune') });
    const w = setUp({ host, storage: memoryStorage(stored ? { [STARTUP_KEY]: stored } : {}) });
    await w.startup.bootPage();
    for (const [key, value] of Object.entries(expected)) assert.equal(w[key], value, `${stored}: ${key}`);
    assert.deepEqual(
      host.calls.filter((c) => c === 'ready'),
      ['ready'],
      `${stored}: ready once`,
    );
    assert.equal(w.startup.reportedSystem(), 'Linux');
  }
});

test('the last file: missing, bad, refused or failing all end on the start screen', async () => {
  const cases = [
    [
      { missing: 'Corner Shop.tavelune' },
      [`Your last file isn't there / ${missingLastFileMessage('Corner Shop.tavelune').body}`],
    ],
    [badFile('broken.tavelune'), ["That file doesn't open"]],
    [null, []],
    ['throws', []],
  ];
  assert.equal(
    missingLastFileMessage('Corner Shop.tavelune').body,
    "Tavelune couldn't find \u201cCorner Shop.tavelune\u201d. It may have been moved, renamed or deleted. " +
      'Pick a starting point, or press Open to look for it.',
  );
  for (const [answer, messages] of cases) {
    const host = desktopHost({ last: answer, failing: answer === 'throws' ? ['lastFile'] : [] });
    const w = setUp({ host, storage: memoryStorage({ [STARTUP_KEY]: 'last' }) });
    await w.startup.bootPage();
    assert.equal(w.screen, true, JSON.stringify(answer));
    assert.equal(w.project, 'default');
    assert.deepEqual(w.messages, messages);
    assert.ok(host.calls.includes('ready'));
  }
});

test('a file handed over while the last file is being asked for wins over the late answer', async () => {
  let answerLast;
  const host = desktopHost({
    last: () =>
      new Promise((r) => {
        answerLast = r;
      }),
  });
  const w = setUp({ host, storage: memoryStorage({ [STARTUP_KEY]: 'last' }) });
  const booting = w.startup.bootPage();
  await new Promise((r) => setImmediate(r));
  assert.equal(typeof answerLast, 'function', 'the last file was asked for');
  await w.openHandedFile(goodFile('Arrived.tavelune'));
  answerLast(goodFile('Old.tavelune'));
  await booting;
  assert.equal(w.project, 'file Arrived.tavelune');
  assert.equal(w.screen, false);
});

test('a launch file is opened instead of the preference; a bad one leaves its message over the start screen', async () => {
  for (const [file, project, screen] of [
    [goodFile('Shop.tavelune'), 'file Shop.tavelune', false],
    [badFile('x.tavelune'), 'default', true],
  ]) {
    const host = desktopHost({ launch: file });
    const w = setUp({ host, storage: memoryStorage({ [STARTUP_KEY]: 'blank' }) });
    await w.startup.bootPage();
    assert.equal(w.project, project);
    assert.equal(w.screen, screen);
    assert.equal(w.undoSteps, 0, 'the blank preference was not applied');
  }
  // A file that arrived before the launch file was asked for stays pending.
  const host = desktopHost({ launch: goodFile('Launch.tavelune') });
  const w = setUp({ host });
  w.pending = goodFile('Earlier.tavelune');
  await w.startup.bootPage();
  assert.equal(w.project, 'file Earlier.tavelune');
});

test('the window shows before a large launch file is opened, and only once', async () => {
  for (const [length, readyFirst] of [
    [100, false],
    [LARGE_FILE_LENGTH, true],
  ]) {
    const file = { name: 'Gallery.tavelune', text: `{"formatVersion":2,"site":{}}${' '.repeat(length)}`, handle: null };
    const host = desktopHost({ launch: file });
    const w = setUp({ host });
    const open = w.openHandedFile;
    w.openHandedFile = (f) => {
      host.calls.push('open');
      return open(f);
    };
    await w.startup.bootPage();
    assert.equal(w.project, 'file Gallery.tavelune');
    const order = host.calls.filter((c) => c === 'ready' || c === 'open');
    assert.deepEqual(order, readyFirst ? ['ready', 'open'] : ['open', 'ready'], `a file of ${length} characters`);
  }
});

test('host calls that fail never stop the start', async () => {
  const host = desktopHost({ failing: ['launchFile', 'appInfo', 'ready', 'lastFile'] });
  const w = setUp({ host, storage: memoryStorage({ [STARTUP_KEY]: 'last' }) });
  await w.startup.bootPage();
  assert.equal(w.screen, true);
  assert.equal(w.startup.reportedSystem(), null);
  assert.ok(host.calls.includes('ready'));
});

test('a backup leads to the restore question; the window shows with it', async () => {
  const cases = [
    // answer, launch file, backup loads, project after, dirty, screen, backup left
    ['restore', null, true, 'restored {backup}', true, false, '{backup}'],
    ['restore', goodFile('Launch.tavelune'), true, 'restored {backup}', true, false, '{backup}'],
    ['fresh', goodFile('Launch.tavelune'), true, 'file Launch.tavelune', false, false, null],
    ['fresh', null, true, 'default', false, true, null],
    ['restore', null, false, 'default', false, true, '{backup}'],
  ];
  for (const [answer, launch, loads, project, dirty, screen, backupLeft] of cases) {
    const host = desktopHost({ launch });
    const w = setUp({ host, backup: '{backup}', restoreAnswer: answer, backupLoads: loads });
    const replaceAsked = [];
    // With restored (unsaved) work, opening the launch file must ask first.
    w.openHandedFile = async (file) => {
      if (!w.started) {
        w.pending = file;
        return true;
      }
      if (w.dirty) {
        replaceAsked.push(file.name);
        return true;
      }
      w.opens += 1;
      w.project = `file ${file.name}`;
      return true;
    };
    await w.startup.bootPage();
    const label = `${answer} with ${launch ? 'a launch file' : 'no file'}${loads ? '' : ', unreadable backup'}`;
    assert.equal(w.log.includes('restore question'), true, label);
    assert.equal(w.project, project, label);
    assert.equal(w.dirty, dirty, label);
    assert.equal(w.screen, screen, label);
    assert.equal(w.backup, backupLeft, label);
    assert.deepEqual(replaceAsked, answer === 'restore' && launch && loads ? ['Launch.tavelune'] : [], label);
    assert.equal(host.calls.filter((c) => c === 'ready').length, 1, label);
  }
});

test('writes of this run wait until the earlier backup is answered; a damaged one is named', async () => {
  const cases = [
    // backup, answer, held at each step, message
    [null, 'fresh', [], null],
    [
      '{backup}',
      'restore',
      [
        ['question', true],
        ['restore', true],
      ],
      null,
    ],
    [
      '{backup}',
      'fresh',
      [
        ['question', true],
        ['clear', true],
      ],
      null,
    ],
    [
      { damaged: true },
      'fresh',
      [],
      "Unsaved work can't be restored / We found changes from last time that weren't saved, but some of their pictures are missing from the browser's storage, so Tavelune can't bring them back.",
    ],
    [
      { damaged: true, unreadable: true },
      'fresh',
      [],
      "Unsaved work can't be restored / We found changes from last time that weren't saved, but the browser's storage would not give them back, so Tavelune can't restore them.",
    ],
  ];
  for (const [backup, answer, heldAt, message] of cases) {
    const w = setUp({ backup, restoreAnswer: answer });
    await w.startup.bootPage();
    const label = `${JSON.stringify(backup)} answered ${answer}`;
    assert.deepEqual(w.heldAt, heldAt, label);
    assert.equal(w.held, false, `${label}: released at the end`);
    assert.deepEqual(w.messages, message ? [message] : [], label);
    if (backup?.damaged) assert.equal(w.backup, backup, `${label}: kept`);
  }
});

test('a slow backup read shows the window before its answer, and the question once it comes', async () => {
  const host = desktopHost();
  const w = setUp({ host });
  let answer;
  w.startup = createStartup({ ...w.deps, readBackup: () => new Promise((resolve) => (answer = resolve)) });
  const booting = w.startup.bootPage();
  const deadline = Date.now() + 30000;
  while (!host.calls.includes('ready')) {
    assert.ok(Date.now() < deadline, 'waited for the window to be shown while the backup is read');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.equal(w.log.includes('restore question'), false, 'the window shows while the read goes on');
  assert.equal(w.held, true);
  answer('{backup}');
  await booting;
  assert.equal(w.log.includes('restore question'), true);
  assert.equal(w.held, false);
});

test("a later run's backup kept apart is asked about after the earlier one, and both can come back", async () => {
  const cases = [
    // earlier backup, later backup, answers by kind, held at each step, project at the end
    [
      '{earlier}',
      '{later}',
      { earlier: 'restore', later: 'restore' },
      [
        ['question', true],
        ['restore', true],
        ['later question', true],
        ['restore', true],
      ],
      'restored {later}',
    ],
    [
      '{earlier}',
      '{later}',
      { earlier: 'restore', later: 'fresh' },
      [
        ['question', true],
        ['restore', true],
        ['later question', true],
        ['clear later', true],
      ],
      'restored {earlier}',
    ],
    [
      null,
      '{later}',
      { later: 'fresh' },
      [
        ['later question', true],
        ['clear later', true],
      ],
      'default',
    ],
    [null, null, {}, [], 'default'],
  ];
  for (const [backup, later, answers, heldAt, project] of cases) {
    const w = setUp({ backup, later, restoreAnswer: (kind) => answers[kind] });
    await w.startup.bootPage();
    const label = `${backup} and ${later} answered ${JSON.stringify(answers)}`;
    assert.deepEqual(w.heldAt, heldAt, label);
    assert.equal(w.project, project, label);
    assert.equal(w.held, false, `${label}: released at the end`);
    assert.equal(w.screen, project === 'default', `${label}: the start screen only without restored work`);
  }
});

test('storage that never answers brings the offer to go on; going on leaves the backup unread and puts this run apart', async () => {
  mock.timers.enable({ apis: ['setTimeout'] });
  try {
    const w = setUp({ backup: '{unread}', later: '{later}', goOnAnswers: ['wait', 'go on'] });
    let passed = null;
    w.startup = createStartup({
      ...w.deps,
      readBackup: (until) => {
        passed = until;
        return new Promise(() => {});
      },
    });
    w.deps.setPendingFile(goodFile('Handed.tavelune'));
    const booting = w.startup.bootPage();
    const settle = () => new Promise((resolve) => setImmediate(resolve));
    await settle();
    mock.timers.tick(GIVE_UP_BACKUP_MS - 1);
    await settle();
    assert.deepEqual(w.heldAt, [], 'no offer before its time');
    mock.timers.tick(1);
    await settle();
    assert.deepEqual(w.heldAt, [['offer', true]], 'offered; "Keep Waiting" waits on');
    mock.timers.tick(GIVE_UP_BACKUP_MS);
    await booting;
    assert.equal(await Promise.race([passed.then(() => true), settle().then(() => false)]), true, 'the read is told');
    assert.deepEqual(w.heldAt, [
      ['offer', true],
      ['offer', true],
      ['aside', true],
      ['later question', true],
      ['clear later', true],
    ]);
    assert.equal(w.backup, '{unread}', 'the unread backup was never touched');
    assert.equal(w.aside, true);
    assert.equal(w.held, false, 'this run backs up again, apart');
    assert.equal(w.project, 'file Handed.tavelune', 'the held file is opened');
  } finally {
    mock.timers.reset();
  }
});

test('choosing a tile asks about unsaved work, then starts the template as one undo step', () => {
  const w = setUp();
  w.backup = 'old work';
  w.screen = true;
  w.startup.chooseStart(TEMPLATES[0]);
  assert.equal(w.log.at(-1), 'Starting from the Café / Restaurant template replaces the page.');
  assert.equal(w.project, "Your Café's Name");
  assert.equal(w.template, 'cafe');
  assert.equal(w.undoSteps, 1);
  assert.equal(w.screen, false);
  assert.equal(w.backup, null);
  w.startup.chooseStart(null);
  assert.equal(w.log.at(-1), 'Starting from a Blank Canvas replaces the page.');
  assert.equal(w.project, 'My Site');
  assert.equal(w.template, null);
  assert.equal(w.undoSteps, 2);
});
