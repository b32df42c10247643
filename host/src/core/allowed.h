// The set of file-system paths the person chose through the host's dialogs,
// or that were derived from such choices. Only these may be written.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tavelune {

// A path as compared for membership: "/" is the only separator; repeated
// separators, a trailing separator and "." components make no difference;
// letter case and ".." components do.
std::vector<std::string> pathKey(const std::string& path);

class Allowed {
 public:
  void add(const std::string& path);
  bool contains(const std::string& path) const;
  // Runs `work` while the set is locked (used to create or check a folder
  // and allow it in one step).
  template <typename F>
  auto locked(F work) -> decltype(work()) {
    std::lock_guard lock(mutex_);
    return work();
  }
  void addLocked(const std::string& path) { keys_.insert(pathKey(path)); }
  bool containsLocked(const std::string& path) const { return keys_.count(pathKey(path)) != 0; }

 private:
  mutable std::mutex mutex_;
  std::set<std::vector<std::string>> keys_;
};

}  // namespace tavelune
