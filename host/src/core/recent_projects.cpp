/*
 * Keeps two small JSON records in the data folder: the recent project list and the last folder
 * used for each kind of file. Every change reads a whole record, edits it and writes it back with
 * replaceFileDurably while holding recordLock. Paths go to disk in the page's form and come back
 * as raw bytes. The page reaches the list through three commands, and open_recent opens a path
 * only when it is already listed.
 */
#include "core/recent_projects.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <mutex>

#include "core/file_access.h"
#include "core/project_files.h"
#include "core/scoped_writes.h"
#include "core/text.h"

namespace tavelune {
namespace {

// Each change reads, changes and writes a whole record: one at a time.
std::mutex recordLock;

// Compares byte by byte with ASCII case folding; lengths must match, so "tav" never equals
// "tavelune".
bool equalsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// An empty data folder, an unreadable file or text that is not a JSON object all read as an empty
// object, so callers never see an error.
Json readRecord(const std::string& dataFolder, const char* name) {
  if (dataFolder.empty()) return Json::object();
  auto read = readWholeFile(dataFolder + "/" + name);
  if (read.index() == 1) return Json::object();
  Json record = Json::parse(std::get<0>(read), nullptr, false);
  return record.is_object() ? record : Json::object();
}

// Creates the data folder first; the replace's error text is dropped, so a failed write leaves the
// old record in place.
void writeRecord(const std::string& dataFolder, const char* name, const Json& record) {
  if (dataFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(dataFolder, ignored);
  replaceFileDurably(dataFolder + "/" + name, record.dump(2) + "\n");
}

// Keeps only absolute paths, drops later duplicates by pathKey and stops at kRecentLimit, so a
// hand-edited record can't make the list grow.
std::vector<std::string> listIn(const Json& record) {
  std::vector<std::string> paths;
  auto list = record.find("projects");
  if (list == record.end() || !list->is_array()) return paths;
  for (const Json& item : *list) {
    if (!item.is_string()) continue;
    std::string path = pathFromPage(item.get<std::string>());
    if (path.empty() || path[0] != '/') continue;
    bool listed =
        std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return pathKey(p) == pathKey(path); });
    if (!listed) paths.push_back(path);
    if (paths.size() == kRecentLimit) break;
  }
  return paths;
}

void writeList(const std::string& dataFolder, const std::vector<std::string>& paths) {
  Json list = Json::array();
  for (const std::string& path : paths) list.push_back(pathForPage(path));
  writeRecord(dataFolder, kRecentFileName, Json{{"projects", list}});
}

// The key is computed once and reused for each comparison.
auto samePath(const std::string& path) {
  return [key = pathKey(path)](const std::string& other) { return pathKey(other) == key; };
}

}  // namespace

bool isProjectPath(const std::string& path) {
  std::string extension = extensionOf(path);
  return equalsIgnoringAsciiCase(extension, "tavelune") || equalsIgnoringAsciiCase(extension, "quillmere");
}

std::vector<std::string> readRecent(const std::string& dataFolder) {
  std::lock_guard lock(recordLock);
  return listIn(readRecord(dataFolder, kRecentFileName));
}

// Example: list [b, a] and path a gives [a, b]; an eleventh distinct path pushes the oldest off
// the end.
void rememberRecent(const std::string& path, const std::string& dataFolder) {
  if (!isProjectPath(path) || path.empty() || path[0] != '/' || dataFolder.empty()) return;
  {
    std::lock_guard lock(recordLock);
    std::vector<std::string> paths = listIn(readRecord(dataFolder, kRecentFileName));
    paths.erase(std::remove_if(paths.begin(), paths.end(), samePath(path)), paths.end());
    paths.insert(paths.begin(), path);
    if (paths.size() > kRecentLimit) paths.resize(kRecentLimit);
    writeList(dataFolder, paths);
  }
  // Called after the lock is released because rememberFolder takes recordLock itself, and
  // std::mutex is not recursive.
  rememberFolder(dataFolder, "projects", folderOf(path));
}

bool forgetRecent(const std::string& path, const std::string& dataFolder) {
  std::lock_guard lock(recordLock);
  std::vector<std::string> paths = listIn(readRecord(dataFolder, kRecentFileName));
  auto end = std::remove_if(paths.begin(), paths.end(), samePath(path));
  // Nothing is written when the path was not listed.
  if (end == paths.end()) return false;
  paths.erase(end, paths.end());
  writeList(dataFolder, paths);
  return true;
}

bool isRecent(const std::string& path, const std::string& dataFolder) {
  std::vector<std::string> paths = readRecent(dataFolder);
  return std::any_of(paths.begin(), paths.end(), samePath(path));
}

Json recentForPage(const std::string& dataFolder) {
  Json list = Json::array();
  for (const std::string& path : readRecent(dataFolder)) {
    struct stat info {};
    // stat follows links, so a link to a project counts as there; `saved` is seconds times 1000
    // plus nanoseconds divided by a million.
    bool there = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    Json saved = nullptr;
    if (there) saved = std::int64_t(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    list.push_back(Json{{"path", pathForPage(path)},
                        {"name", lastComponent(path)},
                        {"folder", repairUtf8(folderOf(path))},
                        {"saved", saved},
                        {"gone", !there}});
  }
  return list;
}

// The lock covers only the read; a stored folder that is no longer a directory gives nothing.
std::optional<std::string> lastFolder(const std::string& dataFolder, const std::string& kind) {
  Json record;
  {
    std::lock_guard lock(recordLock);
    record = readRecord(dataFolder, kLastFoldersFileName);
  }
  auto item = record.find(kind);
  if (item == record.end() || !item->is_string()) return std::nullopt;
  std::string folder = pathFromPage(item->get<std::string>());
  std::error_code error;
  if (folder.empty() || folder[0] != '/' || !std::filesystem::is_directory(folder, error)) return std::nullopt;
  return folder;
}

void rememberFolder(const std::string& dataFolder, const std::string& kind, const std::string& folder) {
  if (folder.empty() || folder[0] != '/' || dataFolder.empty()) return;
  std::lock_guard lock(recordLock);
  Json record = readRecord(dataFolder, kLastFoldersFileName);
  std::string text = pathForPage(folder);
  auto item = record.find(kind);
  // An unchanged value is not written again.
  if (item != record.end() && item->is_string() && item->get<std::string>() == text) return;
  record[kind] = text;
  writeRecord(dataFolder, kLastFoldersFileName, record);
}

// dataFolder is copied into each handler, while `allowed` is captured by reference and must
// outlive the table.
void addRecentCommands(CommandTable& table, Allowed& allowed, std::string dataFolder) {
  table.addQuick("recent_projects", [dataFolder](const Request&) { return Reply::json(recentForPage(dataFolder)); });
  // Only a listed project opens: the list holds what the person chose before,
  // so the page can never read or write anything else by naming its path.
  table.addQuick("open_recent", [&allowed, dataFolder](const Request& r) {
    std::string path = pathFromPage(stringArg(r, "path"));
    if (!isRecent(path, dataFolder)) return Reply::reject(kNotRecent);
    return projectFileReply(path, allowed, dataFolder);
  });
  // Replies with the refreshed list whether or not the path was listed.
  table.addQuick("forget_recent", [dataFolder](const Request& r) {
    forgetRecent(pathFromPage(stringArg(r, "path")), dataFolder);
    return Reply::json(recentForPage(dataFolder));
  });
}

}  // namespace tavelune
