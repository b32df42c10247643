// The host's process-wide state records. Each field has its own lock or is
// atomic; they are created before the main window and live for the process.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "core/allowed.h"
#include "core/closing.h"
#include "core/pipette.h"

namespace tavelune {

// Project files handed over from the command line or from a second launch.
class Incoming {
 public:
  void setLaunch(std::string path);
  // A file from a second launch. Returns true when the page has already asked
  // for its launch file, so the file went to the incoming slot and the page
  // must be told; otherwise it replaced the launch slot.
  bool deliver(std::string path);
  // The page asks for its launch file: from now on arrivals are announced.
  std::optional<std::string> takeLaunch();
  std::optional<std::string> takeIncoming();

 private:
  // Lock order: asked before either slot.
  std::mutex askedMutex_;
  bool asked_ = false;
  std::mutex launchMutex_;
  std::optional<std::string> launch_;
  std::mutex incomingMutex_;
  std::optional<std::string> incoming_;
};

// Whether the page is ready (or has taken too long), so the window shows it uncovered.
class Curtain {
 public:
  // True only for the first call: the caller takes the start cover off the window.
  bool raise() { return !shown_.exchange(true); }
  bool shown() const { return shown_; }

 private:
  std::atomic<bool> shown_{false};
};

// Created in this order.
struct States {
  Allowed allowed;
  Incoming incoming;
  Curtain curtain;
  Pipette pipette;
  Closing closing;
};

}  // namespace tavelune
