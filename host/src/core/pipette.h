// The screen pipette's pick: one pick at a time, its picture of the monitor and
// the answer the waiting request gets. A pick claims the reply slot, the
// picture is put in for the pipette page to read, and the first way out
// (a click, a cancel, the pipette window going away) answers; every later one
// is dropped. The capture and the pipette window live in the shell.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "core/commands.h"

namespace tavelune {

// One monitor's picture, sizes in device pixels. Its pixels are RGBA, 4 bytes
// a pixel, rows from top to bottom, no padding, alpha always 255, compressed
// with raw deflate (packPixels): a screen is mostly flat colour, and the
// pipette page then receives it in a few pieces rather than a thousand.
struct Picture {
  std::string packed;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  double scale = 1;  // device pixels per logical pixel
};

class Pipette {
 public:
  // Receives "#rrggbb", or nothing when the pick was cancelled.
  using Answer = std::function<void(std::optional<std::string>)>;
  // Names one pick; 0 is never given out.
  using Ticket = std::uint64_t;

  // Claims the reply slot for a new pick; 0 when a pick is already in progress.
  Ticket begin(Answer answer);
  // Ends the pick in progress: the first call hands `colour` to its answer and
  // returns true; with no pick in progress the colour is dropped.
  bool finish(std::optional<std::string> colour);
  // The same, only when `ticket` is still the pick in progress, so that a late
  // event of an ended pick never answers a newer one.
  bool finish(Ticket ticket, std::optional<std::string> colour);
  // A pick that could not open (the capture or the window failed): empties
  // both slots without answering, so the caller can reject instead. False
  // when `ticket` is no longer the pick in progress (it has been answered).
  bool abandon(Ticket ticket);
  bool picking() const;

  void setPicture(Picture picture);
  void clearPicture();
  // {width, height, scale}, or nothing when the picture slot is empty.
  std::optional<Json> pictureInfo() const;
  // A copy of the picture's packed pixels, or nothing when the slot is empty.
  std::optional<std::string> packedPixels() const;

 private:
  mutable std::mutex pictureMutex_;
  std::optional<Picture> picture_;
  mutable std::mutex replyMutex_;
  Answer reply_;  // empty: no pick in progress
  Ticket current_ = 0;
  Ticket lastTicket_ = 0;
};

// "#rrggbb" in lower case.
std::string hexColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// A colour given as three fractions from 0 to 1 (values outside are clamped).
std::string hexColourFromFractions(double red, double green, double blue);
// The colour the pipette page sends back: "#" and six hexadecimal digits in
// either case, white space around allowed; nothing for anything else.
std::optional<std::string> pickedColour(const Json& value);
// Packs pixel rows as the display hands them over (32-bit words in the
// machine's byte order holding 0xXXRRGGBB, each row `rowStride` bytes apart)
// into a picture's packed pixels. Throws std::invalid_argument when the sizes
// do not fit together.
std::string packPixels(const std::uint8_t* rows, std::uint32_t width, std::uint32_t height, std::size_t rowStride);

// The pipette commands that need no screen: pipette_cancel (main window),
// picker_info, picker_pixels and picker_done (pipette window).
void addPickerCommands(CommandTable& table, Pipette& pipette);

}  // namespace tavelune
