/*
 * Builds the window title from the page's text: control characters are filtered out, the length is
 * capped at 260 code points, and the product title is used when the result is blank.
 */
#include "core/title.h"

#include "core/text.h"

namespace tavelune {

std::string cleanTitle(const std::string& title) {
  std::u32string kept;
  for (char32_t c : utf8ToCodePoints(title)) {
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) continue;
    if (kept.size() == 260) break;
    kept += c;
  }
  bool blank = true;
  for (char32_t c : kept)
    if (!isWhiteSpace(c)) blank = false;
  return blank ? kProductTitle : codePointsToUtf8(kept);
}

}  // namespace tavelune
