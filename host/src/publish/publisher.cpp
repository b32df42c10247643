/*
 * Runs one publish job on a worker thread: a Session reaches the server with libcurl over SFTP,
 * FTP or FTPS, reads the server's manifest, plans uploads and removals against the wanted site
 * files, and carries them out. Every transfer re-prepares the one curl handle; each file goes up
 * under a temporary name and is renamed into place by commands run after the transfer. A local
 * journal records what this computer has done since a given server manifest, so a publish cut
 * short resumes from it while that manifest's hash still matches. Progress goes through the
 * Publisher's mutex-guarded state, and cancellation is checked before each transfer and in curl's
 * progress callback.
 */
#include "publish/publisher.h"

#include <curl/curl.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <nlohmann/json.hpp>
#include <set>

#include "publish/keyring.h"

namespace tavelune::publish {
namespace {

// Used for the connect timeout, the server response timeout and the stalled-transfer window alike.
constexpr long kNoAnswerSeconds = 30;
// Written and then deleted in test-only runs to check that the site's folder is writable.
constexpr const char* kTestFileName = ".tavelune-connection-test";

// Every other kind ("ftp", "ftps") takes the FTP paths.
bool sftp(const PublishPlace& place) {
  return place.kind == "sftp";
}

// The path of a file in the site's folder as the server's commands take it
// (an empty name gives the folder itself). SFTP paths start with "/" ("/~/"
// is the login folder); FTP paths are relative to the login folder unless the
// folder is absolute.
std::string remotePath(const PublishPlace& place, const std::string& name) {
  // Example: folder "site" and name "a.html" give "/~/site/a.html" for SFTP and "site/a.html" for
  // FTP; folder "/var/www" with an empty name gives "/var/www" for both.
  std::string folder = place.folder;
  std::string joined = folder.empty() ? name : (name.empty() ? folder : folder + "/" + name);
  bool absolute = !folder.empty() && folder.front() == '/';
  if (sftp(place)) return absolute ? joined : "/~/" + joined;
  return joined;
}

// Percent-encodes every byte except ASCII letters, digits, "-", ".", "_", "~" and "/", so a space
// becomes "%20" and each byte of a multibyte UTF-8 character is encoded on its own.
std::string encodePath(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (g_ascii_isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += char(c);
    } else {
      out += '%';
      // High nibble, then low nibble, in upper case: byte 0xE9 becomes "%E9".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string remoteUrl(const PublishPlace& place, const std::string& path) {
  // A colon in the server name marks an IPv6 literal, which goes in brackets: "::1" becomes
  // "[::1]".
  std::string server = place.server.find(':') != std::string::npos ? "[" + place.server + "]" : place.server;
  // The port is always written out, even when it is the scheme's default.
  std::string base = std::string(sftp(place) ? "sftp://" : "ftp://") + server + ":" + std::to_string(place.port);
  // SFTP paths from remotePath already start with "/", so they follow the port directly.
  if (sftp(place)) return base + encodePath(path);
  // An absolute FTP path starts with an escaped "/" after the one that ends the server part.
  if (!path.empty() && path.front() == '/') return base + "/%2F" + encodePath(path.substr(1));
  return base + "/" + encodePath(path);
}

// A path as an argument of a command: SFTP commands read quoted paths, and a
// quoted path starting "/~/" is taken as it is, so the login folder is left
// out: a relative path starts there.
std::string commandPath(const PublishPlace& place, const std::string& path) {
  // FTP command arguments are passed unquoted and unescaped.
  if (!sftp(place)) return path;
  // A prefix test: "/~/site/a.html" becomes "site/a.html", while "/var/www" stays as it is.
  std::string relative = path.rfind("/~/", 0) == 0 ? path.substr(3) : path;
  std::string out = "\"";
  for (char c : relative) {
    // Quotes and backslashes get a backslash in front, so a"b becomes "a\"b" inside the quotes.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A cursor over a string that curl's read callback feeds from; the string has to outlive the
// transfer that uses it.
struct Reader {
  const std::string* data;
  std::size_t at = 0;
};

std::size_t readBody(char* buffer, std::size_t size, std::size_t count, void* data) {
  auto* reader = static_cast<Reader*>(data);
  // At most what curl's buffer holds, or what is left; returning 0 once everything is sent tells
  // curl the upload body is over.
  std::size_t n = std::min(size * count, reader->data->size() - reader->at);
  std::copy_n(reader->data->data() + reader->at, n, buffer);
  reader->at += n;
  return n;
}

// Returning the full count keeps curl going; any other value would make it abort the transfer.
std::size_t writeBody(char* buffer, std::size_t size, std::size_t count, void* data) {
  static_cast<std::string*>(data)->append(buffer, size * count);
  return size * count;
}

// Owns a curl command list and frees it on destruction, so the list must outlive the transfer that
// points at it.
class Slist {
 public:
  ~Slist() { curl_slist_free_all(list_); }
  void add(const std::string& line) { list_ = curl_slist_append(list_, line.c_str()); }
  curl_slist* get() const { return list_; }
  bool empty() const { return list_ == nullptr; }

 private:
  curl_slist* list_ = nullptr;
};

// The whole file, or nothing when it cannot be read; the length is copied as well, so bytes after
// a zero are kept.
std::optional<std::string> readFile(const std::string& path) {
  gchar* text = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &text, &length, nullptr)) return std::nullopt;
  std::string out(text, length);
  g_free(text);
  return out;
}

// Errors are ignored; glib's call replaces the file as a whole rather than writing into it in
// place.
void writeFile(const std::string& path, const std::string& text) {
  g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), nullptr);
}

// One job's connection to the server.
class Session {
 public:
  // curl_easy_init can return null; run checks this before anything else.
  Session(Publisher& owner, const Job& job) : owner_(owner), job_(job), curl_(curl_easy_init()) {}
  ~Session() {
    if (curl_) curl_easy_cleanup(curl_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void run();

 private:
  // problem is the short code the rest of the host reads, and detail is curl's own wording.
  struct Failure {
    std::string problem;
    std::string detail;
  };

  void prepare();
  CURLcode perform();
  Failure failure(CURLcode code, const std::string& during);
  bool fail(CURLcode code, const std::string& during);
  bool connectAndRead(std::optional<std::string>& manifest);
  bool upload(const std::string& name, const std::string& data);
  bool commands(const std::vector<std::string>& lines);
  std::optional<CertificateFacts> probeCertificate();
  void loadTrust();
  void saveTrust(const CertificateFacts& facts);
  // Trusted certificates are kept per server and port, as in "example.org:21".
  std::string trustKey() const { return job_.place.server + ":" + std::to_string(job_.place.port); }
  // Rewrites the whole journal from journal_ each time.
  void saveJournal() { writeFile(journalPath_, journalText(journal_)); }

  static int onProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent);
  static int onHostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match, void* data);

  Publisher& owner_;
  // A reference: the Job has to outlive the Session, which start ensures by keeping the job in the
  // worker thread's lambda.
  const Job& job_;
  CURL* curl_;
  std::string secret_;
  std::string pin_;      // the public key of a certificate the person trusted
  std::string hostKey_;  // "unknown" or "changed" once the server's key was refused
  // Set by onHostKey from the key the server showed, whether or not it was accepted, so a failure
  // can report it.
  std::string fingerprint_;
  bool cleaning_ = false;  // removing a cancelled upload's part: not itself cancelled
  // Bytes of the files already finished, added to what curl has sent of the current one.
  std::uint64_t bytesBefore_ = 0;
  // curl writes its message for a failed transfer here; prepare clears it before each transfer.
  char error_[CURL_ERROR_SIZE] = {};
  std::string journalPath_;
  PublishJournal journal_;
};

// Example: 1000 bytes finished and 500 sent of the current file give 1500, never more than
// bytesTotal. Returning 1 makes curl abort with CURLE_ABORTED_BY_CALLBACK, except while a
// cancelled upload's part is being removed.
int Session::onProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
  auto* session = static_cast<Session*>(data);
  std::uint64_t done = session->bytesBefore_ + static_cast<std::uint64_t>(sent);
  session->owner_.update([done](Progress& p) {
    if (p.phase == "uploading") p.bytesDone = std::min(done, p.bytesTotal);
  });
  return session->owner_.cancelled() && !session->cleaning_ ? 1 : 0;
}

// curl passes the key as raw bytes when len is set, otherwise as base64 text. A matching
// known_hosts entry passes and a mismatch is refused as "changed". A key not yet known passes only
// when it equals the fingerprint the person accepted, and is then added to known_hosts so later
// runs match.
int Session::onHostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match, void* data) {
  auto* session = static_cast<Session*>(data);
  std::string blob = found->len ? std::string(found->key, found->len) : base64Decode(found->key).value_or("");
  session->fingerprint_ = sshFingerprint(blob);
  if (match == CURLKHMATCH_OK) return CURLKHSTAT_FINE;
  if (match == CURLKHMATCH_MISMATCH) {
    session->hostKey_ = "changed";
    return CURLKHSTAT_REJECT;
  }
  if (!session->job_.trust.empty() && session->job_.trust == session->fingerprint_) return CURLKHSTAT_FINE_ADD_TO_FILE;
  session->hostKey_ = "unknown";
  return CURLKHSTAT_REJECT;
}

void Session::prepare() {
  CURL* c = curl_;
  // Clears the options of the previous transfer (URL, upload, command lists) but keeps the
  // handle's open connections, so later steps can reuse them.
  curl_easy_reset(c);
  const PublishPlace& place = job_.place;
  // No signals from curl, which runs on the worker thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_);
  error_[0] = 0;
  // No wait without an answer longer than about 30 seconds.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kNoAnswerSeconds);
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, kNoAnswerSeconds);
  // Together with the next line: a transfer slower than 1 byte a second for 30 seconds is aborted
  // as a timeout.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kNoAnswerSeconds);
  // Turns on the progress callback, which both reports bytes and carries cancellation.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(c, CURLOPT_USERNAME, place.user.c_str());
  // A nonzero pace caps the upload speed in bytes per second.
  if (job_.pace) curl_easy_setopt(c, CURLOPT_MAX_SEND_SPEED_LARGE, curl_off_t(job_.pace));
  if (sftp(place)) {
    std::string knownHosts = job_.dataFolder + "/known_hosts";
    curl_easy_setopt(c, CURLOPT_SSH_KNOWNHOSTS, knownHosts.c_str());
    curl_easy_setopt(c, CURLOPT_SSH_KEYFUNCTION, onHostKey);
    curl_easy_setopt(c, CURLOPT_SSH_KEYDATA, this);
    // With a key file only public-key login is tried and the secret is the key's passphrase;
    // otherwise the secret is sent as a password or keyboard-interactive answer.
    if (!place.keyFile.empty()) {
      curl_easy_setopt(c, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PUBLICKEY));
      curl_easy_setopt(c, CURLOPT_SSH_PRIVATE_KEYFILE, place.keyFile.c_str());
      curl_easy_setopt(c, CURLOPT_KEYPASSWD, secret_.c_str());
    } else {
      curl_easy_setopt(c, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
      curl_easy_setopt(c, CURLOPT_PASSWORD, secret_.c_str());
    }
  } else {
    curl_easy_setopt(c, CURLOPT_PASSWORD, secret_.c_str());
    // For "ftps", TLS is required on both control and data connections; plain "ftp" uses none.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(place.kind == "ftps" ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    // Paths are sent whole, from the login folder: the commands below use the same ones.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    // pin_ is set only by loadTrust or saveTrust. A different key then fails as
    // CURLE_SSL_PINNEDPUBKEYNOTMATCH, reported as "certificate-changed".
    if (!pin_.empty()) {
      // A certificate the person trusted: it is recognised by its key, not by an authority.
      curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 0L);
      curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L);
      curl_easy_setopt(c, CURLOPT_PINNEDPUBLICKEY, pin_.c_str());
    }
  }
}

CURLcode Session::perform() {
  // A cancel that comes between transfers stops the next one before it starts.
  if (owner_.cancelled()) return CURLE_ABORTED_BY_CALLBACK;
  return curl_easy_perform(curl_);
}

Session::Failure Session::failure(CURLcode code, const std::string& during) {
  // curl's buffer message is preferred, being more specific than the code's general text.
  std::string detail = error_[0] ? error_ : curl_easy_strerror(code);
  // Cancellation is reported as such, whatever code the transfer ended with.
  if (owner_.cancelled() || code == CURLE_ABORTED_BY_CALLBACK) return {"cancelled", detail};
  if (hostKey_ == "changed") return {"host-key-changed", detail};
  if (hostKey_ == "unknown") return {"unknown-host-key", detail};
  // The first transfer, reading the manifest, counts as connecting; a failure after that usually
  // means the connection was lost.
  bool connecting = during == "connecting";
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return {"server-not-found", detail};
    case CURLE_COULDNT_CONNECT:
      // Reached before, gone now: the connection dropped.
      return {connecting ? "no-connection" : "connection-dropped", detail};
    case CURLE_OPERATION_TIMEDOUT:
      return {"timeout", detail};
    case CURLE_LOGIN_DENIED:
      return {job_.place.keyFile.empty() ? "wrong-password" : "key-refused", detail};
    case CURLE_PEER_FAILED_VERIFICATION:
      return {"untrusted-certificate", detail};
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      return {"certificate-changed", detail};
    case CURLE_USE_SSL_FAILED:
      return {"no-tls", detail};
    case CURLE_SSL_CONNECT_ERROR:
      return {"tls-failed", detail};
    case CURLE_REMOTE_DISK_FULL:
      return {"disk-full", detail};
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
      // A refusal the SFTP server gave carries its status; a command that
      // failed with none (libssh2's own error) lost its connection on the way.
      if (!connecting && detail.find("Unknown error in libssh2") != std::string::npos)
        return {"connection-dropped", detail};
      // While connecting, a refused read of the manifest is reported as a wrong password; later, a
      // refusal means the folder does not take writes.
      return {connecting ? "wrong-password" : "folder-not-writable", detail};
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return {"folder-not-found", detail};
    case CURLE_FILE_COULDNT_READ_FILE:
      return {"key-file", detail};
    case CURLE_WEIRD_SERVER_REPLY:
      return {connecting ? "wrong-kind" : "connection-dropped", detail};
    case CURLE_SSH:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
      // An SSH error while connecting with no host key ever seen means no SSH server answered, so
      // the server is likely of another kind.
      return {connecting && code == CURLE_SSH && hostKey_.empty() && fingerprint_.empty() ? "wrong-kind"
                                                                                          : "connection-dropped",
              detail};
    default:
      // Once connected, what fails on the way is the connection.
      return {connecting ? "other" : "connection-dropped", detail};
  }
}

// Always returns false, so callers can end with return fail(...). For certificate problems it
// looks up the certificate's fingerprint, so the person has something to compare and accept.
bool Session::fail(CURLcode code, const std::string& during) {
  Failure f = failure(code, during);
  std::string fingerprint = fingerprint_;
  if (f.problem == "untrusted-certificate" || f.problem == "certificate-changed") {
    if (auto facts = probeCertificate()) fingerprint = facts->fingerprint;
  }
  owner_.update([&](Progress& p) {
    p.state = f.problem == "cancelled" ? "cancelled" : "failed";
    p.problem = f.problem == "cancelled" ? "" : f.problem;
    p.detail = f.detail;
    p.fingerprint = fingerprint;
  });
  return false;
}

// Verification is off so that any certificate can be read; the anonymous login and the result of
// the transfer do not matter, only the TLS handshake. It returns nothing when the server offers no
// TLS or curl reports no certificate. The facts come from the "Cert:" field of the first
// certificate curl lists, turned from PEM into DER.
std::optional<CertificateFacts> Session::probeCertificate() {
  // A separate connection that only looks at the certificate: no password is sent.
  CURL* c = curl_easy_init();
  if (!c) return std::nullopt;
  std::string url = remoteUrl(job_.place, "");
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(c, CURLOPT_CERTINFO, 1L);
  curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(c, CURLOPT_USERNAME, "anonymous");
  curl_easy_setopt(c, CURLOPT_PASSWORD, "");
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kNoAnswerSeconds);
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, kNoAnswerSeconds);
  curl_easy_perform(c);
  std::optional<CertificateFacts> facts;
  curl_certinfo* info = nullptr;
  if (curl_easy_getinfo(c, CURLINFO_CERTINFO, &info) == CURLE_OK && info && info->num_of_certs > 0) {
    for (curl_slist* field = info->certinfo[0]; field; field = field->next) {
      std::string text = field->data;
      if (text.rfind("Cert:", 0) != 0) continue;
      if (auto der = pemToDer(text.substr(5))) facts = certificateFacts(*der);
    }
  }
  curl_easy_cleanup(c);
  return facts;
}

// JSON parse errors give a discarded value instead of an exception, which fails the object check.
// A pin is taken only in the "sha256//" form that curl's pinned-key option accepts.
void Session::loadTrust() {
  auto text = readFile(job_.dataFolder + "/trusted-certificates.json");
  if (!text) return;
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object() || !json.contains(trustKey()) || !json[trustKey()].is_object()) return;
  auto pin = json[trustKey()].value("pin", std::string());
  if (pin.rfind("sha256//", 0) == 0) pin_ = pin;
}

// Merges this server's entry into the file; a file that is missing or not a JSON object is started
// afresh, dropping its other entries. Setting pin_ makes the next prepare pin this key.
void Session::saveTrust(const CertificateFacts& facts) {
  std::string path = job_.dataFolder + "/trusted-certificates.json";
  auto json = nlohmann::json::parse(readFile(path).value_or("{}"), nullptr, false);
  if (!json.is_object()) json = nlohmann::json::object();
  json[trustKey()] = {{"fingerprint", facts.fingerprint}, {"pin", facts.pin}};
  writeFile(path, json.dump(1) + "\n");
  pin_ = facts.pin;
}

// For FTPS, the saved pin is loaded first, and a certificate the person accepted is saved only
// while the server still shows that fingerprint; both happen before prepare so the pin applies to
// this transfer.
bool Session::connectAndRead(std::optional<std::string>& manifest) {
  if (job_.place.kind == "ftps") {
    loadTrust();
    if (!job_.trust.empty()) {
      // The person accepted this certificate's fingerprint: it must still be the one the server shows.
      auto facts = probeCertificate();
      if (facts && facts->fingerprint == job_.trust) saveTrust(*facts);
    }
  }
  std::string text;
  prepare();
  std::string url = remoteUrl(job_.place, remotePath(job_.place, kManifestName));
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &text);
  CURLcode code = perform();
  // manifest stays empty, which later code reads as a server with no published site.
  if (code == CURLE_REMOTE_FILE_NOT_FOUND) return true;  // never published here
  if (code != CURLE_OK) return fail(code, "connecting");
  manifest = text;
  return true;
}

bool Session::upload(const std::string& name, const std::string& data) {
  const PublishPlace& place = job_.place;
  // Written under the temporary name first, so the final name only ever holds a complete file.
  std::string temporary = remotePath(place, uploadingName(name));
  std::string final = remotePath(place, name);
  Slist after;
  if (sftp(place)) {
    // An SFTP rename does not replace: the old file goes a moment before the new one takes its name.
    after.add("*rm " + commandPath(place, final));
    // The starred removal may fail when no old file exists; the rename is unstarred, so a failed
    // rename fails the upload.
    after.add("rename " + commandPath(place, temporary) + " " + commandPath(place, final));
  } else {
    // Unquoted paths from the login folder, matching the NOCWD file method set in prepare.
    after.add("RNFR " + temporary);
    after.add("RNTO " + final);
  }
  Reader reader{&data};
  prepare();
  std::string url = remoteUrl(place, temporary);
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl_, CURLOPT_READFUNCTION, readBody);
  curl_easy_setopt(curl_, CURLOPT_READDATA, &reader);
  curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, curl_off_t(data.size()));
  // These commands run only after the file's data is sent.
  curl_easy_setopt(curl_, CURLOPT_POSTQUOTE, after.get());
  CURLcode code = perform();
  if (code == CURLE_OK) return true;
  // cleaning_ keeps the progress callback from aborting the removal, and curl_easy_perform is
  // called directly because perform() refuses to start once cancelled. The removal's result is
  // ignored; fail below then reports "cancelled".
  if (owner_.cancelled()) {
    // A cancelled upload leaves no part of its file behind.
    cleaning_ = true;
    Slist remove;
    remove.add((sftp(place) ? "*rm " : "*DELE ") + commandPath(place, temporary));
    prepare();
    std::string folder = remoteUrl(place, sftp(place) ? "/~/" : "");
    curl_easy_setopt(curl_, CURLOPT_URL, folder.c_str());
    curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl_, CURLOPT_QUOTE, remove.get());
    curl_easy_perform(curl_);
    cleaning_ = false;
  }
  return fail(code, "uploading");
}

// Runs server commands on their own; a leading "*" lets one fail without stopping the rest.
bool Session::commands(const std::vector<std::string>& lines) {
  if (lines.empty()) return true;
  Slist list;
  for (const std::string& line : lines) list.add(line);
  prepare();
  std::string url = remoteUrl(job_.place, sftp(job_.place) ? "/~/" : "");
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(curl_, CURLOPT_QUOTE, list.get());
  CURLcode code = perform();
  if (code != CURLE_OK) return fail(code, "commands");
  return true;
}

void Session::run() {
  const PublishPlace& place = job_.place;
  // Without a curl handle nothing can run; this is reported as "other".
  if (!curl_) {
    owner_.update([](Progress& p) {
      p.state = "failed";
      p.problem = "other";
    });
    return;
  }
  // Forgetting comes first, so the keyring lookup below cannot find the secret again.
  if (job_.forgetSecret) forgetSecret(place);
  secret_ = job_.secret;
  // A secret in the job wins; the keyring is asked only when none was given and its use is
  // allowed.
  if (secret_.empty() && job_.useKeyring) secret_ = keptSecret(place).value_or("");
  // With no secret at all, only a key file can log in, with an empty passphrase.
  if (secret_.empty() && place.keyFile.empty()) {
    owner_.update([](Progress& p) {
      p.state = "failed";
      p.problem = "needs-password";
    });
    return;
  }
  // Owner-only permissions for the local folder that holds the journals.
  g_mkdir_with_parents((job_.dataFolder + "/published").c_str(), 0700);

  std::optional<std::string> remoteManifest;
  if (!connectAndRead(remoteManifest)) return;
  // The server took the password: now it may be kept.
  std::string kept;
  // Only a secret given in this job is kept or forgotten, and only after the server accepted it;
  // kept stays empty otherwise.
  if (job_.keepSecret && !job_.secret.empty()) kept = keepSecret(place, job_.secret) ? "kept" : "not-kept";
  if (!job_.keepSecret && !job_.secret.empty()) {
    forgetSecret(place);
    kept = "forgotten";
  }
  owner_.update([&](Progress& p) {
    p.secretKept = kept;
    p.phase = "comparing";
  });

  // Folders first: the site's folder and those its files go in.
  std::set<std::string> folders;
  std::string folderSoFar;
  std::string base = place.folder;
  bool absolute = !base.empty() && base.front() == '/';
  // Example: "/var/www/site" gives "/var", "/var/www" and "/var/www/site"; "site/blog" gives
  // "site" and "site/blog"; an empty folder gives none. In the sorted set each parent, being a
  // prefix, comes before its children.
  for (std::size_t at = absolute ? 1 : 0; at <= base.size() && !base.empty();) {
    std::size_t slash = base.find('/', at);
    if (slash == std::string::npos) slash = base.size();
    folderSoFar = base.substr(0, slash);
    folders.insert(folderSoFar);
    at = slash + 1;
  }
  std::vector<std::string> makeFolders;
  auto mkdir = [&](const std::string& path) {
    // Starred, so a folder that already exists does not stop the rest.
    makeFolders.push_back((sftp(place) ? "*mkdir " : "*MKD ") + commandPath(place, path));
  };
  for (const std::string& f : folders) mkdir(f);

  // The test upload goes through the same temporary-name and rename path; the deletion is
  // unstarred, so a refusal to delete is reported as a failure.
  if (job_.testOnly) {
    if (!commands(makeFolders)) return;
    if (!upload(kTestFileName, "Tavelune checks that it may write here.\n")) return;
    std::string path = remotePath(place, kTestFileName);
    if (!commands({(sftp(place) ? "rm " : "DELE ") + commandPath(place, path)})) return;
    owner_.update([](Progress& p) { p.state = "done"; });
    return;
  }

  // A full publish needs the job's file list set.
  const std::vector<SiteFile>& files = *job_.files;
  Manifest wanted = manifestOf(files);
  // The hash of the server's manifest text, empty when there is none; a journal counts only
  // against the same hash.
  std::string remoteBase = remoteManifest ? sha256Hex(*remoteManifest) : "";
  Manifest published = remoteManifest ? readManifest(*remoteManifest).value_or(Manifest()) : Manifest();
  journalPath_ = job_.dataFolder + "/published/" + journalFileName(place);
  auto journal = readJournal(readFile(journalPath_).value_or(""));
  // A publish from this computer that was cut short: what it already did counts.
  if (journal && journal->base == remoteBase) published = journal->files;
  journal_ = {remoteBase, published};

  PublishPlan plan = planPublish(published, wanted);
  std::string manifest = manifestText(wanted);
  // Done only when nothing is to be sent or removed and the server's manifest text equals the new
  // one; otherwise the manifest is uploaded even with no file changes.
  if (plan.upload.empty() && plan.remove.empty() && remoteManifest == manifest) {
    writeFile(journalPath_, journalText({remoteBase, wanted}));
    owner_.update([](Progress& p) { p.state = "done"; });
    return;
  }
  // The byte total covers every planned file plus the manifest, which also counts as one more file
  // below.
  std::uint64_t total = manifest.size();
  for (const std::string& name : plan.upload) total += wanted[name].size;
  owner_.update([&](Progress& p) {
    p.phase = "uploading";
    p.filesTotal = plan.upload.size() + 1;
    p.bytesTotal = total;
  });

  std::set<std::string> subfolders;
  for (const std::string& name : plan.upload)
    if (auto slash = name.rfind('/'); slash != std::string::npos) subfolders.insert(name.substr(0, slash));
  // Subfolder names are relative to the site's folder, so they are joined to it here.
  for (const std::string& sub : subfolders) mkdir(base.empty() ? sub : base + "/" + sub);
  if (!commands(makeFolders)) return;

  std::map<std::string, const SiteFile*> byName;
  // Each planned name is looked up among the job's files by name.
  for (const SiteFile& file : files) byName[file.name] = &file;
  for (const std::string& name : plan.upload) {
    const SiteFile& file = *byName[name];
    if (!upload(name, file.data)) return;
    bytesBefore_ += file.data.size();
    journal_.files[name] = wanted[name];
    // Saved after every file, so a publish cut off here resumes without sending that file again.
    saveJournal();
    owner_.update([&](Progress& p) {
      p.filesDone++;
      p.uploaded++;
      p.bytesDone = bytesBefore_;
    });
  }
  // Sent after every file, so the server's manifest only names files that are already in place.
  if (!upload(kManifestName, manifest)) return;
  bytesBefore_ += manifest.size();
  // The server's manifest now lists the new site; the files still to remove stay in the journal.
  Manifest stillThere = wanted;
  // Files still to remove stay listed with their old entries, and the journal's base becomes the
  // new manifest's hash, so a later run that matches the server retries those removals.
  for (const std::string& name : plan.remove) stillThere[name] = published[name];
  journal_ = {sha256Hex(manifest), stillThere};
  saveJournal();
  owner_.update([&](Progress& p) {
    p.filesDone++;
    p.uploaded++;
    p.bytesDone = bytesBefore_;
    p.phase = "removing";
  });

  // Files the site no longer has, and only those the manifest listed. One
  // already gone (removed by hand) is no failure.
  for (std::size_t at = 0; at < plan.remove.size(); at += 20) {
    std::vector<std::string> lines;
    // Removals go in batches of 20 commands each: 45 files give batches of 20, 20 and 5.
    std::size_t end = std::min(plan.remove.size(), at + 20);
    for (std::size_t i = at; i < end; i++)
      lines.push_back((sftp(place) ? "*rm " : "*DELE ") + commandPath(place, remotePath(place, plan.remove[i])));
    if (!commands(lines)) return;
    // Dropped from the journal only after their batch succeeded.
    for (std::size_t i = at; i < end; i++) journal_.files.erase(plan.remove[i]);
    saveJournal();
    owner_.update([&](Progress& p) { p.removed += end - at; });
  }
  owner_.update([](Progress& p) { p.state = "done"; });
}

}  // namespace

// Setting cancel_ stops a running session at its next check, and the join waits for its thread to
// end.
Publisher::~Publisher() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

bool Publisher::start(Job job) {
  static std::once_flag curlReady;
  // call_once runs curl's global setup a single time, even when start is called from several
  // threads.
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // A job that has reported its end is only finishing its thread.
  if (running_ && progress().state == "working") return false;
  if (worker_.joinable()) worker_.join();
  cancel_ = false;
  running_ = true;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    progress_ = Progress{};
    progress_.state = "working";
    progress_.phase = "connecting";
  }
  // The job is moved into the lambda, and the Session holds a reference to that copy for the
  // thread's whole life.
  worker_ = std::thread([this, job = std::move(job)]() {
    Session session(*this, job);
    session.run();
    std::lock_guard<std::mutex> lock(mutex_);
    // A session that returned without setting an end state is counted as failed; running_ is
    // cleared under the same lock.
    if (progress_.state == "working") progress_.state = "failed";
    running_ = false;
  });
  return true;
}

// Returns a copy taken under the lock, so the caller can read it without holding the mutex.
Progress Publisher::progress() {
  std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

// change runs while the mutex is held, so it must not call progress() or update() itself.
void Publisher::update(const std::function<void(Progress&)>& change) {
  std::lock_guard<std::mutex> lock(mutex_);
  change(progress_);
}

}  // namespace tavelune::publish
