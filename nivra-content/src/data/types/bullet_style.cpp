/*
 * Turns a list style into one of two fixed texts by using the enumerator's numeric value as an
 * index into a shared table. The debug output appends the variant name, while `text` gives the
 * lower-case form.
 */
#include "content/data/types/bullet_style.h"

#include <array>

namespace nivra {
namespace {

struct BulletStyleNames {
    std::string_view variant;
    std::string_view text;
};

// Row order must follow the enumerator values: a swapped pair still compiles but gives both styles
// the wrong texts. The lookups do not check their index, so a value outside the enumeration must
// not reach them.
constexpr std::array<BulletStyleNames, bullet_style_count> names{{
    {"Asterisk", "asterisk"},
    {"Dash", "dash"},
    {"Disc", "disc"},
    {"Circle", "circle"},
    {"Plus", "plus"},
    {"Square", "square"},
    {"Decimal", "decimal"},
    {"DecimalLeadingZero", "decimal-leading-zero"},
    {"LowerAlpha", "lower-alpha"},
    {"UpperAlpha", "upper-alpha"},
    {"LowerGreek", "lower-greek"},
    {"LowerRoman", "lower-roman"},
    {"UpperRoman", "upper-roman"},
    {"None", "none"},
}};

}  // namespace

std::string_view bullet_style::text(BulletStyle style) noexcept {
    return names[static_cast<std::size_t>(style)].text;
}

std::string_view bullet_style::variant_name(BulletStyle style) noexcept {
    return names[static_cast<std::size_t>(style)].variant;
}

void write_debug(std::string& out, BulletStyle style) {
    out += bullet_style::variant_name(style);
}

}  // namespace nivra
