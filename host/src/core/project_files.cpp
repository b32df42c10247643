/*
 * Reads project files whole and turns them into records for the page: name, page path and repaired
 * text. A successful read also allows the path and records it as the last and a recent project.
 * lastProject reads that record back and reopens the file, or reports it as missing.
 */
#include "core/project_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/recent_projects.h"
#include "core/scoped_writes.h"
#include "core/text.h"

namespace tavelune {

std::string osErrorText(int error) {
  return std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")";
}

std::string lastComponent(const std::string& path) {
  std::vector<std::string> key = pathKey(path);
  // A key of fewer than two parts holds only the root marker, as for "/" or "", so it has no name;
  // ".." is not a name either. "/home/x.tavelune" gives "x.tavelune".
  if (key.size() < 2 || key.back() == "..") return "";
  return repairUtf8(key.back());
}

std::string extensionOf(const std::string& path) {
  std::string name = lastComponent(path);
  std::size_t dot = name.rfind('.');
  // A leading dot is not an extension: ".hidden" gives "", while "a.b.tavelune" gives "tavelune".
  if (dot == std::string::npos || dot == 0) return "";
  return name.substr(dot + 1);
}

// Both alternatives are strings, so the index tells them apart: 0 holds the bytes, 1 the error
// text.
std::variant<std::string, std::string> readWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::variant<std::string, std::string>(std::in_place_index<1>, osErrorText(errno));
  std::string bytes;
  struct stat info {};
  // The size only reserves space; reading goes on until read returns 0, so a file that grows is
  // still read whole.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is simply retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      return std::variant<std::string, std::string>(std::in_place_index<1>, osErrorText(error));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(bytes));
}

std::variant<Json, std::string> readProjectFile(const std::string& path, Allowed& allowed,
                                                const std::string& dataFolder) {
  auto read = readWholeFile(path);
  if (read.index() == 1) return std::get<1>(read);
  // The file's text as a UTF-8 decoder reads it: a byte order mark that
  // some editors put first is not part of the text.
  std::string_view bytes = std::get<0>(read);
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  Json record = Json::object();
  record["name"] = lastComponent(path);
  record["path"] = pathForPage(path);
  record["text"] = repairUtf8(bytes);
  // These steps run only after a successful read, so a failed read allows and remembers nothing.
  allowed.add(path);
  removeLeftoverTemporary(path);
  rememberLastProject(path, dataFolder);
  rememberRecent(path, dataFolder);
  return record;
}

static bool equalsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void rememberLastProject(const std::string& path, const std::string& dataFolder) {
  // Only the "tavelune" extension is remembered, in any ASCII case; nothing is remembered without
  // a data folder.
  if (!equalsIgnoringAsciiCase(extensionOf(path), "tavelune") || dataFolder.empty()) return;
  std::error_code ignored;
  // A failure to create the folder is ignored here.
  std::filesystem::create_directories(dataFolder, ignored);
  replaceFileDurably(dataFolder + "/" + kLastFileName, pathForPage(path));
}

static std::string trimWhiteSpace(const std::string& text) {
  // Trimming works on code points, so white space beyond ASCII is trimmed too.
  std::u32string points = utf8ToCodePoints(text);
  std::size_t begin = 0, end = points.size();
  while (begin < end && isWhiteSpace(points[begin])) ++begin;
  while (end > begin && isWhiteSpace(points[end - 1])) --end;
  return codePointsToUtf8(points.substr(begin, end - begin));
}

Json lastProject(Allowed& allowed, const std::string& dataFolder) {
  if (dataFolder.empty()) return nullptr;
  auto read = readWholeFile(dataFolder + "/" + kLastFileName);
  // A record that cannot be read or is not valid UTF-8 gives null, as if none had been saved.
  if (read.index() == 1 || !isValidUtf8(std::get<0>(read))) return nullptr;
  std::string path = pathFromPage(trimWhiteSpace(std::get<0>(read)));
  if (path.empty()) return nullptr;
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    auto record = readProjectFile(path, allowed, dataFolder);
    if (record.index() == 0) return std::get<0>(record);
    // The file exists but could not be read, so it is reported by its full path.
    return Json{{"missing", repairUtf8(path)}};
  }
  std::string name = lastComponent(path);
  // A file that is gone is reported by its name, or by its full path when there is no last
  // component.
  return Json{{"missing", name.empty() ? repairUtf8(path) : name}};
}

}  // namespace tavelune
