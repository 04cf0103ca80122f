#include "render_core/html/html_text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace nivra::html_text {
namespace {

// The entity of every byte that needs one, and the words the scan compares eight bytes at a
// time with: made once, at compile time.
template <std::size_t N>
struct Entities {
    // 0 for a byte kept as it is, else its entity's place plus one.
    std::array<std::uint8_t, 256> of{};
    std::array<std::string_view, N> texts;
    // Each special byte repeated in all eight bytes of a word.
    std::array<std::uint64_t, N> repeated{};

    constexpr Entities(std::string_view specials, const std::array<std::string_view, N>& entities)
        : texts(entities) {
        for (std::size_t i = 0; i < N; ++i) {
            const auto byte = static_cast<unsigned char>(specials[i]);
            of[byte] = static_cast<std::uint8_t>(i + 1);
            repeated[i] = 0x0101010101010101ULL * byte;
        }
    }
};

// The high bit of every byte of the word that is zero, and no other bit. Unlike the shorter
// formula with a subtraction, no borrow runs from one byte into the next, so every flag is
// exact.
constexpr std::uint64_t zero_bytes(std::uint64_t word) noexcept {
    constexpr std::uint64_t low_bits = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((word & low_bits) + low_bits) | word | low_bits);
}

// Eight bytes from `at`, the first of them in the lowest byte of the word whatever the
// machine's byte order.
std::uint64_t load_word(const char* at) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = std::byteswap(word);
    }
    return word;
}

// Copies runs of ordinary bytes in one append and only stops at the bytes that need an
// entity. Most text has none, so the scan tests eight bytes at a time for all the special
// bytes at once and only the last few bytes one by one.
template <std::size_t N>
void append_replacing(std::string_view text, std::string& out, const Entities<N>& entities) {
    const char* run = text.data();
    const char* const end = run + text.size();
    const char* at = run;
    const auto replace = [&](const char* special) {
        out.append(run, static_cast<std::size_t>(special - run));
        out.append(entities.texts[entities.of[static_cast<unsigned char>(*special)] - 1]);
        run = special + 1;
    };
    while (end - at >= 8) {
        const std::uint64_t word = load_word(at);
        std::uint64_t specials = 0;
        for (const std::uint64_t repeated : entities.repeated) {
            specials |= zero_bytes(word ^ repeated);
        }
        if (specials == 0) {
            at += 8;
            continue;
        }
        // The lowest flag is the first special byte; the scan goes on right after it.
        const char* const special = at + std::countr_zero(specials) / 8;
        replace(special);
        at = special + 1;
    }
    for (; at != end; ++at) {
        if (entities.of[static_cast<unsigned char>(*at)] != 0) {
            replace(at);
        }
    }
    out.append(run, static_cast<std::size_t>(end - run));
}

constexpr Entities<3> text_entities("&<>", {"&amp;", "&lt;", "&gt;"});
constexpr Entities<5> attribute_entities("&<>\"'", {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"});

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
