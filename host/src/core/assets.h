// Page assets served from the app's own origin.
#pragma once

#include <optional>
#include <string>

namespace tavelune {

inline constexpr const char* kScheme = "tavelune";
inline constexpr const char* kAppHost = "app";
inline constexpr const char* kAppOrigin = "tavelune://app";
inline constexpr const char* kStartPage = "tavelune://app/index.html";

// The asset name for a request path ("/" and "" give "index.html"); nothing
// when the path is not a plain relative name inside the page folder.
std::optional<std::string> assetName(const std::string& decodedPath);
std::string mimeTypeFor(const std::string& name);

}  // namespace tavelune
