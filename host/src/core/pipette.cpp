/*
 * Guards the pick's reply slot and its picture with separate mutexes, so reading the picture never
 * waits on the answer. begin stores the answer and a fresh ticket. The first finish or abandon
 * that matches empties the slot inside the lock and calls the answer outside it. The remaining
 * functions are pure helpers that check colours and pack screen pixels, and the commands through
 * which the pipette page reads the picture and reports back.
 */
#include "core/pipette.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavelune {

Pipette::Ticket Pipette::begin(Answer answer) {
  std::lock_guard lock(replyMutex_);
  // A 0 ticket tells the caller a pick is already running.
  if (reply_) return 0;
  reply_ = std::move(answer);
  // The counter is incremented before use, so the first ticket is 1.
  current_ = ++lastTicket_;
  return current_;
}

bool Pipette::finish(std::optional<std::string> colour) {
  Answer answer;
  {
    std::lock_guard lock(replyMutex_);
    // Emptying the slot under the lock means that of several racing finishes, only one gets the
    // answer.
    answer = std::exchange(reply_, nullptr);
    current_ = 0;
  }
  if (!answer) return false;
  // Outside the lock: the answer may start the next pick.
  answer(std::move(colour));
  return true;
}

bool Pipette::finish(Ticket ticket, std::optional<std::string> colour) {
  Answer answer;
  {
    std::lock_guard lock(replyMutex_);
    // A 0 ticket from a refused begin never matches.
    if (ticket == 0 || ticket != current_) return false;
    answer = std::exchange(reply_, nullptr);
    current_ = 0;
  }
  answer(std::move(colour));
  return true;
}

bool Pipette::abandon(Ticket ticket) {
  {
    std::lock_guard lock(replyMutex_);
    if (ticket == 0 || ticket != current_) return false;
    // The answer is dropped without being called; the caller rejects instead.
    reply_ = nullptr;
    current_ = 0;
  }
  // Only abandon clears the picture here; finish leaves it in place.
  clearPicture();
  return true;
}

bool Pipette::picking() const {
  std::lock_guard lock(replyMutex_);
  return static_cast<bool>(reply_);
}

void Pipette::setPicture(Picture picture) {
  std::lock_guard lock(pictureMutex_);
  picture_ = std::move(picture);
}

void Pipette::clearPicture() {
  std::lock_guard lock(pictureMutex_);
  picture_.reset();
}

std::optional<Json> Pipette::pictureInfo() const {
  std::lock_guard lock(pictureMutex_);
  if (!picture_) return std::nullopt;
  return Json{{"width", picture_->width}, {"height", picture_->height}, {"scale", picture_->scale}};
}

std::optional<std::string> Pipette::packedPixels() const {
  std::lock_guard lock(pictureMutex_);
  if (!picture_) return std::nullopt;
  return picture_->packed;
}

std::string hexColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  static const char digits[] = "0123456789abcdef";
  std::string text = "#";
  for (std::uint8_t byte : {red, green, blue}) {
    // High nibble first, then low: 200 gives "c8".
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

std::string hexColourFromFractions(double red, double green, double blue) {
  auto byte = [](double fraction) {
    // Zero, negatives and NaN all give 0, because any comparison with NaN is false.
    if (!(fraction > 0)) return std::uint8_t(0);  // also NaN
    // Values are clamped to 1 and rounded: 0.5 gives 127.5, which rounds to 128, or "80".
    return std::uint8_t(std::lround(std::min(fraction, 1.0) * 255));
  };
  return hexColour(byte(red), byte(green), byte(blue));
}

std::optional<std::string> pickedColour(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  const char* space = " \t\n\r\f\v";
  std::size_t start = text.find_first_not_of(space);
  if (start == std::string::npos) return std::nullopt;
  // Trimming runs from the first to the last character that is not white space.
  std::string trimmed = text.substr(start, text.find_last_not_of(space) - start + 1);
  // After trimming, exactly seven characters are needed: " #ABCDEF\n" gives "#abcdef".
  if (trimmed.size() != 7 || trimmed[0] != '#') return std::nullopt;
  std::string colour = "#";
  for (char c : trimmed.substr(1)) {
    if (c >= '0' && c <= '9')
      colour += c;
    else if (c >= 'a' && c <= 'f')
      colour += c;
    else if (c >= 'A' && c <= 'F')
      colour += char(c - 'A' + 'a');
    else
      return std::nullopt;
  }
  return colour;
}

std::string packPixels(const std::uint8_t* rows, std::uint32_t width, std::uint32_t height, std::size_t rowStride) {
  // Each row's width times 4 bytes must fit in the stride. A null row pointer is accepted only for
  // an empty picture.
  if (std::size_t(width) * 4 > rowStride || (height > 0 && width > 0 && !rows))
    throw std::invalid_argument("the picture's rows do not fit its size");
  z_stream z{};
  // Raw deflate at the fastest level: the screen's flat areas still shrink a
  // hundredfold, and the page inflates it with the web platform's own stream.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("the picture could not be packed");
  std::string packed;
  std::vector<std::uint8_t> row(std::size_t(width) * 4);
  // Output goes through a 64 KiB buffer that is appended to the result after each deflate call.
  std::uint8_t chunk[65536];
  auto feed = [&](const std::uint8_t* data, std::size_t size, int flush) {
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    // The loop repeats while deflate fills the whole buffer, because a full buffer means there may
    // be more output to take.
    do {
      z.next_out = chunk;
      z.avail_out = sizeof chunk;
      deflate(&z, flush);
      packed.append(reinterpret_cast<const char*>(chunk), sizeof chunk - z.avail_out);
    } while (z.avail_out == 0);
  };
  for (std::uint32_t y = 0; y < height; ++y) {
    // y is widened by the size_t stride, so the offset is computed in size_t.
    const std::uint8_t* source = rows + y * rowStride;
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint32_t word;
      // The word is read in machine byte order, so the shifts take red, green and blue alike on
      // either byte order, and the top byte is replaced by an alpha of 255.
      std::memcpy(&word, source + std::size_t(x) * 4, 4);
      row[x * 4] = std::uint8_t(word >> 16);
      row[x * 4 + 1] = std::uint8_t(word >> 8);
      row[x * 4 + 2] = std::uint8_t(word);
      row[x * 4 + 3] = 255;
    }
    feed(row.data(), row.size(), Z_NO_FLUSH);
  }
  // Z_FINISH flushes the rest and ends the raw stream.
  feed(nullptr, 0, Z_FINISH);
  deflateEnd(&z);
  return packed;
}

void addPickerCommands(CommandTable& table, Pipette& pipette) {
  table.addQuick("pipette_cancel", [&pipette](const Request& r) {
    // A cancel from any other window is ignored, but it still gets a null reply.
    if (r.window == "main") pipette.finish(std::nullopt);
    return Reply::null();
  });

  table.addQuick("picker_info", [&pipette](const Request& r) {
    if (r.window != "picker") return Reply::reject("Not the picker.");
    auto info = pipette.pictureInfo();
    return info ? Reply::json(*info) : Reply::reject("No picture.");
  });

  table.addQuick("picker_pixels", [&pipette](const Request& r) {
    if (r.window != "picker") return Reply::reject("Not the picker.");
    auto bytes = pipette.packedPixels();
    return bytes ? Reply::bytes(std::move(*bytes)) : Reply::reject("No picture.");
  });

  // Anything but a well-formed colour counts as a cancel, so the pick always ends.
  table.addQuick("picker_done", [&pipette](const Request& r) {
    // Other windows get a null reply and the pick goes on.
    if (r.window != "picker") return Reply::null();
    Json colour = nullptr;
    if (!r.rawBody && r.args.is_object() && r.args.contains("colour")) colour = r.args["colour"];
    pipette.finish(pickedColour(colour));
    return Reply::null();
  });
}

}  // namespace tavelune
