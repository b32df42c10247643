// An address parser for absolute addresses following the WHATWG URL rules
// (no base address), and the host's rules about which addresses go where.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavelune {

struct Url {
  std::string scheme;  // lower case
  std::string username, password;
  std::optional<std::string> host;  // serialised; empty string for an empty host
  std::optional<int> port;          // absent when default or not given
  std::string path;                 // serialised path (opaque or "/"-list)
  std::optional<std::string> query, fragment;
  std::string href() const;
};

struct UrlResult {
  std::optional<Url> url;
  std::string error;  // the parser's description of the problem, such as "empty host"
};

UrlResult parseUrl(std::string_view input);
bool isSpecialScheme(std::string_view scheme);

// A local path from a "file" address, or nothing when it has a foreign host.
std::optional<std::string> filePathFromUrl(const Url& url);
std::string percentDecode(std::string_view text);

// Web, e-mail and phone addresses that are not on the app's own origin.
bool isOutsideLink(const Url& url);

enum class Navigation { Allow, OpenOutside, Refuse };
// Whether the main window's documents may load `address`.
Navigation decideNavigation(std::string_view address);

}  // namespace tavelune
