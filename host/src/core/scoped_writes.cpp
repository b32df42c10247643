/*
 * Writes files only at paths the page was given, and only by replacing them whole: the bytes go to
 * a hidden temporary in the same folder, are synced, then renamed over the target, and the folder
 * is synced. Folders below a chosen one are reached by descriptor, one name at a time. A link on
 * the way makes the open fail instead of being followed. childDir and childFile add one name to an
 * allowed Place's `below` chain, and writeFile walks that chain through writeAt to reach the file.
 */
#include "core/scoped_writes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/project_files.h"
#include "core/recent_projects.h"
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

// Only tabs and printable ASCII are accepted. Decoding stops at the first "&", turns "+" into a
// space and keeps a "%" without two hex digits as it is. Example: "a%2Fb+c&x" gives "a/b c".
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

std::string linkRefusal(const std::string& name) {
  return "\u201c" + repairUtf8(name) +
         "\u201d is a link to another place, and Tavelune writes only inside the folder you chose.";
}

// Drops the last of pathKey's parts, whose first is "/" or "". Example: "/home/a/p.tavelune" gives
// "/home/a"; a bare name gives ".".
std::string folderOf(const std::string& path) {
  std::vector<std::string> key = pathKey(path);
  std::string folder = key[0];  // "/" or "" (relative)
  for (std::size_t i = 1; i + 1 < key.size(); ++i) folder += (i > 1 ? "/" : "") + key[i];
  return folder.empty() ? "." : folder;
}

static std::string nameOf(const std::string& path) {
  std::vector<std::string> key = pathKey(path);
  return key.size() > 1 ? key.back() : "";
}

static constexpr const char* kTemporaryEnding = ".tavelune-writing";

// Gives ".<name>.tavelune-writing" when that fits in NAME_MAX. Otherwise the name is cut to
// NAME_MAX - 27 bytes and the 9-character mark "~xxxxxxxx" is added, giving at most NAME_MAX
// bytes: 1 + kept + 9 + 17. The FNV-1a mark tells apart long names that share a prefix.
std::string temporaryNameFor(const std::string& name) {
  std::string plain = "." + name + kTemporaryEnding;
  if (plain.size() <= NAME_MAX) return plain;
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  char mark[10];
  std::snprintf(mark, sizeof mark, "~%08x", hash);
  std::size_t keep = NAME_MAX - 1 - std::strlen(mark) - std::strlen(kTemporaryEnding);
  // Cut between characters, never inside one.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return "." + name.substr(0, keep) + mark + kTemporaryEnding;
}

std::string temporaryFileFor(const std::string& path) {
  return joinChild(folderOf(path), temporaryNameFor(nameOf(path)));
}

// Removes the same temporary name replaceFileIn would use; a failed unlink, as when none exists,
// is ignored.
void removeLeftoverTemporary(const std::string& path) {
  std::string name = nameOf(path);
  if (!name.empty() && name != "..") ::unlink(temporaryFileFor(path).c_str());
}

// Loops because write may take only part of the bytes, and retries when a signal interrupts it.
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

namespace {

// A descriptor closed when it goes out of scope.
struct Fd {
  int fd = -1;
  explicit Fd(int value) : fd(value) {}
  Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      if (fd >= 0) ::close(fd);
      fd = std::exchange(other.fd, -1);
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Only these faccessat errors stop a replace; other access failures are left for the write itself
// to meet.
bool isRefusal(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

// `name` is one name inside the open folder; an empty one gives the EISDIR text. Any failure
// before the rename leaves the existing file as it was.
std::optional<std::string> replaceFileIn(int folder, const std::string& name, const std::string& bytes) {
  if (name.empty()) return osErrorText(EISDIR);
  // A file that nobody may write is not replaced behind its owner's back,
  // even where the folder would allow the rename (or the writer is root).
  struct stat existing {};
  // fstatat follows a link here, so a link to a regular file counts as a file being replaced.
  bool replacing = ::fstatat(folder, name.c_str(), &existing, 0) == 0 && S_ISREG(existing.st_mode);
  if (replacing) {
    if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0 && isRefusal(errno)) return osErrorText(errno);
    // A file with no write bit for anyone is refused even when faccessat allowed it.
    if ((existing.st_mode & 0222) == 0) return osErrorText(EACCES);
  }
  std::string temporary = temporaryNameFor(name);
  // Whatever sits at the temporary name (a leftover, or a link planted there)
  // goes; the new file is then created exclusively, which never follows a link.
  ::unlinkat(folder, temporary.c_str(), 0);
  int fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return osErrorText(errno);
  // A replaced file keeps its permissions.
  if (replacing) ::fchmod(fd, existing.st_mode & 07777);
  auto fail = [&](int error) {
    ::unlinkat(folder, temporary.c_str(), 0);
    return osErrorText(error);
  };
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    return fail(error);
  }
  // close can report a write error that came late, so its failure counts too.
  if (::close(fd) != 0) return fail(errno);
  // renameat swaps in the new file in one step, so readers see either the old file or the whole
  // new one.
  if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) return fail(errno);
  // Makes the rename itself durable.
  Fd flush(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (flush.fd >= 0) ::fsync(flush.fd);
  return std::nullopt;
}

std::optional<std::string> replaceFileDurably(const std::string& path, const std::string& bytes) {
  // The folder of a path the person chose is found by that path, links included.
  Fd folder(::open(folderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd < 0) return osErrorText(errno);
  return replaceFileIn(folder.fd, nameOf(path), bytes);
}

// The descriptor goes into a shared OpenFolder with an empty `below`, so this Place stands for the
// folder itself.
std::variant<Place, std::string> openChosenFolder(const std::string& path) {
  int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return osErrorText(errno);
  return Place{std::make_shared<const OpenFolder>(fd), {}};
}

namespace {
// An opened folder, or why it could not be opened.
struct Opened {
  Fd folder{-1};
  int error = 0;
  std::string failure;
};
}  // namespace

// Opens the folder reached from `start` through `names`, one name at a time
// and never through a link. With `create`, missing folders are made.
static Opened openBelow(int start, const std::vector<std::string>& names, bool create) {
  // Starts from a duplicate of `start`, so the result closes its own descriptor and the Place's
  // stays open.
  Opened result;
  auto fail = [&](int error, std::string text) {
    result.error = error;
    result.failure = std::move(text);
    result.folder = Fd(-1);
    return std::move(result);
  };
  result.folder = Fd(::fcntl(start, F_DUPFD_CLOEXEC, 0));
  if (result.folder.fd < 0) return fail(errno, osErrorText(errno));
  for (const std::string& name : names) {
    int here = result.folder.fd;
    int next = ::openat(here, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0 && errno == ENOENT && create) {
      // EEXIST means the folder appeared between the two calls; the second open then decides.
      if (::mkdirat(here, name.c_str(), 0777) != 0 && errno != EEXIST) return fail(errno, osErrorText(errno));
      next = ::openat(here, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (next < 0) {
      int error = errno;
      struct stat info {};
      // When the failed name is a link, the reply says so, keeping the open's errno.
      if (::fstatat(here, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        return fail(error, linkRefusal(name));
      return fail(error, osErrorText(error));
    }
    result.folder = Fd(next);
  }
  return result;
}

// A folder the page may name children in: a chosen folder or one below it.
static std::optional<Place> folderPlace(const Allowed& allowed, const std::string& path) {
  auto place = allowed.find(path);
  if (!place || !place->folder) return std::nullopt;
  return place;
}

Reply childDir(const Request& request, Allowed& allowed) {
  std::string parent = pathFromPage(stringArg(request, "parent"));
  std::string name = stringArg(request, "name");
  bool create = boolArg(request, "create");
  // folderPlace returns a copy, so adding to its `below` changes only the Place stored for the
  // child.
  auto place = folderPlace(allowed, parent);
  if (!place) return Reply::reject(kNotChosenFolder);
  if (auto refusal = checkChildName(name)) return Reply::reject(*refusal);
  std::string rawName = pathFromPage(name);
  std::string child = joinChild(parent, rawName);
  place->below.push_back(rawName);
  return allowed.locked([&]() -> Reply {
    Opened opened = openBelow(place->folder->fd(), place->below, create);
    // A link met on the way has its own text rather than the plain ENOTDIR message, so it is
    // reported as a link, not as a missing folder.
    bool missing = opened.error == ENOENT || (opened.error == ENOTDIR && opened.failure == osErrorText(ENOTDIR));
    if (!create && missing) return Reply::reject("There is no folder called " + name + ".");
    if (opened.error) return Reply::reject(opened.failure);
    allowed.addLocked(child, *place);
    return Reply::json(pathForPage(child));
  });
}

// Touches nothing on disk: the child path only becomes allowed, and writeFile creates the file
// later through writeAt.
Reply childFile(const Request& request, Allowed& allowed) {
  std::string parent = pathFromPage(stringArg(request, "parent"));
  std::string name = stringArg(request, "name");
  auto place = folderPlace(allowed, parent);
  if (!place) return Reply::reject(kNotChosenFolder);
  if (auto refusal = checkChildName(name)) return Reply::reject(*refusal);
  std::string rawName = pathFromPage(name);
  std::string child = joinChild(parent, rawName);
  place->below.push_back(rawName);
  allowed.add(child, *place);
  return Reply::json(pathForPage(child));
}

// A Place without a folder is a file chosen directly and is written by its path; an empty `below`
// is the chosen folder itself. Otherwise every name but the last is opened as a folder and the
// last is replaced inside it.
static std::optional<std::string> writeAt(const Place& place, const std::string& path, const std::string& bytes) {
  if (!place.folder) return replaceFileDurably(path, bytes);
  if (place.below.empty()) return osErrorText(EISDIR);
  std::vector<std::string> folders(place.below.begin(), place.below.end() - 1);
  Opened opened = openBelow(place.folder->fd(), folders, false);
  if (opened.error) return opened.failure;
  return replaceFileIn(opened.folder.fd, place.below.back(), bytes);
}

Reply writeFile(const Request& request, Allowed& allowed, const std::string& dataFolder) {
  if (!request.rawBody) return Reply::reject("write_file expects the file's bytes.");
  auto header = request.header("x-path");
  auto text = header ? decodePathHeader(*header) : std::nullopt;
  if (!text) return Reply::reject("write_file needs an x-path header.");
  std::string path = pathFromPage(*text);
  // Any ".." part is refused before the lookup, so no path can climb out of an allowed folder.
  if (hasParentComponent(path)) return Reply::reject(kNotChosenFile);
  auto place = allowed.find(path);
  if (!place) return Reply::reject(kNotChosenFile);
  if (auto error = writeAt(*place, path, request.body)) return Reply::reject(*error);
  // After a write succeeds, the path goes to both records; rememberRecent keeps only project
  // paths, and failures are ignored.
  rememberLastProject(path, dataFolder);
  rememberRecent(path, dataFolder);
  return Reply::null();
}

}  // namespace tavelune
