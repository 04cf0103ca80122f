#include "render_core/html/html_text.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "shared/utils/byte_scan.h"

namespace nivra::html_text {
namespace {

// The entity of each of `Specials`, the bytes that need one: a table made once, at compile
// time.
template <char... Specials>
struct Entities {
    // 0 for a byte kept as it is, else its entity's place plus one.
    std::array<std::uint8_t, 256> of{};
    std::array<std::string_view, sizeof...(Specials)> texts;

    constexpr explicit Entities(const std::array<std::string_view, sizeof...(Specials)>& entities)
        : texts(entities) {
        std::uint8_t place = 0;
        ((of[static_cast<unsigned char>(Specials)] = ++place), ...);
    }
};

// Copies runs of ordinary bytes in one append and only stops at the bytes that need an
// entity; most text has none, so this stays close to a plain append.
template <char... Specials>
void append_replacing(std::string_view text, std::string& out,
                      const Entities<Specials...>& entities) {
    const char* const data = text.data();
    std::size_t run = 0;
    for (std::size_t at;
         (at = byte_scan::find_first_of<Specials...>(data, run, text.size())) != text.size();
         run = at + 1) {
        out.append(data + run, at - run);
        out.append(entities.texts[entities.of[static_cast<unsigned char>(data[at])] - 1]);
    }
    out.append(data + run, text.size() - run);
}

constexpr Entities<'&', '<', '>'> text_entities({"&amp;", "&lt;", "&gt;"});
constexpr Entities<'&', '<', '>', '"', '\''> attribute_entities({"&amp;", "&lt;", "&gt;", "&quot;",
                                                                 "&#39;"});

bool is_ignored_inside(char c) noexcept {
    return c == '\t' || c == '\n' || c == '\r';
}

bool is_scheme_char(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

char to_lower_ascii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

}  // namespace

void append_escaped_text(std::string_view text, std::string& out) {
    append_replacing(text, out, text_entities);
}

void append_escaped_attribute(std::string_view text, std::string& out) {
    append_replacing(text, out, attribute_entities);
}

bool has_dangerous_scheme(std::string_view url) noexcept {
    std::size_t pos = 0;
    while (pos < url.size() && static_cast<unsigned char>(url[pos]) <= 0x20) {
        ++pos;
    }
    // The longest scheme we refuse is "javascript"; anything longer is some other scheme.
    constexpr std::size_t longest = 10;
    std::array<char, longest> scheme{};
    std::size_t length = 0;
    for (; pos < url.size(); ++pos) {
        const char c = url[pos];
        if (is_ignored_inside(c)) {
            continue;
        }
        if (c == ':') {
            break;
        }
        if (!is_scheme_char(c) || length == longest) {
            return false;
        }
        scheme[length++] = to_lower_ascii(c);
    }
    if (pos == url.size() || length == 0) {
        return false;
    }
    const std::string_view name(scheme.data(), length);
    return name == "javascript" || name == "vbscript" || name == "data";
}

void append_safe_url(std::string_view url, std::string& out) {
    if (!has_dangerous_scheme(url)) {
        append_escaped_attribute(url, out);
    }
}

}  // namespace nivra::html_text
