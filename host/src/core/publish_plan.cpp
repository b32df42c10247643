/*
 * Turns the page's publish settings into a checked place, and compares the manifest last published
 * on the server with the one built from the export to decide what to upload and remove. Manifests
 * and journals are written as JSON with names in map order. They are read back leniently: a bad
 * entry is dropped on its own. GLib's SHA-256 and Base64 serve file hashes, the journal's file
 * name, and the fingerprints and key pins shown for servers. A small DER reader walks a
 * certificate just far enough to find its public key.
 */
#include "core/publish_plan.h"

#include <glib.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/scoped_writes.h"

namespace tavelune {
namespace {

// True for any byte below 0x20 or for DEL; bytes from 0x80 up pass, so UTF-8 text is accepted.
bool hasControl(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

std::string trimmed(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  std::size_t end = text.find_last_not_of(" \t");
  return text.substr(start, end - start + 1);
}

bool serverName(const std::string& server) {
  if (server.empty() || server.size() > 253) return false;
  bool colon = server.find(':') != std::string::npos;
  for (char c : server) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              (colon && c == ':');
    if (!ok) return false;
  }
  return server.front() != '-' && server.front() != '.';
}

// Collapses repeated and trailing "/", drops "." segments and a leading "~/";
// nothing when a segment is "..".
std::optional<std::string> cleanFolder(std::string folder) {
  // Example: " /srv//www/./site/ " trims, skips its empty and "." segments and gives
  // "/srv/www/site"; "~/site" becomes the relative "site", and "/" alone stays "/".
  folder = trimmed(folder);
  if (folder == "~") folder.clear();
  if (folder.rfind("~/", 0) == 0) folder = folder.substr(2);
  bool absolute = !folder.empty() && folder.front() == '/';
  std::string out;
  std::size_t at = 0;
  while (at <= folder.size()) {
    std::size_t slash = folder.find('/', at);
    if (slash == std::string::npos) slash = folder.size();
    std::string segment = folder.substr(at, slash - at);
    at = slash + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") return std::nullopt;
    if (!out.empty()) out += '/';
    out += segment;
  }
  return absolute ? "/" + out : out;
}

// Ranks for planPublish's sort: 0 for other files, 1 for style sheets, 2 for pages, 3 only for the
// top-level "index.html", so "blog/index.html" ranks 2.
int uploadRank(const std::string& name) {
  auto endsWith = [&](const char* tail) {
    std::string t = tail;
    return name.size() >= t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
  };
  if (endsWith(".css")) return 1;
  if (name == "index.html") return 3;
  if (endsWith(".html")) return 2;
  return 0;
}

// SHA-256 of the bytes, as GLib's lower-case hex text or as the 32 raw digest bytes used for
// Base64 and the colon fingerprint.
std::string checksum(const std::string& bytes, bool hex) {
  GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(sum, reinterpret_cast<const guchar*>(bytes.data()), static_cast<gssize>(bytes.size()));
  std::string out;
  if (hex) {
    out = g_checksum_get_string(sum);
  } else {
    guint8 digest[32];
    gsize length = sizeof digest;
    g_checksum_get_digest(sum, digest, &length);
    out.assign(reinterpret_cast<const char*>(digest), length);
  }
  g_checksum_free(sum);
  return out;
}

// A DER element: its tag, where its contents start and how long they are.
struct Der {
  unsigned char tag = 0;
  std::size_t start = 0;   // of the whole element
  std::size_t body = 0;    // of its contents
  std::size_t length = 0;  // of its contents
  std::size_t end() const { return body + length; }
};

// Reads one element header without passing `limit`: a single tag byte, then a short length below
// 0x80 or 1 to 4 length bytes. Example: 30 82 01 0A gives tag 0x30, two length bytes, length
// 0x010A = 266, contents at at + 4. A length byte of 0x80, or contents that run past the limit,
// give nothing.
std::optional<Der> readDer(const std::string& bytes, std::size_t at, std::size_t limit) {
  if (at + 2 > limit) return std::nullopt;
  Der d;
  d.start = at;
  d.tag = static_cast<unsigned char>(bytes[at]);
  unsigned char first = static_cast<unsigned char>(bytes[at + 1]);
  std::size_t pos = at + 2;
  std::size_t length = first;
  if (first & 0x80) {
    int count = first & 0x7f;
    if (count == 0 || count > 4 || pos + count > limit) return std::nullopt;
    length = 0;
    for (int i = 0; i < count; i++) length = (length << 8) | static_cast<unsigned char>(bytes[pos++]);
  }
  if (pos + length > limit) return std::nullopt;
  d.body = pos;
  d.length = length;
  return d;
}

}  // namespace

// Checks run in order and the first failure fills `problem`, leaving `place` empty; a folder over
// 1024 bytes or with control characters gets the same sentence as one holding "..".
PlaceResult readPlace(const std::string& kind, const std::string& serverText, std::int64_t port,
                      const std::string& user, const std::string& folderText, const std::string& keyFile) {
  PlaceResult result;
  if (kind != "sftp" && kind != "ftps" && kind != "ftp") {
    result.problem = "Choose how to connect: SFTP, or FTP with TLS.";
    return result;
  }
  std::string server = trimmed(serverText);
  if (!serverName(server)) {
    result.problem = "Type the server's address on its own, such as ftp.example.com.";
    return result;
  }
  if (port < 1 || port > 65535) {
    result.problem = "The port is a whole number from 1 to 65535.";
    return result;
  }
  if (user.empty() || user.size() > 256 || hasControl(user)) {
    result.problem = "Type the user name your web host gave you.";
    return result;
  }
  auto folder = hasControl(folderText) || folderText.size() > 1024 ? std::nullopt : cleanFolder(folderText);
  if (!folder) {
    result.problem = "The folder on the server can't contain \"..\". Type it as your web host shows it.";
    return result;
  }
  if (!keyFile.empty() && (kind != "sftp" || keyFile.front() != '/' || hasControl(keyFile))) {
    result.problem = "A key file is used only with SFTP, and must be a file on this computer.";
    return result;
  }
  result.place = PublishPlace{kind, server, static_cast<int>(port), user, *folder, keyFile};
  return result;
}

std::string sha256Hex(const std::string& bytes) {
  return checksum(bytes, true);
}

std::string sha256Base64(const std::string& bytes) {
  return base64Encode(checksum(bytes, false));
}

std::string base64Encode(const std::string& bytes) {
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out = text;
  g_free(text);
  return out;
}

// Any character outside the Base64 alphabet, "=" and line breaks makes the whole text invalid, so
// stray spaces or tabs give nothing.
std::optional<std::string> base64Decode(const std::string& text) {
  for (char c : text)
    if (!g_ascii_isalnum(c) && c != '+' && c != '/' && c != '=' && c != '\n' && c != '\r') return std::nullopt;
  gsize length = 0;
  guchar* bytes = g_base64_decode(text.c_str(), &length);
  std::string out(reinterpret_cast<const char*>(bytes), length);
  g_free(bytes);
  return out;
}

// Splits on "/" like cleanFolder but refuses rather than skips: "a//b", ".well-known/x", "a/b/c/d"
// and any segment checkChildName refuses all fail.
bool siteFileName(const std::string& name) {
  if (name.empty() || name.size() > 600 || name.front() == '/' || name.back() == '/') return false;
  int segments = 0;
  std::size_t at = 0;
  while (at <= name.size()) {
    std::size_t slash = name.find('/', at);
    if (slash == std::string::npos) slash = name.size();
    std::string segment = name.substr(at, slash - at);
    at = slash + 1;
    if (++segments > 3 || segment.empty() || segment.front() == '.' || checkChildName(segment)) return false;
    if (segment.find('\\') != std::string::npos) return false;
  }
  return true;
}

Manifest manifestOf(const std::vector<SiteFile>& files) {
  Manifest manifest;
  for (const SiteFile& file : files) manifest[file.name] = {file.data.size(), sha256Hex(file.data)};
  return manifest;
}

static nlohmann::ordered_json filesJson(const Manifest& manifest) {
  auto files = nlohmann::ordered_json::array();
  for (const auto& [name, entry] : manifest)
    files.push_back({{"name", name}, {"size", entry.size}, {"sha256", entry.sha256}});
  return files;
}

// Only a non-array gives nothing; bad items are skipped, and the manifest's own name is never
// taken as a site file, so it never enters an upload or removal list.
static std::optional<Manifest> readFiles(const nlohmann::json& files) {
  if (!files.is_array()) return std::nullopt;
  Manifest manifest;
  for (const auto& item : files) {
    if (!item.is_object()) continue;
    auto name = item.find("name");
    auto size = item.find("size");
    auto sha = item.find("sha256");
    if (name == item.end() || !name->is_string() || !siteFileName(name->get<std::string>())) continue;
    if (name->get<std::string>() == kManifestName) continue;
    if (size == item.end() || !size->is_number_unsigned()) continue;
    if (sha == item.end() || !sha->is_string() || sha->get<std::string>().size() != 64) continue;
    manifest[name->get<std::string>()] = {size->get<std::uint64_t>(), sha->get<std::string>()};
  }
  return manifest;
}

// ordered_json keeps publishedBy before files and the map yields names sorted, so equal manifests
// dump to identical text.
std::string manifestText(const Manifest& manifest) {
  nlohmann::ordered_json json = {{"publishedBy", "Tavelune"}, {"files", filesJson(manifest)}};
  return json.dump(1) + "\n";
}

std::optional<Manifest> readManifest(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("files")) return std::nullopt;
  return readFiles(json["files"]);
}

PublishPlan planPublish(const Manifest& published, const Manifest& wanted) {
  PublishPlan plan;
  for (const auto& [name, entry] : wanted) {
    auto old = published.find(name);
    if (old == published.end() || old->second.sha256 != entry.sha256 || old->second.size != entry.size)
      plan.upload.push_back(name);
  }
  std::stable_sort(plan.upload.begin(), plan.upload.end(),
                   [](const std::string& a, const std::string& b) { return uploadRank(a) < uploadRank(b); });
  for (const auto& [name, entry] : published)
    if (!wanted.count(name) && siteFileName(name)) plan.remove.push_back(name);
  return plan;
}

std::string uploadingName(const std::string& name) {
  std::size_t slash = name.rfind('/');
  std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  return folder + "." + base + ".tavelune-uploading";
}

std::string journalText(const PublishJournal& journal) {
  nlohmann::ordered_json json = {{"base", journal.base}, {"files", filesJson(journal.files)}};
  return json.dump(1) + "\n";
}

// A journal with no "files" member reads as null, which readFiles rejects, so the whole journal is
// dropped.
std::optional<PublishJournal> readJournal(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("base") || !json["base"].is_string())
    return std::nullopt;
  auto files = readFiles(json.value("files", nlohmann::json()));
  if (!files) return std::nullopt;
  return PublishJournal{json["base"].get<std::string>(), *files};
}

// The fields are joined by newlines, which readPlace lets none of them contain, so different
// places give different keys; the key file takes no part. The first 32 hex digits name the file.
std::string journalFileName(const PublishPlace& place) {
  std::string key =
      place.kind + "\n" + place.server + "\n" + std::to_string(place.port) + "\n" + place.user + "\n" + place.folder;
  return sha256Hex(key).substr(0, 32) + ".json";
}

// Uses only the text between the first BEGIN marker and the next END marker, dropping line breaks
// and spaces before decoding.
std::optional<std::string> pemToDer(const std::string& pem) {
  static const std::string begin = "-----BEGIN CERTIFICATE-----";
  static const std::string end = "-----END CERTIFICATE-----";
  std::size_t from = pem.find(begin);
  if (from == std::string::npos) return std::nullopt;
  from += begin.size();
  std::size_t to = pem.find(end, from);
  if (to == std::string::npos) return std::nullopt;
  std::string body;
  for (char c : pem.substr(from, to - from))
    if (c != '\n' && c != '\r' && c != ' ') body += c;
  return base64Decode(body);
}

std::optional<CertificateFacts> certificateFacts(const std::string& der) {
  // Certificate ::= SEQUENCE { tbsCertificate SEQUENCE { [0] version OPTIONAL,
  // serialNumber, signature, issuer, validity, subject, subjectPublicKeyInfo, ... } ... }
  auto certificate = readDer(der, 0, der.size());
  if (!certificate || certificate->tag != 0x30) return std::nullopt;
  auto tbs = readDer(der, certificate->body, certificate->end());
  if (!tbs || tbs->tag != 0x30) return std::nullopt;
  std::size_t at = tbs->body;
  auto field = readDer(der, at, tbs->end());
  // When the first field has the [0] tag 0xa0 it is the optional version and is stepped over.
  if (field && field->tag == 0xa0) field = readDer(der, field->end(), tbs->end());
  // Skips serial number, signature, issuer, validity and subject; a field that can't be read ends
  // the walk with nothing.
  for (int skip = 0; field && skip < 5; skip++) field = readDer(der, field->end(), tbs->end());
  if (!field || field->tag != 0x30) return std::nullopt;
  // The pin hashes the whole SubjectPublicKeyInfo element, header included, so the copy starts at
  // `start`, not `body`.
  std::string spki = der.substr(field->start, field->end() - field->start);
  // The fingerprint hashes the entire DER and prints it as upper-case hex pairs joined by colons.
  std::string digest = checksum(der, false);
  static const char hex[] = "0123456789ABCDEF";
  std::string fingerprint;
  for (unsigned char b : digest) {
    if (!fingerprint.empty()) fingerprint += ':';
    fingerprint += hex[b >> 4];
    fingerprint += hex[b & 15];
  }
  return CertificateFacts{fingerprint, "sha256//" + sha256Base64(spki)};
}

// A 32-byte digest is 44 Base64 characters ending in one "="; dropping it leaves 43.
std::string sshFingerprint(const std::string& keyBlob) {
  std::string text = sha256Base64(keyBlob);
  while (!text.empty() && text.back() == '=') text.pop_back();
  return "SHA256:" + text;
}

}  // namespace tavelune
