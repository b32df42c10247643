// The desktop host's bridge: injected by the host into the editor's top
// document ahead of the page's own script. It gives the page
// window.TaveluneHost, replaces the save and folder pickers with the system's
// dialogs and host writes, mirrors the title onto the window, installs the
// host's close and arrival hooks, and sends outside links to the person's own
// programs. A plain script, run once per document.
(function () {
  'use strict';
  if (window.__taveluneBridge === true) return;
  window.__taveluneBridge = true;

  // Captured before any page script runs, so the page cannot redirect host
  // calls or watch them through a replaced built-in.
  var nativeFetch = window.fetch.bind(window);
  var bare = Object.create.bind(Object, null);
  var ownKeys = Object.keys;
  var Bytes = Uint8Array;
  var INVOKE = 'tavelune://app/__invoke/';
  // The host puts its secret of this run here; it answers only calls that carry it.
  var TOKEN = '%BRIDGE_TOKEN%';

  // Calls a host command. `args` is a JSON object, or raw bytes (Uint8Array)
  // sent with `options.headers`. Resolves to the JSON result or a Uint8Array;
  // rejects with an Error whose message is the host's text. The request and
  // its headers are objects without a prototype: a setter or getter that the
  // page planted on Object.prototype (for a header's name, or for a member
  // that fetch reads from its options) never runs on them, so it never sees
  // the token.
  function invoke(command, args, options) {
    var headers = bare();
    var extra = (options && options.headers) || {};
    var names = ownKeys(extra);
    for (var i = 0; i < names.length; i++) headers[names[i]] = extra[names[i]];
    headers['x-tavelune-bridge'] = TOKEN;
    var init = bare();
    init.method = 'POST';
    init.headers = headers;
    if (args instanceof Bytes) {
      headers['content-type'] = 'application/octet-stream';
      init.body = args;
    } else {
      headers['content-type'] = 'application/json';
      init.body = JSON.stringify(args === undefined ? {} : args);
    }
    return nativeFetch(INVOKE + command, init).then(function (response) {
      if (!response.ok) {
        return response.text().then(function (text) {
          throw new Error(text);
        });
      }
      var type = response.headers.get('content-type') || '';
      if (type.indexOf('application/json') === 0) return response.json();
      return response.arrayBuffer().then(function (buffer) {
        return new Uint8Array(buffer);
      });
    });
  }

  function fireAndForget(command, args) {
    invoke(command, args).catch(function () {});
  }

  function baseName(path) {
    var text = String(path);
    return text.slice(Math.max(text.lastIndexOf('\\'), text.lastIndexOf('/')) + 1);
  }

  function abortError() {
    return new DOMException('The user aborted a request.', 'AbortError');
  }

  var pathOf = new WeakMap();

  function toBytes(data) {
    if (data !== null && typeof data === 'object' && data.type === 'write' && 'data' in data) data = data.data;
    if (typeof data === 'string') return Promise.resolve(new TextEncoder().encode(data));
    if (typeof Blob !== 'undefined' && data instanceof Blob) {
      return data.arrayBuffer().then(function (buffer) {
        return new Uint8Array(buffer);
      });
    }
    if (data instanceof ArrayBuffer) return Promise.resolve(new Uint8Array(data.slice(0)));
    if (ArrayBuffer.isView(data)) {
      return Promise.resolve(new Uint8Array(data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength)));
    }
    return Promise.reject(new TypeError('Tavelune cannot write this kind of data.'));
  }

  // Each write's bytes are taken at once (a Blob's arrive later), and they
  // reach the file in the order the writes were made, awaited or not.
  function makeWritable(path) {
    var chunks = [];
    var state = 'open';
    return {
      write: function (data) {
        if (state !== 'open') return Promise.reject(new TypeError('This file is already closed.'));
        var bytes = toBytes(data);
        chunks.push(
          bytes.catch(function () {
            return null;
          }),
        );
        return bytes.then(function () {});
      },
      close: function () {
        // An aborted writable leaves the file as it was.
        if (state === 'aborted') return Promise.resolve();
        // A second close must never write the file again (it would empty it).
        if (state === 'closed') return Promise.reject(new TypeError('This file is already closed.'));
        state = 'closed';
        var pending = chunks;
        chunks = [];
        return Promise.all(pending)
          .then(function (parts) {
            parts = parts.filter(Boolean);
            var length = parts.reduce(function (sum, c) {
              return sum + c.length;
            }, 0);
            var all = new Uint8Array(length);
            var offset = 0;
            parts.forEach(function (c) {
              all.set(c, offset);
              offset += c.length;
            });
            return invoke('write_file', all, { headers: { 'x-path': encodeURIComponent(path) } });
          })
          .then(function () {});
      },
      abort: function () {
        chunks = [];
        state = 'aborted';
        return Promise.resolve();
      },
    };
  }

  function fileHandle(path) {
    var handle = {
      kind: 'file',
      name: baseName(path),
      createWritable: function () {
        return Promise.resolve(makeWritable(path));
      },
    };
    pathOf.set(handle, path);
    return handle;
  }

  function folderHandle(path) {
    var handle = {
      kind: 'directory',
      name: baseName(path),
      getDirectoryHandle: function (name, options) {
        var create = !!(options && options.create);
        return invoke('child_dir', { parent: path, name: String(name), create: create }).then(folderHandle);
      },
      getFileHandle: function (name) {
        return invoke('child_file', { parent: path, name: String(name) }).then(fileHandle);
      },
    };
    pathOf.set(handle, path);
    return handle;
  }

  function projectFile(record) {
    if (!record || typeof record.path !== 'string' || typeof record.text !== 'string') return null;
    var name = typeof record.name === 'string' && record.name !== '' ? record.name : baseName(record.path);
    return { name: name, text: record.text, handle: fileHandle(record.path) };
  }

  window.showSaveFilePicker = function (options) {
    var opts = options || {};
    var type = (Array.isArray(opts.types) && opts.types[0]) || {};
    var extensions = [];
    var accept = type.accept || {};
    Object.keys(accept).forEach(function (key) {
      [].concat(accept[key]).forEach(function (ext) {
        extensions.push(String(ext));
      });
    });
    return invoke('pick_save_file', {
      suggestedName: opts.suggestedName === undefined || opts.suggestedName === null ? '' : String(opts.suggestedName),
      filterName: type.description === undefined || type.description === null ? 'File' : String(type.description),
      extensions: extensions,
    }).then(function (path) {
      if (path === null || path === '') throw abortError();
      return fileHandle(path);
    });
  };

  window.showDirectoryPicker = function () {
    return invoke('pick_folder', {}).then(function (path) {
      if (path === null) throw abortError();
      return folderHandle(path);
    });
  };

  var lastFileState = null;
  var host = {
    launchFile: function () {
      return invoke('launch_file', {}).then(projectFile);
    },
    pickProjectFile: function () {
      return invoke('pick_open_file', {}).then(projectFile);
    },
    lastFile: function () {
      return invoke('last_file', {}).then(function (record) {
        if (record && typeof record.missing === 'string') return { missing: record.missing };
        return projectFile(record);
      });
    },
    // The window is shown once the page's fonts are in, so its first frame
    // is the real one, in the page's own background colour.
    ready: function () {
      var fonts = document.fonts && document.fonts.ready ? document.fonts.ready : Promise.resolve();
      fonts.then(
        function () {
          sendBackground();
          fireAndForget('page_ready', {});
        },
        function () {
          fireAndForget('page_ready', {});
        },
      );
    },
    // The projects opened or saved lately, newest first:
    // [{path, name, folder, saved, gone}]. Only these open by their path.
    recentProjects: function () {
      return invoke('recent_projects', {});
    },
    openRecent: function (path) {
      return invoke('open_recent', { path: String(path) }).then(projectFile);
    },
    // Takes a project off the list; answers the list as it is then.
    forgetRecent: function (path) {
      return invoke('forget_recent', { path: String(path) });
    },
    appInfo: function () {
      return invoke('app_info', {});
    },
    openGuide: function () {
      fireAndForget('show_guide', {});
    },
    // Shows a folder chosen in the folder dialog in the system's file manager.
    openFolder: function (handle) {
      var path = pathOf.get(handle);
      if (typeof path !== 'string') return Promise.reject(new Error('Not a folder Tavelune chose.'));
      return invoke('open_folder', { path: path });
    },
    fileState: function (state) {
      if (window.__TAVELUNE_MAC__ !== true) return;
      var edited = !!(state && state.edited);
      var path = (state && state.handle && pathOf.get(state.handle)) || null;
      if (lastFileState && lastFileState.edited === edited && lastFileState.path === path) return;
      lastFileState = { edited: edited, path: path };
      fireAndForget('file_state', { edited: edited, path: path });
    },
  };
  // Publishing to the person's web host: the site's files are handed over
  // one by one, then the host uploads them on a thread of its own while the
  // page asks how far it got. The password goes only with `start`.
  host.publish = Object.freeze({
    clear: function () {
      return invoke('publish_clear', {});
    },
    stage: function (name, bytes) {
      return invoke('publish_stage', bytes, { headers: { 'x-name': encodeURIComponent(String(name)) } });
    },
    start: function (args) {
      return invoke('publish_start', args);
    },
    status: function () {
      return invoke('publish_status', {});
    },
    cancel: function () {
      return invoke('publish_cancel', {});
    },
    // The host's file dialog for an SFTP key: its path, or null when cancelled.
    pickKeyFile: function () {
      return invoke('publish_pick_key', {});
    },
  });
  if (window.__TAVELUNE_PIPETTE__ === true) {
    host.pickColour = function () {
      function onKey(event) {
        if (event.key !== 'Escape') return;
        event.preventDefault();
        event.stopPropagation();
        fireAndForget('pipette_cancel', {});
      }
      window.addEventListener('keydown', onKey, true);
      return invoke('pick_screen_colour', {}).then(
        function (colour) {
          window.removeEventListener('keydown', onKey, true);
          return typeof colour === 'string' && /^#[0-9a-f]{6}$/.test(colour) ? colour : null;
        },
        function (error) {
          window.removeEventListener('keydown', onKey, true);
          throw error;
        },
      );
    };
  }
  window.TaveluneHost = Object.freeze(host);

  // Title mirror.
  var lastTitle = null;
  function sendTitle() {
    var title = document.title;
    if (window.__TAVELUNE_MAC__ === true && title.charAt(0) === '*') title = title.slice(1);
    if (title === lastTitle) return;
    lastTitle = title;
    fireAndForget('set_title', { title: title });
  }
  function watchTitle() {
    var target = document.head || document.documentElement;
    if (!target) return;
    new MutationObserver(sendTitle).observe(target, { childList: true, characterData: true, subtree: true });
    sendTitle();
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', watchTitle);
  else watchTitle();

  // The page's background colour, for the window behind it.
  function sendBackground() {
    var see = [document.body, document.documentElement];
    for (var i = 0; i < see.length; i++) {
      if (!see[i]) continue;
      var colour = getComputedStyle(see[i]).backgroundColor;
      if (colour && !/^(transparent|rgba\(.*,\s*0\))$/.test(colour)) {
        fireAndForget('set_background', { colour: colour });
        return;
      }
    }
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', sendBackground);
  else sendBackground();

  // Close question from the host: acknowledge at once, answer once.
  window.__taveluneClose = function (round) {
    fireAndForget('close_heard', { round: round });
    var answered = false;
    function answer(value) {
      if (answered) return;
      answered = true;
      fireAndForget('close_answer', { round: round, close: value !== false });
    }
    var page = window.Tavelune;
    if (!page || typeof page.closeRequested !== 'function') {
      answer(true);
      return;
    }
    try {
      Promise.resolve(page.closeRequested()).then(answer, function () {
        answer(true);
      });
    } catch {
      answer(true);
    }
  };

  // A project file arrived from a second launch.
  window.__taveluneIncoming = function () {
    invoke('take_incoming', {})
      .then(function (record) {
        var file = projectFile(record);
        var page = window.Tavelune;
        if (file && page && typeof page.openFile === 'function') page.openFile(file);
      })
      .catch(function () {});
  };

  // Link router: web, e-mail and phone links open in the person's own programs.
  var OUTSIDE = /^(https?:|mailto:|tel:)/i;
  function watchLinks(doc) {
    if (doc.__taveluneLinks) return;
    doc.__taveluneLinks = true;
    doc.addEventListener('click', function (event) {
      if (event.defaultPrevented || event.button !== 0) return;
      var target = event.target;
      if (target && target.nodeType !== 1) target = target.parentElement;
      var link = target && target.closest ? target.closest('a[href]') : null;
      if (!link || !OUTSIDE.test(link.getAttribute('href'))) return;
      event.preventDefault();
      fireAndForget('open_link', { url: link.href });
    });
    doc.addEventListener(
      'load',
      function (event) {
        var frame = event.target;
        if (!frame || frame.tagName !== 'IFRAME') return;
        try {
          if (frame.contentDocument) watchLinks(frame.contentDocument);
        } catch {
          // A frame of another origin cannot be watched.
        }
      },
      true,
    );
  }
  watchLinks(document);
})();
