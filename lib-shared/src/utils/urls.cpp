/*
 * Answers questions about addresses and converts their text to and from percent-encoding. There
 * are two kinds of helpers. Some, such as the scheme checks and the split into base and path, work
 * on the characters as given and do not validate the address. The path, last-segment, extension
 * and stem lookups build on one another and start from a full parse, so they see the normalised,
 * still percent-encoded path without query or fragment, and give none when the parse fails. The
 * hexadecimal and decoding helpers also serve the host parser.
 */
#include "shared/utils/urls.h"

#include <array>

#include "shared/utils/strings.h"
#include "shared/utils/utf8.h"
#include "utils/url_detail.h"

namespace nivra::urls {

namespace {

// Folds only the text, so the prefix has to be given in lower case.
bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix) noexcept {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Holds delimiters and "%" itself, so encoding and then decoding gives back a literal "%20", which
// travels as "%2520". Control bytes and bytes of non-ASCII characters are not in the set.
constexpr std::array<bool, 256> component_set() {
    std::array<bool, 256> set{};
    for (char c : std::string_view(" \"#%&+,/:;<=>?@[\\]^`{|}")) {
        set[static_cast<unsigned char>(c)] = true;
    }
    return set;
}

constexpr std::array<bool, 256> kComponentSet = component_set();

}  // namespace

int detail::hex_digit_value(char c) noexcept {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Makes a single pass and does not look at its own output again: "%2541" becomes "%41", not "A".
// The result may hold any bytes, including invalid UTF-8.
std::string detail::percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound makes sure both digits exist before they are read, so a cut-off "%4" at the
        // end is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && hex_digit_value(text[i + 1]) >= 0 &&
            hex_digit_value(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex_digit_value(text[i + 1]) * 16 +
                                            hex_digit_value(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Requires the full "://", so a host with a port such as "localhost:80" does not count as having a
// scheme, whereas scheme_of returns "localhost" for it.
bool has_scheme(std::string_view text) {
    if (text.empty() ||
        !((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'))) {
        return false;
    }
    const std::size_t end = text.find_first_not_of(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-", 1);
    return end != std::string_view::npos && text.substr(end).starts_with("://");
}

// Needs only a colon, so "mailto:x" gives "mailto". The first character must be a letter, and the
// result is in lower case.
std::optional<std::string> scheme_of(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    std::string scheme;
    for (std::size_t index = 0; index < colon; ++index) {
        const char c = address[index];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-';
        if (!letter && (index == 0 || !other)) {
            return std::nullopt;
        }
        scheme.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    return scheme;
}

// Case is folded on ASCII only: no other character lower-cases to "h", "t", "p", "s", ":"
// or "/", so full lower-casing would give the same answer.
bool is_http(std::string_view text) {
    const std::string_view trimmed = strings::trim(text);
    return starts_with_ignoring_ascii_case(trimmed, "http://") ||
           starts_with_ignoring_ascii_case(trimmed, "https://");
}

std::pair<std::string, std::string> split_base(std::string_view url) {
    std::string_view scheme;
    std::string_view rest = url;
    if (const std::size_t marker = url.find("://"); marker != std::string_view::npos) {
        scheme = url.substr(0, marker);
        rest = url.substr(marker + 3);
    }
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    const std::string_view path =
        slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    std::string base = scheme.empty() ? std::string(authority)
                                      : std::string(scheme) + "://" + std::string(authority);
    return {std::move(base), std::string(path)};
}

std::string parent(std::string_view url) {
    auto [base, path] = split_base(url);
    std::string_view rest = path;
    while (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    const std::size_t slash = rest.rfind('/');
    if (slash == std::string_view::npos) {
        return base;
    }
    rest = rest.substr(0, slash);
    while (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    if (rest.empty()) {
        return base;
    }
    return base + "/" + std::string(rest);
}

std::optional<std::string> path(std::string_view text) {
    const auto url = parse(text);
    if (!url) {
        return std::nullopt;
    }
    const std::size_t start = url->path.find_first_not_of('/');
    if (start == std::string::npos) {
        return std::nullopt;
    }
    return url->path.substr(start);
}

std::optional<std::string> last_segment(std::string_view text) {
    const auto full = path(text);
    if (!full) {
        return std::nullopt;
    }
    // Remembered before the slashes are removed, so that a folder keeps one at the end: "a/b/"
    // gives "b/", and "a/b" gives "b".
    const bool folder = full->ends_with('/');
    std::string_view rest = *full;
    while (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    if (rest.empty()) {
        return std::nullopt;
    }
    // With no slash left, rfind gives npos, and adding 1 wraps it to 0, which takes the whole
    // text.
    std::string segment(rest.substr(rest.rfind('/') + 1));
    if (folder) {
        segment += '/';
    }
    return segment;
}

std::optional<std::string> extension(std::string_view text) {
    const auto segment = last_segment(text);
    if (!segment) {
        return std::nullopt;
    }
    // Only the text after the last dot counts: "a.tar.gz" gives "gz". A dot at the very end gives
    // an empty extension, which differs from none.
    const std::size_t dot = segment->rfind('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    return segment->substr(dot + 1);
}

std::optional<std::string> file_stem(std::string_view text) {
    const auto segment = last_segment(text);
    if (!segment) {
        return std::nullopt;
    }
    // Without a dot, npos keeps the whole segment. "a.tar.gz" gives "a.tar", and ".profile" gives
    // an empty stem.
    return segment->substr(0, segment->rfind('.'));
}

std::string decode(std::string_view text) {
    std::string decoded = detail::percent_decode(text);
    // All or nothing: if the decoded bytes are not valid UTF-8, as for "a%20%FF", the input comes
    // back with none of its escapes decoded.
    if (!utf8::is_valid(decoded)) {
        return std::string(text);
    }
    return decoded;
}

// Appends to what `out` already holds. `text` must not point into `out`, because growing the
// string may move its buffer.
void encode_component(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.reserve(out.size() + text.size());
    // Start of the bytes not yet copied. They are appended in one piece when an escape is due: for
    // "a b&c" the pieces are "a", "%20", "b", "%26" and, after the loop, "c".
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!kComponentSet[byte]) {
            continue;
        }
        out.append(text.data() + run, i - run);
        const char escaped[3] = {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
        out.append(escaped, 3);
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

}  // namespace nivra::urls
