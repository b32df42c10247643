// The desktop host's side of the platform, over the bridge's
// window.TaveluneHost. The bridge also puts host-backed save and folder
// pickers on the window, so saving, writing and exporting go the browser's
// way. Every host call is optional: a member the host lacks, or a call that
// fails, counts as no answer.
import { browserPlatform } from './browser.js';

export function desktopPlatform(host, win) {
  const offers = (member) => typeof host?.[member] === 'function';
  // The member's answer, or null when it is missing or fails.
  const ask = async (member, ...args) => {
    if (!offers(member)) return null;
    try {
      return (await host[member](...args)) ?? null;
    } catch {
      return null;
    }
  };
  // Calls a member whose answer nobody waits for; failures are ignored.
  const tell = (member, ...args) => {
    if (!offers(member)) return;
    try {
      Promise.resolve(host[member](...args)).catch(() => {});
    } catch {
      // The host's courtesy calls never interrupt the page.
    }
  };
  const browser = browserPlatform(win);

  return {
    ...browser,
    kind: 'desktop',

    // The host's own open dialog; it hands back the file's text with it.
    async pickProjectFile(types) {
      if (!offers('pickProjectFile')) return browser.pickProjectFile(types);
      const file = await host.pickProjectFile();
      if (!file) return null;
      return { name: file.name, handle: file.handle, read: async () => file.text };
    },

    // The file the program was started with: `{name, text, handle}` or null.
    launchFile: () => ask('launchFile'),
    offersLastFile: () => offers('lastFile'),
    // The last project: a file object, `{missing: name}`, or null.
    lastFile: () => ask('lastFile'),
    // The projects opened or saved lately (see platform.js); the host reopens
    // them by path.
    offersRecent: () => offers('recentProjects'),
    recentProjects: async () => {
      const list = await ask('recentProjects');
      return Array.isArray(list) ? list : [];
    },
    // A listed project's file object; rejects with the host's text when it
    // cannot be read.
    openRecent: async (path) => {
      if (!offers('openRecent')) return null;
      return (await host.openRecent(path)) ?? null;
    },
    forgetRecent: async (path) => {
      const list = await ask('forgetRecent', path);
      return Array.isArray(list) ? list : [];
    },
    // A promise of the host's version record, or null when it has none.
    appInfo: () => (offers('appInfo') ? ask('appInfo') : null),
    ready: () => tell('ready'),
    tellFileState: (state) => tell('fileState', state),

    // The screen pipette, where the host offers it. Unlike the courtesy calls,
    // a refusal (a pick already open, a screen that cannot be read) rejects
    // with the host's text, so that the person learns why nothing was picked.
    canPickScreenColour: () => offers('pickColour'),
    pickScreenColour: async () => (offers('pickColour') ? ((await host.pickColour()) ?? null) : null),

    // Publishing to a web host, where the host offers it: `publisher()` is
    // the bridge's {clear, stage, start, status, cancel}, whose calls reject
    // with the host's text.
    canPublish: () => typeof host?.publish?.start === 'function',
    publisher: () => (typeof host?.publish?.start === 'function' ? host.publish : null),

    // Shows the folder an export went into in the system's file manager.
    canOpenFolder: () => offers('openFolder'),
    openFolder: (handle) => tell('openFolder', handle),

    openGuide() {
      if (offers('openGuide')) tell('openGuide');
      else browser.openGuide();
    },

    // The host's close handshake asks before the window closes.
    askBeforeLeaving() {},
  };
}
