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

// A file path as text for the page, and back. Paths on this system are bytes;
// valid UTF-8 passes unchanged, and every other byte (and every byte of the
// rare characters U+10FF80 to U+10FFFF, so that the mapping stays one to one)
// becomes the character U+10FF00 plus that byte. pathFromPage(pathForPage(p))
// gives back exactly p.
std::string pathForPage(std::string_view path);
std::string pathFromPage(std::string_view text);

}  // namespace tavelune
