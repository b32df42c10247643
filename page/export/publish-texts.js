// The words of publishing: the notes beside the form's fields, the progress
// line, and what each problem the host reports means, with what to try.

export const FIELD_NOTES = {
  kind: 'Most web hosts offer SFTP. Your host’s welcome e-mail or control panel says which one to use.',
  server:
    'The name of your host’s server, such as ftp.example.com or sftp.example.com. Hosts list it as “server”, “host” or “hostname”.',
  port: 'Leave it as it is unless your host names another port.',
  user: 'The user name for file uploads that your host gave you (sometimes called FTP or SFTP user).',
  password: 'Kept in this computer’s keyring when you tick the box below, never in your project file.',
  keyFile:
    'Only if your host gave you a key instead of a password: choose the private key file on this computer, or type its full place. Its passphrase, if any, goes in the password box.',
  folder:
    'Where your host wants the website, often public_html, www or htdocs. Leave it empty for the folder you land in.',
};

export const PLAIN_FTP_WARNING =
  'Plain FTP sends your password and your files as readable text: anyone on the way (a shared Wi-Fi, say) can read them. Use it only if your host offers nothing else.';

const size = (bytes) => {
  if (bytes < 1000) return `${bytes} bytes`;
  if (bytes < 1000000) return `${Math.round(bytes / 1000)} KB`;
  return `${(bytes / 1000000).toFixed(1)} MB`;
};

// The progress line for a status of the host.
export function progressLine(status, server) {
  if (status.phase === 'connecting') return `Connecting to ${server}…`;
  if (status.phase === 'comparing') return 'Checking what is already online…';
  if (status.phase === 'removing') return 'Removing the files your site no longer has…';
  const files = status.filesTotal === 1 ? '1 file' : `${status.filesTotal} files`;
  const left = Math.max(0, status.bytesTotal - status.bytesDone);
  return `Uploading: ${status.filesDone} of ${files} done, ${size(status.bytesDone)} sent, ${size(left)} left.`;
}

export function doneText(status) {
  if (status.uploaded <= 0) return 'Nothing had changed since your last publish.';
  const files = status.uploaded === 1 ? '1 file was' : `${status.uploaded} files were`;
  return `${files} sent.`;
}

// `{title, body, again}`: again is true when trying once more may well work.
export function problemText(status, place) {
  const server = place.server;
  switch (status.problem) {
    case 'wrong-password':
      return {
        title: 'The server didn’t accept that user name and password',
        body: 'Check both against what your web host gave you. Passwords care about capital letters.',
      };
    case 'needs-password':
      return {
        title: 'Type your password',
        body: 'There is no password kept for this server on this computer. Type the one your web host gave you.',
      };
    case 'key-refused':
      return {
        title: 'The server didn’t accept your key',
        body: 'Check that your web host has this key on record for your user name, and that its passphrase is right.',
      };
    case 'key-file':
      return {
        title: 'The key file couldn’t be read',
        body: 'Check the place of the key file on this computer, or use your password instead.',
      };
    case 'server-not-found':
      return {
        title: 'Server not found',
        body: `No server called ${server} was found. Check the address for typing mistakes, and that this computer is online.`,
        again: true,
      };
    case 'no-connection':
      return {
        title: 'The server didn’t answer',
        body: `${server} did not answer on port ${place.port}. Check the port, and whether your host asks for SFTP or FTP.`,
        again: true,
      };
    case 'timeout':
      return {
        title: 'The server stopped answering',
        body: 'Nothing came back for 30 seconds. The server or your connection may be busy: try again in a moment. Your website stays as it was until a publish is complete.',
        again: true,
      };
    case 'connection-dropped':
      return {
        title: 'The connection dropped',
        body: 'Your website still works as before. Try again to carry on where it stopped.',
        again: true,
      };
    case 'folder-not-writable':
      return {
        title: 'Tavelune may not write in that folder',
        body: 'Check the folder on the server with your web host: it is usually public_html, www or htdocs.',
      };
    case 'folder-not-found':
      return {
        title: 'That folder isn’t on the server',
        body: 'Check the name of the folder with your web host.',
      };
    case 'disk-full':
      return {
        title: 'Your web space is full',
        body: 'Make room on your web host, or ask them for more space, then try again.',
        again: true,
      };
    case 'host-key-changed':
      return {
        title: 'Stopped: the server is not the one you trusted before',
        body: `The server at ${server} shows a different key (${status.fingerprint}) from the one it showed before. This can mean someone is pretending to be your server, so nothing was sent. If your web host tells you they changed the server, remove its line from the file known_hosts in Tavelune’s data folder and publish again.`,
      };
    case 'certificate-changed':
      return {
        title: 'Stopped: the server’s certificate has changed',
        body: `The server at ${server} shows a different certificate (${status.fingerprint}) from the one you trusted. This can mean someone is pretending to be your server, so nothing was sent. Ask your web host whether they changed it.`,
      };
    case 'no-tls':
      return {
        title: 'This server doesn’t offer FTP with TLS',
        body: 'Try SFTP, which most hosts offer.',
      };
    case 'tls-failed':
      return {
        title: 'A secure connection couldn’t be made',
        body: 'Check the port (FTP with TLS usually uses 21), and whether your host asks for SFTP instead.',
        again: true,
      };
    case 'wrong-kind':
      return {
        title: 'The server didn’t answer as expected',
        body: 'Check that you chose the way your host asks for (SFTP, or FTP with TLS) and the right port.',
      };
    default:
      return {
        title: 'Couldn’t publish',
        body: `Something went wrong talking to the server${status.detail ? ` (${status.detail})` : ''}. Please try again.`,
        again: true,
      };
  }
}

// The question before a first connection to a server.
export function trustText(status, place) {
  if (status.problem === 'untrusted-certificate') {
    return {
      title: 'Is this your server?',
      body: `The server at ${place.server} shows a certificate that no known authority has signed. Its fingerprint is below. If your web host lists one, check that they match. Tavelune remembers your answer.`,
      go: 'Trust this certificate',
    };
  }
  return {
    title: 'Is this your server?',
    body: `This is the first time Tavelune connects to ${place.server}. Its key has the fingerprint below. If your web host lists one, check that they match. Tavelune remembers it and warns you if it ever changes.`,
    go: 'Trust this server',
  };
}
