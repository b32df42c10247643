/*
 * Turns paths into component lists and keeps the allowed set as a map keyed by those lists, so
 * "/a//b/" and "/a/./b" find the same entry. Each public method takes the set's mutex before
 * touching the map.
 */
#include "core/allowed.h"

#include <unistd.h>

namespace tavelune {

std::vector<std::string> pathKey(const std::string& path) {
  std::vector<std::string> key;
  // Absolute and relative paths never compare equal.
  key.push_back(!path.empty() && path[0] == '/' ? "/" : "");
  std::size_t start = 0;
  // The bound is "<=" so the text after the last separator is also read; for "/a//./b/" the key
  // becomes {"/", "a", "b"} and the empty and "." parts are dropped.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (!part.empty() && part != ".") key.push_back(part);
    start = end + 1;
  }
  return key;
}

OpenFolder::~OpenFolder() {
  // A negative descriptor is never closed.
  if (fd_ >= 0) ::close(fd_);
}

void Allowed::add(const std::string& path, Place place) {
  std::lock_guard lock(mutex_);
  addLocked(path, std::move(place));
}

bool Allowed::contains(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return places_.count(pathKey(path)) != 0;
}

std::optional<Place> Allowed::find(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto found = places_.find(pathKey(path));
  if (found == places_.end()) return std::nullopt;
  return found->second;
}

}  // namespace tavelune
