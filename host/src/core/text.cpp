/*
 * Converts between UTF-8 bytes and code points, repairs invalid input, and maps byte paths to page
 * text and back. decodeOne is the one decoder that utf8ToCodePoints, isValidUtf8 and pathForPage
 * share. It reports both the length of a valid sequence and how many bytes an invalid one spans,
 * so repair and escaping can step through bad input differently.
 */
#include "core/text.h"

namespace tavelune {
namespace {

// Length of the valid sequence at text[i] and its code point; 0 when invalid.
// An invalid sequence is replaced as a whole maximal subpart, one U+FFFD each.
std::size_t decodeOne(std::string_view text, std::size_t i, char32_t& cp, std::size_t& skip) {
  unsigned char c = text[i];
  skip = 1;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  int extra;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF)
    extra = 1, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2, cp = c & 0x0F;
    // The narrowed ranges for the second byte reject overlong forms (E0, F0), UTF-16 surrogates
    // (ED) and code points above U+10FFFF (F4).
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3, cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else
    return 0;
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= text.size()) return 0;
    unsigned char b = text[i + k];
    if (b < lo || b > hi) return 0;
    lo = 0x80, hi = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    // skip grows with each accepted byte, so E2 82 41 gives skip 2: one U+FFFD replaces E2 82, and
    // then A decodes on its own.
    skip = k + 1;
  }
  return extra + 1;
}

}  // namespace

std::u32string utf8ToCodePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp;
    std::size_t skip;
    std::size_t n = decodeOne(text, i, cp, skip);
    out += n ? cp : U'\uFFFD';
    i += n ? n : skip;
  }
  return out;
}

std::string codePointsToUtf8(std::u32string_view points) {
  std::string out;
  for (char32_t c : points) {
    if (c < 0x80)
      out += char(c);
    else if (c < 0x800)
      out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    else if (c < 0x10000)
      out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    else
      out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F)), out += char(0x80 | ((c >> 6) & 0x3F)),
          out += char(0x80 | (c & 0x3F));
  }
  return out;
}

std::string repairUtf8(std::string_view text) {
  // Valid text is returned as it is, without the round trip through code points.
  if (isValidUtf8(text)) return std::string(text);
  return codePointsToUtf8(utf8ToCodePoints(text));
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp;
    std::size_t skip;
    std::size_t n = decodeOne(text, i, cp, skip);
    if (!n) return false;
    i += n;
  }
  return true;
}

bool isWhiteSpace(char32_t c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

namespace {
constexpr char32_t kEscapedByte = 0x10FF00;
bool isEscapedByte(char32_t c) {
  return c >= kEscapedByte + 0x80 && c <= kEscapedByte + 0xFF;
}
}  // namespace

std::string pathForPage(std::string_view path) {
  std::u32string out;
  for (std::size_t i = 0; i < path.size();) {
    char32_t cp;
    std::size_t skip;
    std::size_t n = decodeOne(path, i, cp, skip);
    if (n && !isEscapedByte(cp)) {
      out += cp;
      i += n;
      continue;
    }
    // An invalid byte is escaped alone, and a valid character in the escape range is escaped byte
    // by byte. For example, the lone byte E9 becomes U+10FFE9, which pathFromPage turns back into
    // E9.
    for (std::size_t k = 0; k < (n ? n : 1); ++k) out += kEscapedByte + static_cast<unsigned char>(path[i + k]);
    i += n ? n : 1;
  }
  return codePointsToUtf8(out);
}

std::string pathFromPage(std::string_view text) {
  std::string out;
  // Escape characters become their raw byte, and every other code point is re-encoded; invalid
  // input has already turned into U+FFFD.
  for (char32_t c : utf8ToCodePoints(text)) {
    if (isEscapedByte(c))
      out += char(c - kEscapedByte);
    else
      out += codePointsToUtf8(std::u32string(1, c));
  }
  return out;
}

}  // namespace tavelune
