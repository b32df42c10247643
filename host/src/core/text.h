// UTF-8 helpers shared by the host's text handling.
#pragma once

#include <string>
#include <string_view>

namespace tavelune {

// Decodes UTF-8; every invalid sequence becomes U+FFFD.
std::u32string utf8ToCodePoints(std::string_view text);
std::string codePointsToUtf8(std::u32string_view points);
// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string repairUtf8(std::string_view text);
bool isValidUtf8(std::string_view text);
bool isWhiteSpace(char32_t c);

}  // namespace tavelune
