#include "core/scoped_writes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/project_files.h"
#include "core/text.h"

namespace tavelune {

std::optional<std::string> checkChildName(const std::string& name) {
  std::string refusal = "Not a file name Tavelune writes: " + name;
  if (name.empty() || name.size() > 200 || name == "." || name == "..") return refusal;
  if (name.back() == ' ' || name.back() == '.') return refusal;
  for (char32_t c : utf8ToCodePoints(name)) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return refusal;
    switch (c) {
      case '<':
      case '>':
      case ':':
      case '"':
      case '/':
      case '\\':
      case '|':
      case '?':
      case '*':
        return refusal;
    }
  }
  return std::nullopt;
}

std::string joinChild(const std::string& parent, const std::string& name) {
  if (!parent.empty() && parent.back() == '/') return parent + name;
  return parent + "/" + name;
}

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> decodePathHeader(const std::string& value) {
  for (unsigned char c : value)
    if (!(c == '\t' || (c >= 0x20 && c < 0x7F))) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '&') break;
    if (c == '+') {
      bytes += ' ';
    } else if (c == '%' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 && hexDigit(value[i + 2]) >= 0) {
      bytes += char(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
      i += 2;
    } else {
      bytes += c;
    }
  }
  return repairUtf8(bytes);
}

bool hasParentComponent(const std::string& path) {
  for (const std::string& part : pathKey(path))
    if (part == "..") return true;
  return false;
}

static std::string folderOf(const std::string& path) {
  std::vector<std::string> key = pathKey(path);
  std::string folder = key[0];  // "/" or "" (relative)
  for (std::size_t i = 1; i + 1 < key.size(); ++i) folder += (i > 1 ? "/" : "") + key[i];
  return folder.empty() ? "." : folder;
}

std::string temporaryFileFor(const std::string& path) {
  std::vector<std::string> key = pathKey(path);
  std::string name = key.size() > 1 ? key.back() : "";
  return joinChild(folderOf(path), "." + name + ".tavelune-writing");
}

static bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::string> replaceFileDurably(const std::string& path, const std::string& bytes) {
  std::string temporary = temporaryFileFor(path);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return osErrorText(errno);
  // A replaced file keeps its permissions.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(fd, existing.st_mode & 07777);
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return osErrorText(error);
  }
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return osErrorText(error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return osErrorText(error);
  }
  // Makes the rename itself durable.
  int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return std::nullopt;
}

Reply childDir(const Request& request, Allowed& allowed) {
  std::string parent = stringArg(request, "parent");
  std::string name = stringArg(request, "name");
  bool create = boolArg(request, "create");
  if (!allowed.contains(parent)) return Reply::reject(kNotChosenFolder);
  if (auto refusal = checkChildName(name)) return Reply::reject(*refusal);
  std::string child = joinChild(parent, name);
  return allowed.locked([&]() -> Reply {
    std::error_code error;
    if (create) {
      std::filesystem::create_directories(child, error);
      if (error) return Reply::reject(osErrorText(error.value()));
    } else if (!std::filesystem::is_directory(child, error)) {
      return Reply::reject("There is no folder called " + name + ".");
    }
    allowed.addLocked(child);
    return Reply::json(child);
  });
}

Reply childFile(const Request& request, Allowed& allowed) {
  std::string parent = stringArg(request, "parent");
  std::string name = stringArg(request, "name");
  if (!allowed.contains(parent)) return Reply::reject(kNotChosenFolder);
  if (auto refusal = checkChildName(name)) return Reply::reject(*refusal);
  std::string child = joinChild(parent, name);
  allowed.add(child);
  return Reply::json(child);
}

Reply writeFile(const Request& request, Allowed& allowed, const std::string& dataFolder) {
  if (!request.rawBody) return Reply::reject("write_file expects the file's bytes.");
  auto header = request.header("x-path");
  auto path = header ? decodePathHeader(*header) : std::nullopt;
  if (!path) return Reply::reject("write_file needs an x-path header.");
  if (hasParentComponent(*path) || !allowed.contains(*path)) return Reply::reject(kNotChosenFile);
  if (auto error = replaceFileDurably(*path, request.body)) return Reply::reject(*error);
  rememberLastProject(*path, dataFolder);
  return Reply::null();
}

}  // namespace tavelune
