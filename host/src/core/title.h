#pragma once

#include <string>

namespace tavelune {

inline constexpr const char* kProductTitle = "Tavelune 2027";

// The main window's title from the page's: control characters dropped, at most
// 260 characters kept, the product title when nothing visible remains.
std::string cleanTitle(const std::string& title);

}  // namespace tavelune
