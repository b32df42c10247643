// Where the site is published: the web host's server, the way to reach it and
// the folder, kept in the site's settings as `publish`. The password is never
// part of it (the desktop host keeps that in the system's keyring). An absent
// or unreadable key means no place yet.
import { asObject, isObject } from './values.js';

export const PUBLISH_KINDS = ['sftp', 'ftps', 'ftp'];

export function defaultPort(kind) {
  return kind === 'sftp' ? 22 : 21;
}

const text = (value, max) => (typeof value === 'string' && value.length <= max ? value : '');

// The stored place read with its defaults, or null when none is stored.
export function readPublishPlace(project) {
  const stored = asObject(asObject(asObject(project).site).settings).publish;
  if (!isObject(stored) || typeof stored.server !== 'string' || stored.server.trim() === '') return null;
  const kind = PUBLISH_KINDS.includes(stored.kind) ? stored.kind : 'sftp';
  const port = Number.isInteger(stored.port) && stored.port >= 1 && stored.port <= 65535 ? stored.port : null;
  return {
    kind,
    server: text(stored.server, 253),
    port: port ?? defaultPort(kind),
    user: text(stored.user, 256),
    folder: text(stored.folder, 1024),
    keyFile: kind === 'sftp' ? text(stored.keyFile, 4096) : '',
  };
}

// The shortest stored form of a place: defaults (SFTP, its usual port, no
// folder, no key file) are left out.
export function storedPublishPlace(place) {
  const kind = PUBLISH_KINDS.includes(place.kind) ? place.kind : 'sftp';
  const out = {};
  if (kind !== 'sftp') out.kind = kind;
  out.server = String(place.server ?? '').trim();
  if (Number.isInteger(place.port) && place.port !== defaultPort(kind)) out.port = place.port;
  out.user = String(place.user ?? '');
  if (place.folder) out.folder = String(place.folder);
  if (kind === 'sftp' && place.keyFile) out.keyFile = String(place.keyFile);
  return out;
}

// Stores the place in the project's settings; answers whether it changed.
export function setPublishPlace(project, place) {
  const settings = asObject(asObject(project).site).settings;
  if (!isObject(settings)) return false;
  const next = storedPublishPlace(place);
  if (JSON.stringify(settings.publish) === JSON.stringify(next)) return false;
  settings.publish = next;
  return true;
}
