// What a publish does, as plain data: where the site goes (the place), what
// was published there before (the manifest), and which files to upload and
// remove, in the order that never leaves the live site half-updated.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavelune {

// The server and folder a site is published to. The password is never part of it.
struct PublishPlace {
  std::string kind;  // "sftp", "ftps" (FTP with TLS) or "ftp" (plain, readable password)
  std::string server;
  int port = 0;
  std::string user;
  std::string folder;   // "" for the login folder; relative to it, or absolute with a leading "/"
  std::string keyFile;  // SFTP only: a private key file used instead of a password
};

// The place from the page's JSON object, or the sentence saying what is wrong.
struct PlaceResult {
  std::optional<PublishPlace> place;
  std::string problem;
};
PlaceResult readPlace(const std::string& kind, const std::string& server, std::int64_t port, const std::string& user,
                      const std::string& folder, const std::string& keyFile);

// One file of the site as the export writes it: a relative name with "/" and its bytes.
struct SiteFile {
  std::string name;
  std::string data;
};

struct ManifestEntry {
  std::uint64_t size = 0;
  std::string sha256;  // lower-case hex
};
using Manifest = std::map<std::string, ManifestEntry>;  // by file name

// The manifest's own name on the server, beside the site.
inline constexpr const char* kManifestName = "tavelune-published.json";

std::string sha256Hex(const std::string& bytes);
std::string sha256Base64(const std::string& bytes);
Manifest manifestOf(const std::vector<SiteFile>& files);
// The manifest as the text kept on the server; the same manifest always gives the same text.
std::string manifestText(const Manifest& manifest);
// Reads a manifest's text; entries with unsafe names or unreadable values are
// left out, so a damaged manifest can only cause extra uploads, never a removal
// outside the site. Nothing when the text is not a manifest at all.
std::optional<Manifest> readManifest(const std::string& text);

// A name a site file may have: one to three segments joined by "/", each a
// plain file name (no "..", no control characters, nothing hidden).
bool siteFileName(const std::string& name);

struct PublishPlan {
  std::vector<std::string> upload;  // in upload order
  std::vector<std::string> remove;  // names the old manifest lists and the site no longer has
};
// Pictures, fonts and other files first, then style sheets, then pages (the
// home page last), so that every page already finds what it refers to.
PublishPlan planPublish(const Manifest& published, const Manifest& wanted);

// "photos/a.jpg" -> "photos/.a.jpg.tavelune-uploading": the upload's
// temporary name in the same folder, renamed into place once complete.
std::string uploadingName(const std::string& name);

// What this computer knows to be on the server: the manifest it last read or
// wrote there (`base`, the SHA-256 of that text) with the uploads and
// removals done since. A publish cut short resumes from it when the server's
// manifest is still the one it was based on.
struct PublishJournal {
  std::string base;
  Manifest files;
};
std::string journalText(const PublishJournal& journal);
std::optional<PublishJournal> readJournal(const std::string& text);
// A file name for the journal of a place: the same place always gives the same name.
std::string journalFileName(const PublishPlace& place);

// Facts of a server certificate (DER bytes): the SHA-256 fingerprint people
// compare ("AB:CD:..."), and the pin of its public key ("sha256//<base64>").
struct CertificateFacts {
  std::string fingerprint;
  std::string pin;
};
std::optional<CertificateFacts> certificateFacts(const std::string& der);
// The DER bytes of the first certificate of a PEM text.
std::optional<std::string> pemToDer(const std::string& pem);
// An SSH host key's fingerprint as OpenSSH shows it: "SHA256:<base64 without padding>".
std::string sshFingerprint(const std::string& keyBlob);

std::string base64Encode(const std::string& bytes);
std::optional<std::string> base64Decode(const std::string& text);

}  // namespace tavelune
