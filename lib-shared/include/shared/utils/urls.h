#pragma once

// Tests and dissections of web addresses, and percent-encoding.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace nivra::urls {

// A parsed http(s) address, after the WHATWG special-scheme steps.
struct Url {
    std::string scheme;  // lower-case, without ":"
    std::string username;
    std::string password;
    std::string host;                     // lower-case ASCII (IDNA applied), IPv6 in brackets
    std::optional<std::uint16_t> port;    // none when absent or the scheme's default
    std::string path;                     // starts with "/", percent-encoded, dot segments resolved
    std::optional<std::string> query;     // without "?"
    std::optional<std::string> fragment;  // without "#"

    // The serialised address.
    std::string href() const;
};

bool has_scheme(std::string_view text);
// The scheme of any address ("https" of "https://x", "mailto" of "mailto:a@b"), lower-cased;
// none when the text does not begin with a scheme and a colon.
std::optional<std::string> scheme_of(std::string_view address);
bool is_http(std::string_view text);
std::pair<std::string, std::string> split_base(std::string_view url);
std::string parent(std::string_view url);

// Parses the text as a URL; "http://" is put in front of text that does not start with
// "http://" or "https://". None when the text is empty or does not parse.
std::optional<Url> parse(std::string_view text);
std::optional<std::string> path(std::string_view text);
std::optional<std::string> last_segment(std::string_view text);
std::optional<std::string> extension(std::string_view text);
std::optional<std::string> file_stem(std::string_view text);

// Percent-decodes and reads the bytes as UTF-8; the input unchanged when they are not.
std::string decode(std::string_view text);
// Appends the text with the 23 reserved ASCII characters percent-encoded.
void encode_component(std::string_view text, std::string& out);

}  // namespace nivra::urls
