// The special-scheme (http, https) steps of the WHATWG URL parser, without a base URL.

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "shared/utils/urls.h"
#include "utils/url_detail.h"

namespace nivra::urls {

namespace {

using EncodeSet = std::array<bool, 256>;

// The base for the other sets: control bytes, DEL and everything from 0x80 up. "%" is not in it,
// nor is it added below, so escapes already present in an address are not encoded twice.
constexpr EncodeSet c0_control_set() {
    EncodeSet set{};
    for (std::size_t c = 0; c < 256; ++c) {
        set[c] = c < 0x20 || c > 0x7E;
    }
    return set;
}

// Takes the set by value, so extending one set leaves the one it was built from unchanged.
constexpr EncodeSet with(EncodeSet set, std::string_view extra) {
    for (char c : extra) {
        set[static_cast<unsigned char>(c)] = true;
    }
    return set;
}

// The sets build on each other: the path set extends the query set and the userinfo set extends
// the path set, so a character added to kQuerySet reaches all three sets derived from it.
constexpr EncodeSet kFragmentSet = with(c0_control_set(), " \"<>`");
constexpr EncodeSet kQuerySet = with(c0_control_set(), " \"#<>");
constexpr EncodeSet kSpecialQuerySet = with(kQuerySet, "'");
constexpr EncodeSet kPathSet = with(kQuerySet, "?^`{}");
constexpr EncodeSet kUserinfoSet = with(kPathSet, "/:;=@[\\]^|");

// Works on bytes: every byte of a non-ASCII character is in each set, so valid UTF-8 comes
// out as the standard's per-character encoding, and stray bytes survive as "%XX".
std::string percent_encode(std::string_view text, const EncodeSet& set) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A plain char may be negative for bytes from 0x80 up, which would index outside the
        // table.
        const auto byte = static_cast<unsigned char>(c);
        if (set[byte]) {
            fmt::format_to(std::back_inserter(out), "%{:02X}", byte);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool is_ascii_alpha(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_scheme_char(char c) noexcept {
    return is_ascii_alpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        x = (x >= 'A' && x <= 'Z') ? static_cast<char>(x - 'A' + 'a') : x;
        y = (y >= 'A' && y <= 'Z') ? static_cast<char>(y - 'A' + 'a') : y;
        if (x != y) {
            return false;
        }
    }
    return true;
}

// The escaped form counts too, since percent_encode leaves "%2e" as it is and it would otherwise
// survive as an ordinary segment.
bool is_single_dot(std::string_view segment) noexcept {
    return segment == "." || equals_ignoring_ascii_case(segment, "%2e");
}

bool is_double_dot(std::string_view segment) noexcept {
    return segment == ".." || equals_ignoring_ascii_case(segment, ".%2e") ||
           equals_ignoring_ascii_case(segment, "%2e.") ||
           equals_ignoring_ascii_case(segment, "%2e%2e");
}

// Blanks and control characters go only from the ends, but tabs and line breaks go from
// everywhere, so an address wrapped over two lines is joined again. A space inside stays and is
// left to the later steps.
std::string strip_controls_and_blanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) {
        text.remove_prefix(1);
    }
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) {
        text.remove_suffix(1);
    }
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\t' && c != '\n' && c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

// False when the text is not a port; an empty text or the scheme's default port leaves
// `port` empty.
bool parse_port(std::string_view text, std::uint16_t default_port,
                std::optional<std::uint16_t>& port) {
    port.reset();
    std::uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        // Checking the limit after each digit keeps the value far from overflow, however long the
        // text is. Leading zeros are harmless: "00080" is 80.
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > 65535) {
            return false;
        }
    }
    if (!text.empty() && value != default_port) {
        port = static_cast<std::uint16_t>(value);
    }
    return true;
}

// Segments end at "/" or "\"; a dot segment at the very end leaves an empty last segment,
// so "/a/.." becomes "/" and "/a/." becomes "/a/".
std::string resolve_path(std::string_view text) {
    // The leading separator is dropped because every segment gets its own "/" when the path is
    // joined. An empty text still yields one empty segment, so the result is "/" and not an empty
    // string.
    if (!text.empty() && (text.front() == '/' || text.front() == '\\')) {
        text.remove_prefix(1);
    }
    std::vector<std::string> segments;
    while (true) {
        const std::size_t slash = text.find_first_of("/\\");
        const bool last = slash == std::string_view::npos;
        std::string segment = percent_encode(text.substr(0, slash), kPathSet);
        if (is_double_dot(segment)) {
            // Going above the root is ignored, so "/../a" becomes "/a".
            if (!segments.empty()) {
                segments.pop_back();
            }
            if (last) {
                segments.emplace_back();
            }
        } else if (is_single_dot(segment)) {
            if (last) {
                segments.emplace_back();
            }
        } else {
            segments.push_back(std::move(segment));
        }
        if (last) {
            break;
        }
        text.remove_prefix(slash + 1);
    }
    std::string path;
    for (const auto& segment : segments) {
        path += '/';
        path += segment;
    }
    return path;
}

// Works through the address from left to right: scheme, authority, then path, query and fragment.
// Returns none as soon as a part is invalid, so a partly filled Url never gets out.
std::optional<Url> parse_special(std::string_view input) {
    // The cleaned copy must stay alive for the whole function, since the views below point into
    // it; the Url receives strings of its own.
    const std::string text = strip_controls_and_blanks(input);
    const std::string_view view = text;

    if (view.empty() || !is_ascii_alpha(view.front())) {
        return std::nullopt;
    }
    std::size_t pos = 1;
    while (pos < view.size() && is_scheme_char(view[pos])) {
        ++pos;
    }
    if (pos == view.size() || view[pos] != ':') {
        return std::nullopt;
    }
    Url url;
    url.scheme = std::string(view.substr(0, pos));
    for (char& c : url.scheme) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    std::uint16_t default_port = 0;
    if (url.scheme == "http") {
        default_port = 80;
    } else if (url.scheme == "https") {
        default_port = 443;
    } else {
        return std::nullopt;
    }
    ++pos;
    // Any run of slashes and backslashes leads to the authority, as for "http:\\\\h".
    while (pos < view.size() && (view[pos] == '/' || view[pos] == '\\')) {
        ++pos;
    }

    // When no delimiter follows, the search gives npos and the minimum turns it into the end of
    // the text, which the later substr needs as a valid position.
    const std::size_t authority_end = std::min(view.find_first_of("/\\?#", pos), view.size());
    std::string_view authority = view.substr(pos, authority_end - pos);
    // The last "@" separates the userinfo from the host. In "a@b@c" the host is "c" and the
    // username becomes "a%40b".
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        const std::string_view userinfo = authority.substr(0, at);
        // Only the first colon splits name and password; later ones belong to the password and are
        // encoded as "%3A". Without a colon, npos makes the whole userinfo the username.
        const std::size_t colon = userinfo.find(':');
        url.username = percent_encode(userinfo.substr(0, colon), kUserinfoSet);
        if (colon != std::string_view::npos) {
            url.password = percent_encode(userinfo.substr(colon + 1), kUserinfoSet);
        }
        authority.remove_prefix(at + 1);
    }

    // Finds the first colon outside brackets, since those inside belong to an IPv6 address. In
    // "[::1]:8080" it is the one after "]", leaving "[::1]" as the host text.
    std::size_t port_colon = std::string_view::npos;
    bool in_brackets = false;
    for (std::size_t i = 0; i < authority.size() && port_colon == std::string_view::npos; ++i) {
        if (authority[i] == '[') {
            in_brackets = true;
        } else if (authority[i] == ']') {
            in_brackets = false;
        } else if (authority[i] == ':' && !in_brackets) {
            port_colon = i;
        }
    }
    const std::string_view host_text = authority.substr(0, port_colon);
    if (host_text.empty()) {
        return std::nullopt;
    }
    if (port_colon != std::string_view::npos) {
        if (!parse_port(authority.substr(port_colon + 1), default_port, url.port)) {
            return std::nullopt;
        }
    }
    auto host = detail::parse_host(host_text);
    if (!host) {
        return std::nullopt;
    }
    url.host = std::move(*host);

    std::string_view rest = view.substr(authority_end);
    // The fragment has to be cut off before the query is looked for, because a "?" after the "#"
    // belongs to the fragment: "/a#b?c" has no query.
    const std::size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        url.fragment = percent_encode(rest.substr(hash + 1), kFragmentSet);
        rest = rest.substr(0, hash);
    }
    const std::size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        // Set even when nothing follows the "?", so that href can tell an empty query from an
        // absent one and writes the "?" back.
        url.query = percent_encode(rest.substr(question + 1), kSpecialQuerySet);
        rest = rest.substr(0, question);
    }
    url.path = resolve_path(rest);
    return url;
}

}  // namespace

std::string Url::href() const {
    std::string out = scheme + "://";
    if (!username.empty() || !password.empty()) {
        out += username;
        if (!password.empty()) {
            out += ':';
            out += password;
        }
        out += '@';
    }
    out += host;
    if (port) {
        out += fmt::format(":{}", *port);
    }
    out += path;
    if (query) {
        out += '?';
        out += *query;
    }
    if (fragment) {
        out += '#';
        out += *fragment;
    }
    return out;
}

std::optional<Url> parse(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (is_http(text)) {
        return parse_special(text);
    }
    // Without the prefix, the scheme scan would take "localhost:8080" for an address with the
    // scheme "localhost" and refuse it.
    std::string prefixed = "http://";
    prefixed += text;
    return parse_special(prefixed);
}

}  // namespace nivra::urls
