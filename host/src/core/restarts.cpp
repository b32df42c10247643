/*
 * Chooses between reloading and asking from the time of the last restart.
 */
#include "core/restarts.h"

#include <string>

namespace tavelune {

PageRestarts::Action PageRestarts::onEnded(std::int64_t nowMs) {
  dead_ = true;
  if (lastRestart_ && nowMs - *lastRestart_ < kRestartWindowMs) return Action::Ask;
  lastRestart_ = nowMs;
  return Action::Reload;
}

void PageRestarts::onRetry(std::int64_t nowMs) {
  lastRestart_ = nowMs;
}

// "index.html?a=1#top" becomes "index.html?a=1&restarted".
std::string restartAddress(const std::string& startPage) {
  std::string address = startPage.substr(0, startPage.find('#'));
  return address + (address.find('?') == std::string::npos ? "?" : "&") + "restarted";
}

}  // namespace tavelune
