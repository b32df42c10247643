/*
 * Maps a request path to an asset name and picks a content type from the name's extension. A path
 * that could reach outside the page folder gets no name at all.
 */
#include "core/assets.h"

#include <map>

namespace tavelune {

std::optional<std::string> assetName(const std::string& decodedPath) {
  std::string name = decodedPath;
  while (!name.empty() && name.front() == '/') name.erase(name.begin());
  if (name.empty()) return "index.html";
  // A NUL byte or a backslash in the name refuses the whole request.
  if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return std::nullopt;
  std::size_t start = 0;
  // Every component must be a real name: "a//b", a trailing "css/", "." and ".." each give
  // nothing.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    start = end + 1;
  }
  return name;
}

std::string mimeTypeFor(const std::string& name) {
  static const std::map<std::string, std::string> types = {
      {"html", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"json", "application/json"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"webp", "image/webp"},
      {"gif", "image/gif"},
      {"ico", "image/x-icon"},
      {"woff2", "font/woff2"},
      {"woff", "font/woff"},
      {"ttf", "font/ttf"},
      {"txt", "text/plain; charset=utf-8"},
  };
  std::size_t dot = name.rfind('.');
  std::size_t slash = name.rfind('/');
  // A dot before the last slash belongs to a folder, so "v1.2/app" is served as plain bytes.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "application/octet-stream";
  std::string ext;
  // The extension is lowered in ASCII only, so "LOGO.PNG" maps to "image/png".
  for (char c : name.substr(dot + 1)) ext += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  auto it = types.find(ext);
  return it == types.end() ? "application/octet-stream" : it->second;
}

}  // namespace tavelune
