#include "core/url.h"

#include <gtest/gtest.h>

using namespace tavelune;

struct ParseCase {
  const char* input;
  const char* href;   // expected serialisation, or nullptr when rejected
  const char* error;  // expected description when rejected
};

TEST(UrlParser, NormalisesOrRejectsAsBrowsersDo) {
  const ParseCase cases[] = {
      {"https://Example.COM", "https://example.com/", nullptr},
      {"HTTP://example.com:80/a/./b/../c", "http://example.com/a/c", nullptr},
      {"https://example.com:8443/x?q=a b#frag ment", "https://example.com:8443/x?q=a%20b#frag%20ment", nullptr},
      {"https://user:pa ss@example.com/", "https://user:pa%20ss@example.com/", nullptr},
      {"https:\\\\example.com\\a\\b", "https://example.com/a/b", nullptr},
      {"  https://example.com/\t\n  ", "https://example.com/", nullptr},
      {"https://0x7f.1/", "https://127.0.0.1/", nullptr},
      {"http://[::1]:8080/", "http://[::1]:8080/", nullptr},
      {"http://[2001:db8:0:0:1:0:0:1]/", "http://[2001:db8::1:0:0:1]/", nullptr},
      {"https://bücher.example/", "https://xn--bcher-kva.example/", nullptr},
      {"mailto:Alice@Example.com", "mailto:Alice@Example.com", nullptr},
      {"tel:+36 1 234 5678", "tel:+36 1 234 5678", nullptr},
      {"javascript:alert(1)", "javascript:alert(1)", nullptr},
      {"file:///home/anna/My%20Site.tavelune", "file:///home/anna/My%20Site.tavelune", nullptr},
      {"file://localhost/tmp/x", "file:///tmp/x", nullptr},
      {"tavelune://app/index.html", "tavelune://app/index.html", nullptr},
      {"/relative/path", nullptr, "relative URL without a base"},
      {"page.html", nullptr, "relative URL without a base"},
      {"", nullptr, "relative URL without a base"},
      {"https://", nullptr, "empty host"},
      {"https:///path", "https://path/", nullptr},
      {"https://?q", nullptr, "empty host"},
      {"https://example.com:99999/", nullptr, "invalid port number"},
      {"https://example.com:8a/", nullptr, "invalid port number"},
      {"https://exa mple.com/", nullptr, "invalid domain character"},
      {"https://exa<mple.com/", nullptr, "invalid domain character"},
      {"https://1.2.3.256/", nullptr, "invalid IPv4 address"},
      {"http://[1:2:3]/", nullptr, "invalid IPv6 address"},
  };
  for (const auto& c : cases) {
    UrlResult r = parseUrl(c.input);
    if (c.href) {
      ASSERT_TRUE(r.url.has_value()) << c.input << " -> " << r.error;
      EXPECT_EQ(r.url->href(), c.href) << c.input;
    } else {
      EXPECT_FALSE(r.url.has_value()) << c.input;
      EXPECT_EQ(r.error, c.error) << c.input;
    }
  }
}

TEST(UrlParser, FileAddressesBecomeLocalPaths) {
  auto url = parseUrl("file:///home/anna/My%20Site.tavelune").url;
  ASSERT_TRUE(url);
  EXPECT_EQ(filePathFromUrl(*url), "/home/anna/My Site.tavelune");
  auto foreign = parseUrl("file://server/share/x.tavelune").url;
  ASSERT_TRUE(foreign);
  EXPECT_FALSE(filePathFromUrl(*foreign));
}

TEST(Navigation, AppOriginAndPlainDocumentsLoadOutsideLinksLeave) {
  struct Case {
    const char* address;
    Navigation expected;
  } cases[] = {
      {"tavelune://app/index.html", Navigation::Allow},
      {"tavelune://app/other/page.html", Navigation::Allow},
      {"about:blank", Navigation::Allow},
      {"about:srcdoc", Navigation::Allow},
      {"data:text/html,hi", Navigation::Allow},
      {"blob:tavelune://app/1234", Navigation::Allow},
      {"https://example.com/", Navigation::OpenOutside},
      {"HTTP://example.com/", Navigation::OpenOutside},
      {"mailto:a@b.c", Navigation::OpenOutside},
      {"tel:123", Navigation::OpenOutside},
      {"file:///etc/passwd", Navigation::Refuse},
      {"javascript:alert(1)", Navigation::Refuse},
      {"ftp://example.com/", Navigation::Refuse},
      {"not an address", Navigation::Refuse},
  };
  for (const auto& c : cases) EXPECT_EQ(decideNavigation(c.address), c.expected) << c.address;
}

TEST(Navigation, OutsideLinkNeedsWebMailOrPhoneSchemeOffTheAppHost) {
  EXPECT_TRUE(isOutsideLink(*parseUrl("https://example.com").url));
  EXPECT_TRUE(isOutsideLink(*parseUrl("mailto:someone@example.com").url));
  EXPECT_FALSE(isOutsideLink(*parseUrl("https://app/index.html").url));
  EXPECT_FALSE(isOutsideLink(*parseUrl("javascript:void(0)").url));
  EXPECT_FALSE(isOutsideLink(*parseUrl("tavelune://app/x").url));
}
