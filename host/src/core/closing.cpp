/*
 * Keeps the close handshake's state in atomics and ties each acknowledgement, answer, timer and
 * failure to one question's round number. Any call carrying a number other than the current round
 * changes nothing.
 */
#include "core/closing.h"

namespace tavelune {

Closing::Request Closing::onCloseRequest(std::uint32_t& round) {
  if (released_) return Request::Pass;
  // The exchange sets pending and returns the old value, so a second request while a question is
  // open is swallowed.
  if (pending_.exchange(true)) return Request::Swallow;
  heard_ = false;
  // With round_ at 0xFFFFFFFF the new round is 0.
  round = round_.fetch_add(1) + 1;  // unsigned: wraps around
  return Request::Ask;
}

void Closing::onHeard(std::uint32_t round) {
  if (round == round_) heard_ = true;
}

bool Closing::onAnswer(std::uint32_t round, bool close) {
  // A stale answer leaves pending as it is. An answer of false clears pending, so the next close
  // request asks again.
  if (round != round_) return false;
  pending_ = false;
  return close;
}

bool Closing::timerExpired(std::uint32_t round) const {
  return round == round_ && pending_ && !heard_ && !released_;
}

bool Closing::questionFailed(std::uint32_t round) const {
  return round == round_ && pending_ && !released_;
}

std::string closeQuestion(std::uint32_t round) {
  return "window.__taveluneClose && window.__taveluneClose(" + std::to_string(round) + ")";
}

}  // namespace tavelune
