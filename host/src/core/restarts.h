// What the host does when the editor page's web process ends while the
// program is not closing: the editor is loaded again at once, unless it
// already ended within the last minute; then the person is asked instead, so
// that a page that keeps failing cannot loop. While the page is dead there is
// nothing to ask before closing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavelune {

inline constexpr std::int64_t kRestartWindowMs = 60000;
// The title of the notice shown when the editor ends again within that minute.
inline constexpr const char* kEndedAgainTitle = "The editor stopped again";

class PageRestarts {
 public:
  enum class Action { Reload, Ask };
  // The page's process ended at `nowMs` (a monotonic clock).
  Action onEnded(std::int64_t nowMs);
  // The person chose to try once more: the page is loaded again.
  void onRetry(std::int64_t nowMs);
  // The reloaded page has started and can answer again.
  void onReady() { dead_ = false; }
  bool dead() const { return dead_; }

 private:
  std::optional<std::int64_t> lastRestart_;
  bool dead_ = false;
};

// The editor's address when it is loaded again after its process ended: the
// page then says why it started again.
std::string restartAddress(const std::string& startPage);

}  // namespace tavelune
