/*
 * Incoming hands project paths to the page: a path that arrives before the page has asked waits in
 * the launch slot, and later ones go to the incoming slot.
 */
#include "core/states.h"

#include <utility>

namespace tavelune {

void Incoming::setLaunch(std::string path) {
  std::lock_guard launch(launchMutex_);
  launch_ = std::move(path);
}

bool Incoming::deliver(std::string path) {
  // askedMutex_ is held to the end, so takeLaunch cannot set asked_ between the check and the
  // store and leave the path in a slot nobody reads.
  std::lock_guard asked(askedMutex_);
  if (asked_) {
    std::lock_guard incoming(incomingMutex_);
    incoming_ = std::move(path);
    return true;
  }
  std::lock_guard launch(launchMutex_);
  launch_ = std::move(path);
  return false;
}

std::optional<std::string> Incoming::takeLaunch() {
  std::lock_guard asked(askedMutex_);
  asked_ = true;
  std::lock_guard launch(launchMutex_);
  return std::exchange(launch_, std::nullopt);
}

std::optional<std::string> Incoming::takeIncoming() {
  std::lock_guard incoming(incomingMutex_);
  return std::exchange(incoming_, std::nullopt);
}

}  // namespace tavelune
