// The set of file-system paths the person chose through the host's dialogs,
// or that were derived from such choices. Only these may be written.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavelune {

// A path as compared for membership: "/" is the only separator; repeated
// separators, a trailing separator and "." components make no difference;
// letter case and ".." components do.
std::vector<std::string> pathKey(const std::string& path);

// A chosen folder, opened once when it was chosen. Everything below it is
// reached from this descriptor, so renaming the folder, putting a link in its
// place or swapping a sub-folder for a link never moves a write elsewhere.
class OpenFolder {
 public:
  explicit OpenFolder(int fd) : fd_(fd) {}
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Where an allowed path lies.
struct Place {
  // The chosen folder it lies in; null for a path the person chose itself
  // (a file from a dialog or an opened project), found by its path at each write.
  std::shared_ptr<const OpenFolder> folder;
  // The names leading from that folder down to the path; empty for the folder itself.
  std::vector<std::string> below;
};

class Allowed {
 public:
  // A path the person chose itself.
  void add(const std::string& path) { add(path, Place{}); }
  // A later choice of the same path replaces the earlier place.
  void add(const std::string& path, Place place);
  bool contains(const std::string& path) const;
  std::optional<Place> find(const std::string& path) const;
  // Runs `work` while the set is locked (used to create or check a folder
  // and allow it in one step).
  template <typename F>
  auto locked(F work) -> decltype(work()) {
    std::lock_guard lock(mutex_);
    return work();
  }
  void addLocked(const std::string& path, Place place) { places_[pathKey(path)] = std::move(place); }

 private:
  mutable std::mutex mutex_;
  std::map<std::vector<std::string>, Place> places_;
};

}  // namespace tavelune
