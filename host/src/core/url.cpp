/*
 * Parses absolute URLs into parts, serialises them again, and uses the result to turn file URLs
 * into paths and to decide where a page navigation may go. parseUrl trims the input, takes the
 * scheme, and splits off the fragment and then the query. It reads any authority into credentials,
 * host and port, and normalises the path. parseHost handles bracketed IPv6, opaque hosts of other
 * schemes, and domains, which are percent-decoded, Punycode-encoded per label and checked for an
 * IPv4 ending. Relative URLs are refused, since there is no base.
 */
#include "core/url.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/assets.h"
#include "core/text.h"

namespace tavelune {
namespace {

bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isHex(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
int hexValue(char c) {
  return isDigit(c) ? c - '0' : lower(c) - 'a' + 10;
}

enum class EncodeSet { C0, Fragment, Query, SpecialQuery, Path, Userinfo };

// Each set adds characters to one it builds on: SpecialQuery and Path extend Query, and Userinfo
// extends Path; Fragment stands apart. Bytes outside printable ASCII are encoded in every set.
bool needsEncoding(unsigned char c, EncodeSet set) {
  if (c < 0x20 || c > 0x7E) return true;
  if (set == EncodeSet::C0) return false;
  if (set == EncodeSet::Fragment) return c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
  bool query = c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
  if (set == EncodeSet::Query) return query;
  if (set == EncodeSet::SpecialQuery) return query || c == '\'';
  bool path = query || c == '?' || c == '`' || c == '{' || c == '}';
  if (set == EncodeSet::Path) return path;
  return path || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' || c == '[' || c == '\\' || c == ']' ||
         c == '^' || c == '|';
}

// Works byte by byte, so a multibyte character is encoded per byte: é (C3 A9) gives %C3%A9, and a
// space in a path gives %20.
std::string encode(std::string_view text, EncodeSet set) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (needsEncoding(c, set)) {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

// RFC 3492 Punycode for one label of code points.
std::string punycode(const std::vector<char32_t>& input) {
  // The label "ü" traced: it has no basic characters, so no hyphen is written. n jumps to 252,
  // which makes delta 124, and the digits t, d and a follow, giving "tda".
  const std::uint32_t base = 36, tmin = 1, tmax = 26, skew = 38, damp = 700;
  auto digit = [](std::uint32_t d) { return char(d < 26 ? 'a' + d : '0' + d - 26); };
  // The first delta is divided by damp and later ones by two, then scaled up by the number of
  // points handled, so the bias follows the sizes of recent deltas.
  auto adapt = [&](std::uint32_t delta, std::uint32_t points, bool first) {
    delta = first ? delta / damp : delta / 2;
    delta += delta / points;
    std::uint32_t k = 0;
    while (delta > ((base - tmin) * tmax) / 2) {
      delta /= base - tmin;
      k += base;
    }
    return k + (base - tmin + 1) * delta / (delta + skew);
  };
  std::string out;
  for (char32_t c : input)
    if (c < 0x80) out += lower(char(c));
  std::uint32_t handled = out.size(), basic = out.size();
  if (basic > 0) out += '-';
  std::uint32_t n = 128, delta = 0, bias = 72;
  // Each pass encodes every occurrence of the smallest code point not yet handled, in input order,
  // with delta counting the positions passed over.
  while (handled < input.size()) {
    std::uint32_t m = 0xFFFFFFFF;
    for (char32_t c : input)
      if (c >= n && c < m) m = c;
    delta += (m - n) * (handled + 1);
    n = m;
    for (char32_t c : input) {
      if (c < n) ++delta;
      if (c == n) {
        std::uint32_t q = delta;
        for (std::uint32_t k = base;; k += base) {
          std::uint32_t t = k <= bias ? tmin : k >= bias + tmax ? tmax : k - bias;
          if (q < t) break;
          out += digit(t + (q - t) % (base - t));
          q = (q - t) / (base - t);
        }
        out += digit(q);
        bias = adapt(delta, handled + 1, handled == basic);
        delta = 0;
        ++handled;
      }
    }
    ++delta;
    ++n;
  }
  return out;
}

// Characters refused in opaque hosts. Domains also refuse controls, percent and DEL, because
// percent-decoding has already happened by the time they are checked.
bool forbiddenHostChar(unsigned char c) {
  return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '#' || c == '/' || c == ':' || c == '<' ||
         c == '>' || c == '?' || c == '@' || c == '[' || c == '\\' || c == ']' || c == '^' || c == '|';
}
bool forbiddenDomainChar(unsigned char c) {
  return forbiddenHostChar(c) || c < 0x20 || c == '%' || c == 0x7F;
}

// Parses one IPv4 number (decimal, 0x hex or 0-prefixed octal).
std::optional<std::uint64_t> ipv4Number(std::string_view s) {
  int radix = 10;
  if (s.size() >= 2 && s[0] == '0' && lower(s[1]) == 'x') {
    s.remove_prefix(2);
    radix = 16;
  } else if (s.size() >= 2 && s[0] == '0') {
    s.remove_prefix(1);
    radix = 8;
  }
  // A bare prefix reads as zero, so "0x" is 0, while "0x7f" is 127 and "010" is 8.
  if (s.empty()) return 0;
  std::uint64_t value = 0;
  for (char c : s) {
    int d = radix == 16 ? (isHex(c) ? hexValue(c) : -1) : (isDigit(c) ? c - '0' : -1);
    if (d < 0 || d >= radix) return std::nullopt;
    value = value * radix + d;
    // Clamping keeps value from overflowing on long inputs while still exceeding every limit that
    // parseIpv4 checks.
    if (value > 0xFFFFFFFFull * 256) value = 0xFFFFFFFFull * 256;  // stays out of range
  }
  return value;
}

// Always yields at least one part, so callers may take back(); "a..b." splits into a, empty, b,
// empty.
std::vector<std::string_view> splitOnDots(std::string_view host) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = host.find('.', start);
    parts.push_back(host.substr(start, dot == std::string_view::npos ? host.npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

bool endsInNumber(std::string_view host) {
  std::vector<std::string_view> parts = splitOnDots(host);
  // A single trailing dot is ignored, and a host that is empty or just a dot does not end in a
  // number.
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  std::string_view last = parts.back();
  if (!last.empty() && std::all_of(last.begin(), last.end(), isDigit)) return true;
  if (last.size() >= 2 && last[0] == '0' && lower(last[1]) == 'x')
    return std::all_of(last.begin() + 2, last.end(), isHex);
  return false;
}

std::optional<std::string> parseIpv4(std::string_view host) {
  std::vector<std::string_view> parts = splitOnDots(host);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  for (auto p : parts) {
    if (p.empty()) return std::nullopt;
    auto n = ipv4Number(p);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i)
    if (numbers[i] > 255) return std::nullopt;
  // All parts but the last must be bytes, and the last fills the remaining bytes. So "127.1" gives
  // 127 and 1, where 1 < 2^24, and serialises as 127.0.0.1.
  if (numbers.back() >= (1ull << (8 * (5 - numbers.size())))) return std::nullopt;
  std::uint64_t address = numbers.back();
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  std::string out;
  for (int i = 3; i >= 0; --i) {
    out += std::to_string((address >> (8 * i)) & 255);
    if (i) out += '.';
  }
  return out;
}

std::optional<std::string> parseIpv6(std::string_view s) {
  std::array<std::uint16_t, 8> pieces{};
  int index = 0, compress = -1;
  std::size_t i = 0;
  // A leading colon must be part of "::", and compress records the piece index where the zero run
  // will be inserted.
  if (i < s.size() && s[i] == ':') {
    if (s.size() < 2 || s[1] != ':') return std::nullopt;
    i += 2;
    compress = ++index;
  }
  while (i < s.size()) {
    if (index == 8) return std::nullopt;
    if (s[i] == ':') {
      if (compress >= 0) return std::nullopt;
      ++i;
      compress = ++index;
      continue;
    }
    unsigned value = 0, length = 0;
    while (length < 4 && i < s.size() && isHex(s[i])) value = value * 16 + hexValue(s[i++]), ++length;
    // A dot means the hex digits just read began an embedded IPv4 tail. The reader rewinds and
    // parses it as four decimal bytes packed into two pieces, so two pieces must still be free,
    // hence the index limit.
    if (i < s.size() && s[i] == '.') {
      if (length == 0 || index > 6) return std::nullopt;
      i -= length;
      int seen = 0;
      while (i < s.size()) {
        int v = -1;
        if (seen > 0) {
          if (s[i] != '.' || seen >= 4) return std::nullopt;
          ++i;
        }
        if (i >= s.size() || !isDigit(s[i])) return std::nullopt;
        while (i < s.size() && isDigit(s[i])) {
          int d = s[i++] - '0';
          // No byte may have a leading zero, and each must stay at most 255.
          if (v == 0) return std::nullopt;
          v = v < 0 ? d : v * 10 + d;
          if (v > 255) return std::nullopt;
        }
        pieces[index] = pieces[index] * 256 + v;
        if (++seen == 2 || seen == 4) ++index;
      }
      if (seen != 4) return std::nullopt;
      break;
    }
    if (i < s.size() && s[i] == ':') {
      if (++i == s.size()) return std::nullopt;
    } else if (i < s.size()) {
      return std::nullopt;
    }
    pieces[index++] = value;
  }
  // Pieces written after the compress point move to the end, leaving zeros between. For example,
  // "1::2" stores 1 at index 0 and 2 at index 2 with compress 2, and the swap moves 2 to index 7.
  if (compress >= 0) {
    int swaps = index - compress;
    index = 7;
    while (index != 0 && swaps > 0) {
      std::swap(pieces[index], pieces[compress + swaps - 1]);
      --index;
      --swaps;
    }
  } else if (index != 8) {
    return std::nullopt;
  }
  // Serialise, compressing the first longest run of two or more zero pieces.
  int bestStart = -1, bestLength = 1;
  for (int k = 0; k < 8;) {
    int run = 0;
    while (k + run < 8 && pieces[k + run] == 0) ++run;
    if (run > bestLength) bestStart = k, bestLength = run;
    k += run ? run : 1;
  }
  std::string out = "[";
  static const char* digits = "0123456789abcdef";
  for (int k = 0; k < 8; ++k) {
    if (k == bestStart) {
      // At the start both colons are written; elsewhere the previous piece already ended with one,
      // so the pieces 1, 0, 0, 0, 0, 0, 0, 2 come out as [1::2].
      out += k == 0 ? "::" : ":";
      k += bestLength - 1;
      continue;
    }
    std::string piece;
    unsigned v = pieces[k];
    do piece.insert(piece.begin(), digits[v % 16]), v /= 16;
    while (v);
    out += piece;
    if (k != 7) out += ':';
  }
  return out + "]";
}

struct HostResult {
  std::optional<std::string> host;
  std::string error;
};

HostResult parseHost(std::string_view input, bool special) {
  if (!input.empty() && input.front() == '[') {
    if (input.back() != ']') return {std::nullopt, "invalid IPv6 address"};
    auto v6 = parseIpv6(input.substr(1, input.size() - 2));
    if (!v6) return {std::nullopt, "invalid IPv6 address"};
    return {v6, {}};
  }
  // Other schemes keep the host opaque: no decoding or lowercasing, with only control and
  // non-ASCII bytes percent-encoded.
  if (!special) {
    for (unsigned char c : input)
      if (forbiddenHostChar(c)) return {std::nullopt, "invalid domain character"};
    return {encode(input, EncodeSet::C0), {}};
  }
  // Domains are percent-decoded first, so %41 counts as A, and the result must then be valid
  // UTF-8.
  std::string decoded = percentDecode(input);
  if (!isValidUtf8(decoded)) return {std::nullopt, "invalid international domain name"};
  std::u32string points = utf8ToCodePoints(decoded);
  std::string ascii;
  std::vector<char32_t> label;
  auto flush = [&]() {
    bool plain = std::all_of(label.begin(), label.end(), [](char32_t c) { return c < 0x80; });
    // ASCII labels are lowercased, and any other label becomes xn-- plus its Punycode, so "ü"
    // becomes xn--tda.
    if (plain) {
      for (char32_t c : label) ascii += lower(char(c));
    } else {
      ascii += "xn--" + punycode(label);
    }
    label.clear();
  };
  for (char32_t c : points) {
    // Full stops of other scripts separate labels as "." does.
    if (c == '.' || c == 0x3002 || c == 0xFF0E || c == 0xFF61) {
      flush();
      ascii += '.';
    } else {
      label.push_back(c);
    }
  }
  flush();
  if (ascii.empty()) return {std::nullopt, "empty host"};
  for (unsigned char c : ascii)
    if (forbiddenDomainChar(c)) return {std::nullopt, "invalid domain character"};
  // A domain whose last label is numeric must be a valid IPv4 address: "foo.123" is refused, and
  // "0x7f.1" becomes 127.0.0.1.
  if (endsInNumber(ascii)) {
    auto v4 = parseIpv4(ascii);
    if (!v4) return {std::nullopt, "invalid IPv4 address"};
    return {v4, {}};
  }
  return {ascii, {}};
}

// Used to drop a port that equals the scheme's default; -1 matches no port.
int defaultPort(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return -1;
}

bool isSingleDot(std::string_view s) {
  return s == "." || s == "%2e" || s == "%2E";
}
bool isDoubleDot(std::string_view s) {
  // Only lengths from ".." to "%2e%2e" can match, and the comparison ignores the case of the
  // encoded dot.
  if (s.size() < 2 || s.size() > 6) return false;
  std::string l;
  for (char c : s) l += lower(c);
  return l == ".." || l == ".%2e" || l == "%2e." || l == "%2e%2e";
}

std::string parsePath(std::string_view input, bool special) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  if (!input.empty() && (input[0] == '/' || (special && input[0] == '\\'))) start = 1;
  while (true) {
    std::size_t end = start;
    while (end < input.size() && input[end] != '/' && !(special && input[end] == '\\')) ++end;
    std::string_view segment = input.substr(start, end - start);
    bool last = end >= input.size();
    // A dot or dot-dot that ends the path leaves an empty last segment, which keeps the trailing
    // slash: "/a/b/../c/." becomes "/a/c/".
    if (isDoubleDot(segment)) {
      if (!segments.empty()) segments.pop_back();
      if (last) segments.emplace_back();
    } else if (isSingleDot(segment)) {
      if (last) segments.emplace_back();
    } else {
      segments.push_back(encode(segment, EncodeSet::Path));
    }
    if (last) break;
    start = end + 1;
  }
  std::string out;
  for (auto& s : segments) out += "/" + s;
  return out.empty() ? "/" : out;
}

}  // namespace

std::string percentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A percent sign not followed by two hex digits is copied as it is, so "%zz" stays, while
    // "a%41b" gives "aAb".
    if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
      out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool isSpecialScheme(std::string_view s) {
  return s == "http" || s == "https" || s == "ws" || s == "wss" || s == "ftp" || s == "file";
}

std::string Url::href() const {
  std::string out = scheme + ":";
  if (host) {
    out += "//";
    if (!username.empty() || !password.empty()) {
      out += username;
      if (!password.empty()) out += ":" + password;
      out += "@";
    }
    out += *host;
    if (port) out += ":" + std::to_string(*port);
  } else if (path.size() > 1 && path[0] == '/' && path[1] == '/') {
    out += "/.";
  }
  out += path;
  if (query) out += "?" + *query;
  if (fragment) out += "#" + *fragment;
  return out;
}

UrlResult parseUrl(std::string_view raw) {
  // Leading and trailing C0 controls and spaces go; tabs and newlines anywhere go.
  std::size_t b = 0, e = raw.size();
  while (b < e && static_cast<unsigned char>(raw[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(raw[e - 1]) <= 0x20) --e;
  std::string input;
  for (char c : raw.substr(b, e - b))
    if (c != '\t' && c != '\n' && c != '\r') input += c;

  Url url;
  std::size_t colon = 0;
  // With no base to resolve against, the input must start with a letter and reach a colon through
  // scheme characters only.
  if (input.empty() || !isAlpha(input[0])) return {std::nullopt, "relative URL without a base"};
  while (colon < input.size() && (isAlpha(input[colon]) || isDigit(input[colon]) || input[colon] == '+' ||
                                  input[colon] == '-' || input[colon] == '.'))
    ++colon;
  if (colon >= input.size() || input[colon] != ':') return {std::nullopt, "relative URL without a base"};
  for (std::size_t i = 0; i < colon; ++i) url.scheme += lower(input[i]);
  bool special = isSpecialScheme(url.scheme);
  std::string_view rest = std::string_view(input).substr(colon + 1);

  // The fragment is cut at the first # before the query is sought, so a ? inside the fragment
  // stays there.
  std::size_t hash = rest.find('#');
  if (hash != std::string_view::npos) {
    url.fragment = encode(rest.substr(hash + 1), EncodeSet::Fragment);
    rest = rest.substr(0, hash);
  }
  std::size_t question = rest.find('?');
  if (question != std::string_view::npos) {
    url.query = encode(rest.substr(question + 1), special ? EncodeSet::SpecialQuery : EncodeSet::Query);
    rest = rest.substr(0, question);
  }

  auto isSlash = [&](char c) { return c == '/' || (special && c == '\\'); };
  bool hasAuthority = false;
  // file takes exactly two slashes as the start of its authority. Other special schemes skip any
  // run of slashes or backslashes, so http:\\host parses, and all other schemes need //.
  if (url.scheme == "file") {
    hasAuthority = rest.size() >= 2 && isSlash(rest[0]) && isSlash(rest[1]);
    if (hasAuthority) rest.remove_prefix(2);
  } else if (special) {
    hasAuthority = true;
    while (!rest.empty() && isSlash(rest[0])) rest.remove_prefix(1);
  } else if (rest.size() >= 2 && rest[0] == '/' && rest[1] == '/') {
    hasAuthority = true;
    rest.remove_prefix(2);
  }

  if (hasAuthority) {
    std::size_t end = 0;
    while (end < rest.size() && !isSlash(rest[end])) ++end;
    std::string_view authority = rest.substr(0, end);
    rest.remove_prefix(end);
    // The last @ separates credentials from host, so earlier @ signs stay in the user name and are
    // encoded as %40; file URLs take no credentials.
    std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos && url.scheme != "file") {
      std::string_view credentials = authority.substr(0, at);
      std::size_t sep = credentials.find(':');
      url.username = encode(credentials.substr(0, sep), EncodeSet::Userinfo);
      if (sep != std::string_view::npos) url.password = encode(credentials.substr(sep + 1), EncodeSet::Userinfo);
      authority = authority.substr(at + 1);
    }
    std::string_view hostText = authority;
    // A colon counts as the port separator only after any closing bracket, so the colons of an
    // IPv6 address are not split.
    std::size_t close = authority.rfind(']');
    std::size_t portColon = authority.rfind(':');
    if (portColon != std::string_view::npos && (close == std::string_view::npos || portColon > close)) {
      hostText = authority.substr(0, portColon);
      std::string_view portText = authority.substr(portColon + 1);
      if (url.scheme == "file") return {std::nullopt, "invalid port number"};
      if (!portText.empty()) {
        std::uint64_t port = 0;
        for (char c : portText) {
          if (!isDigit(c)) return {std::nullopt, "invalid port number"};
          port = port * 10 + (c - '0');
          if (port > 65535) return {std::nullopt, "invalid port number"};
        }
        if (static_cast<int>(port) != defaultPort(url.scheme)) url.port = static_cast<int>(port);
      }
    }
    // An empty host is refused for special schemes other than file, and for any scheme when
    // credentials or a port were given. Otherwise it stays as an empty host.
    if (hostText.empty()) {
      if (special && url.scheme != "file") return {std::nullopt, "empty host"};
      if (!url.username.empty() || !url.password.empty() || url.port) return {std::nullopt, "empty host"};
      url.host = "";
    } else {
      HostResult host = parseHost(hostText, special);
      if (!host.host) return {std::nullopt, host.error};
      url.host = (url.scheme == "file" && *host.host == "localhost") ? "" : *host.host;
    }
  } else if (url.scheme == "file") {
    url.host = "";
  }

  // Special paths always get at least /. Other schemes with an authority or a leading slash get
  // normalised segments, and the rest keep an opaque path.
  if (special) {
    url.path = parsePath(rest, true);
  } else if (hasAuthority || (!rest.empty() && rest[0] == '/')) {
    url.path = rest.empty() ? "" : parsePath(rest, false);
  } else {
    url.path = encode(rest, EncodeSet::C0);  // an opaque path such as "alice@example.com"
  }
  return {url, {}};
}

std::optional<std::string> filePathFromUrl(const Url& url) {
  if (url.scheme != "file" || (url.host && !url.host->empty())) return std::nullopt;
  std::string path = percentDecode(url.path);
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

bool isOutsideLink(const Url& url) {
  bool outsideScheme = url.scheme == "http" || url.scheme == "https" || url.scheme == "mailto" || url.scheme == "tel";
  // Links to the app's own host are not sent outside, even over http or https.
  return outsideScheme && (!url.host || *url.host != kAppHost);
}

Navigation decideNavigation(std::string_view address) {
  UrlResult parsed = parseUrl(address);
  if (!parsed.url) return Navigation::Refuse;
  const Url& url = *parsed.url;
  // Data, blob, about and the app's own scheme are allowed. Unparsable addresses and every scheme
  // that is neither allowed nor an outside link are refused.
  if (url.scheme == "data" || url.scheme == "blob" || url.scheme == "about" || url.scheme == kScheme)
    return Navigation::Allow;
  if (isOutsideLink(url)) return Navigation::OpenOutside;
  return Navigation::Refuse;
}

}  // namespace tavelune
