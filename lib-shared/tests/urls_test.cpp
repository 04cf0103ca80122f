/*
 * Checks the URL helpers: a full parser for http and https addresses, and lighter functions that
 * work on the text itself. The parser tests compare the normalised address or a refusal, then the
 * separate parts. The others cover scheme tests, splitting into base and path, names taken from
 * the path, and percent coding in both directions. Tables carry most of the cases, and an empty
 * optional stands for a missing part or a refused input.
 */
#include "shared/utils/urls.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace nivra::urls {
namespace {

using Opt = std::optional<std::string>;

TEST(UrlParse, FollowsTheSpecialSchemeSteps) {
    struct Case {
        const char* name;
        std::string_view text;
        // The normalised address, or nothing where parsing must refuse the text.
        Opt href;
    };
    const Case cases[] = {
        {"empty path becomes /", "http://example.com", "http://example.com/"},
        {"scheme and host lower-cased", "HTTP://EXAMPLE.COM/A", "http://example.com/A"},
        {"no scheme gets http", "example.com/docs/x.md", "http://example.com/docs/x.md"},
        {"other schemes are text after http", "ftp://h", "http://ftp//h"},
        {"blanks at the ends stripped", "  http://h/a  ", "http://h/a"},
        {"controls at the end stripped", "http://h/a\x1F\x01 ", "http://h/a"},
        {"tabs and line breaks removed", "http://h/\ta\nb\rc", "http://h/abc"},
        {"backslashes are slashes", "https://\\h\\a\\b", "https://h/a/b"},
        {"extra slashes before the host", "https:///h/x", "https://h/x"},
        {"default http port dropped", "http://h:80/", "http://h/"},
        {"default https port dropped", "https://h:0443/x", "https://h/x"},
        {"other port kept", "http://h:8080", "http://h:8080/"},
        {"empty port", "http://h:/", "http://h/"},
        {"port too large", "http://h:65536/", std::nullopt},
        {"port not a number", "http://h:8a/", std::nullopt},
        {"userinfo", "https://user:pa ss@h/", "https://user:pa%20ss@h/"},
        {"last @ ends the userinfo", "http://a@b:c:d@h/", "http://a%40b:c%3Ad@h/"},
        {"empty userinfo", "http://@h/", "http://h/"},
        {"userinfo without host", "http://u@/", std::nullopt},
        {"no host", "http://", std::nullopt},
        {"only slashes", "http:///", std::nullopt},
        {"only blanks", "   ", std::nullopt},
        {"empty text", "", std::nullopt},
        {"dot segments collapse", "http://h/a/./b/../c", "http://h/a/c"},
        {"encoded dot segments collapse", "http://h/a/b/%2e%2E/.%2E/c", "http://h/c"},
        {"final double dot", "http://h/a/b/..", "http://h/a/"},
        {"final single dot", "http://h/a/.", "http://h/a/"},
        {"encoded single dot", "http://h/a/%2E/b", "http://h/a/b"},
        {"no climbing above the root", "http://h/../../x", "http://h/x"},
        {"dots inside names stay", "http://h/.a/a../...", "http://h/.a/a../..."},
        {"blanks encoded in the path", "http://h/a b", "http://h/a%20b"},
        {"path set", "http://h/\"<>{}^`|%zz", "http://h/%22%3C%3E%7B%7D%5E%60|%zz"},
        {"non-ASCII path", "http://h/é", "http://h/%C3%A9"},
        {"invalid byte in the path kept", "http://h/a\xFF", "http://h/a%FF"},
        {"query and fragment split off", "http://h/p?q=1 2/../x#f g?h",
         "http://h/p?q=1%202/../x#f%20g?h"},
        {"query without path", "http://h?x#y", "http://h/?x#y"},
        {"apostrophe in the query", "http://h/?a'b", "http://h/?a%27b"},
        {"grave accent in the fragment", "http://h/#a`b", "http://h/#a%60b"},
        {"empty query and fragment", "http://h/?#", "http://h/?#"},
        {"internationalised host", "http://Bücher.example/", "http://xn--bcher-kva.example/"},
        {"upper-case non-ASCII host", "http://ÄÖÜ.de", "http://xn--4ca0bs.de/"},
        {"punycode host checked", "http://xn--bcher-kva.example/", "http://xn--bcher-kva.example/"},
        {"invalid punycode", "http://xn--a/", std::nullopt},
        {"percent-encoded host", "http://%41.com/", "http://a.com/"},
        {"blank in the host", "http://ex ample.com/", std::nullopt},
        {"encoded blank in the host", "http://ex%20ample.com/", std::nullopt},
        {"invalid UTF-8 in the host", "http://h\xFF/", std::nullopt},
        {"forbidden host character", "http://a<b/", std::nullopt},
        {"empty labels allowed", "http://a..b/", "http://a..b/"},
        {"IPv4", "http://192.168.0.1:8080/", "http://192.168.0.1:8080/"},
        {"IPv4 in hexadecimal and short form", "http://0x7f.1/", "http://127.0.0.1/"},
        {"IPv4 as one number", "http://4294967295/", "http://255.255.255.255/"},
        {"IPv4 too large", "http://4294967296/", std::nullopt},
        {"IPv4 part too large", "http://256.0.0.1/", std::nullopt},
        {"too many IPv4 parts", "http://1.2.3.4.5/", std::nullopt},
        {"name ending in a number", "http://a.1/", std::nullopt},
        {"IPv6 compressed", "http://[2001:DB8:0:0:1:0:0:1]/", "http://[2001:db8::1:0:0:1]/"},
        {"IPv6 with port", "http://[::1]:8080/x", "http://[::1]:8080/x"},
        {"IPv6 with IPv4 tail", "http://[::ffff:1.2.3.4]/", "http://[::ffff:102:304]/"},
        {"IPv6 not closed", "http://[::1/", std::nullopt},
        {"IPv6 invalid", "http://[12345::]/", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto url = parse(c.text);
        // Turning the result into an optional address lets one comparison cover both accepted and
        // refused texts.
        EXPECT_EQ(url ? std::optional(url->href()) : std::nullopt, c.href) << c.name;
    }
}

// Scheme and host come out in lower case, and query and fragment are stored without "?" and "#".
// The encoded slash in "b%2Fc" is not decoded, so it doesn't split the segment in two.
TEST(UrlParse, FillsEveryPart) {
    const auto url = parse("HTTPS://u:p@Host.Example:8443/a/./b%2Fc?q=1#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->username, "u");
    EXPECT_EQ(url->password, "p");
    EXPECT_EQ(url->host, "host.example");
    EXPECT_EQ(url->port, std::optional<std::uint16_t>(8443));
    EXPECT_EQ(url->path, "/a/b%2Fc");
    EXPECT_EQ(url->query, Opt("q=1"));
    EXPECT_EQ(url->fragment, Opt("top"));

    // Missing parts are empty optionals, not empty texts. The port stays unset too, rather than
    // showing the default of the scheme.
    const auto bare = parse("h");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->port, std::nullopt);
    EXPECT_EQ(bare->query, std::nullopt);
    EXPECT_EQ(bare->fragment, std::nullopt);
}

// has_scheme wants a valid scheme name followed by "://" at the very start, so "C:\\docs" and
// "http:/h" fail. is_http skips leading white space, including a no-break space, and has_scheme
// does not; a text can therefore be http without having a scheme by the other test.
TEST(Urls, SchemeTests) {
    struct Case {
        std::string_view text;
        bool has_scheme;
        bool is_http;
    };
    const Case cases[] = {
        {"ftp://h", true, false},   {"a+b.c-d9://x", true, false},
        {"HTTPS://h", true, true},  {" \xC2\xA0http://h", false, true},
        {"http://", true, true},    {"nivra:x", false, false},
        {"C:\\docs", false, false}, {"http:/h", false, false},
        {"httpx://h", true, false}, {"1a://x", false, false},
        {"://x", false, false},     {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(has_scheme(c.text), c.has_scheme) << c.text;
        EXPECT_EQ(is_http(c.text), c.is_http) << c.text;
    }
}

// Here a colon after a valid name is enough, which lets "mailto:" and "javascript:" through. A
// drive letter also passes: "C:\\docs" gives "c", although has_scheme refuses it. The result is in
// lower case, so callers can compare it directly.
TEST(Urls, SchemeOf) {
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"HTTPS://h", "https"},
        {"mailto:ann@example.org", "mailto"},
        {"a+b.c-d9:x", "a+b.c-d9"},
        {"javascript:alert(1)", "javascript"},
        {"C:\\docs", "c"},
        {"1a:x", std::nullopt},
        {":x", std::nullopt},
        {"a b:x", std::nullopt},
        {"/no/scheme", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(scheme_of(text), expected) << text;
    }
}

TEST(Urls, SplitBaseAndParent) {
    struct Case {
        std::string_view url;
        std::pair<std::string, std::string> split;
        std::string parent;
    };
    const Case cases[] = {
        {"https://h/a/b/c.html", {"https://h", "a/b/c.html"}, "https://h/a/b"},
        {"https://h/a/b/", {"https://h", "a/b/"}, "https://h/a"},
        {"https://h/a", {"https://h", "a"}, "https://h"},
        {"https://h/", {"https://h", ""}, "https://h"},
        {"https://h", {"https://h", ""}, "https://h"},
        {"https://h//", {"https://h", "/"}, "https://h"},
        {"https://h//a", {"https://h", "/a"}, "https://h"},
        {"h/a/b", {"h", "a/b"}, "h/a"},
        {"", {"", ""}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_base(c.url), c.split) << c.url;
        EXPECT_EQ(parent(c.url), c.parent) << c.url;
    }
}

// The path comes from the parsed address, so blanks are encoded and query and fragment are gone;
// it has no leading slash. An empty path gives nothing for all four functions. A closing slash
// stays part of the last segment, as in "docs/". The last dot divides stem and extension: "a." has
// an empty extension, "a" has none, and ".profile" has an empty stem.
TEST(Urls, PathSegmentsAndNames) {
    struct Case {
        std::string_view url;
        Opt path;
        Opt last_segment;
        Opt extension;
        Opt file_stem;
    };
    const Case cases[] = {
        {"http://h/docs/", "docs/", "docs/", std::nullopt, "docs/"},
        {"http://h/a/b.txt", "a/b.txt", "b.txt", "txt", "b"},
        {"http://h/", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"http://h", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"h/readme.md", "readme.md", "readme.md", "md", "readme"},
        {"http://h/a.tar.gz?x=1.2#y.z", "a.tar.gz", "a.tar.gz", "gz", "a.tar"},
        {"http://h/a.", "a.", "a.", "", "a"},
        {"http://h/a", "a", "a", std::nullopt, "a"},
        {"http://h/.profile", ".profile", ".profile", "profile", ""},
        {"http://h/a b.md", "a%20b.md", "a%20b.md", "md", "a%20b"},
        {"http://", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(path(c.url), c.path) << c.url;
        EXPECT_EQ(last_segment(c.url), c.last_segment) << c.url;
        EXPECT_EQ(extension(c.url), c.extension) << c.url;
        EXPECT_EQ(file_stem(c.url), c.file_stem) << c.url;
    }
}

// A malformed escape stays as text while valid ones after it are still decoded, so "%zz%41" gives
// "%zzA". If the decoded bytes are not valid UTF-8, as with "%FF", the input comes back.
// "%EF%BF%BD" is a genuine U+FFFD, so finding that character in a result doesn't mean that
// decoding failed. A plus sign is not a space here.
TEST(Urls, DecodeFallsBackToTheInput) {
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"a%20b%2Fc", "a b/c"},
        {"%c3%A9", "é"},
        {"a+b", "a+b"},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%zz%41", "%zzA"},
        {"%FF", "%FF"},
        {"%C3", "%C3"},
        {"%EF%BF%BD", "\xEF\xBF\xBD"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode(c.text), c.expected) << c.text;
    }
}

// The encoded text is appended, so the "x=" already in the output stays. Non-ASCII characters pass
// through unchanged.
TEST(Urls, EncodeComponentEncodesExactlyTheReservedCharacters) {
    std::string out = "x=";
    encode_component("a b&c/d?é", out);
    EXPECT_EQ(out, "x=a%20b%26c%2Fd%3Fé");

    std::string printable;
    // Runs over the printable ASCII characters, 0x20 to 0x7E, so the long text below pins down
    // which of them are encoded and which are kept.
    for (char c = 0x20; c < 0x7F; ++c) {
        printable.push_back(c);
    }
    std::string encoded;
    encode_component(printable, encoded);
    EXPECT_EQ(encoded,
              "%20!%22%23$%25%26'()*%2B%2C-.%2F0123456789%3A%3B%3C%3D%3E%3F%40"
              "ABCDEFGHIJKLMNOPQRSTUVWXYZ%5B%5C%5D%5E_%60abcdefghijklmnopqrstuvwxyz%7B%7C%7D~");

    // Control characters and bytes that are not valid UTF-8 are copied as they are, so the output
    // is not guaranteed to be plain printable text.
    std::string controls;
    encode_component("\t\n\x7F\xFF", controls);
    EXPECT_EQ(controls, "\t\n\x7F\xFF");
}

}  // namespace
}  // namespace nivra::urls
