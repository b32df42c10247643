// The close handshake between the host and the page. A close request is held
// back and turned into a numbered question; the page acknowledges (heard) and
// later answers. A page that never acknowledges is closed by a 5-second timer;
// a page that acknowledged is waited for without limit.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace tavelune {

inline constexpr unsigned kCloseTimeoutMs = 5000;

class Closing {
 public:
  enum class Request { Pass, Ask, Swallow };
  // What to do with a request to close the main window. On Ask, `round` is the
  // new question's number.
  Request onCloseRequest(std::uint32_t& round);
  void onHeard(std::uint32_t round);
  // True when the window should now close.
  bool onAnswer(std::uint32_t round, bool close);
  // Called when the timer for `round` expires; true when the window should close.
  bool timerExpired(std::uint32_t round) const;
  // The question for `round` could not be put to the page; true when the
  // window should close at once.
  bool questionFailed(std::uint32_t round) const;
  void release() { released_ = true; }
  bool released() const { return released_; }
  bool pending() const { return pending_; }
  std::uint32_t round() const { return round_; }
  // Only for tests of the wrap-around.
  void setRoundForTest(std::uint32_t r) { round_ = r; }

 private:
  std::atomic<std::uint32_t> round_{0};
  std::atomic<bool> pending_{false};
  std::atomic<bool> heard_{false};
  std::atomic<bool> released_{false};
};

// The script that puts question `round` to the page.
std::string closeQuestion(std::uint32_t round);

}  // namespace tavelune
