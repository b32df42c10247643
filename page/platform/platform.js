// The one seam between the desktop host and the plain browser: the rest of
// the page uses `platform` and never asks which of the two it runs in.
//
//   kind                        'desktop' or 'browser'
//   canAskWhereToSave()         whether Save can ask for a place (else it downloads)
//   pickSaveFile(options)       a file handle, or null when cancelled
//   writeFile(handle, data)     writes a whole file through its handle
//   download(blob, name)        offers data as a download
//   pickProjectFile(types)      {name, handle, read()} of a file to open, or null
//   canPickFolder(), pickFolder(options)   a folder handle to export into, or null
//   canOpenFolder(), openFolder(handle)    shows such a folder in the file manager (desktop only)
//   launchFile(), lastFile(), offersLastFile(), appInfo(), ready()   start-up's host calls
//   offersRecent(), recentProjects()      the projects opened or saved lately, newest
//                               first: [{path, name, folder, saved, gone}] (desktop only)
//   openRecent(path), forgetRecent(path)  a listed project's {name, text, handle}
//                               (rejects when unreadable); takes one off the list
//   tellFileState({edited, handle})        the host mirrors the file state
//   openGuide()                 opens the Start Here guide
//   askBeforeLeaving(isDirty)   asks before the page is left with unsaved work
//   canPublish(), publisher()  publishing to a web host (desktop only): the
//                               host's {clear, stage, start, status, cancel, pickKeyFile}
//   canPickScreenColour(), pickScreenColour()   the screen pipette: "#rrggbb",
//                               or null when cancelled; rejects with the host's refusal
import { browserPlatform } from './browser.js';
import { desktopPlatform } from './desktop.js';

// The bridge puts window.TaveluneHost in place before the page's scripts run.
export const platform = globalThis.TaveluneHost
  ? desktopPlatform(globalThis.TaveluneHost, globalThis)
  : browserPlatform(globalThis);
