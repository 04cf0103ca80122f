#pragma once

// The list style of a "bullet" block.

#include <cstdint>
#include <string>
#include <string_view>

#include "content/data/types/debug_format.h"

namespace nivra {

enum class BulletStyle : std::uint8_t {
    Asterisk,
    Dash,
    Disc,
    Circle,
    Plus,
    Square,
    Decimal,
    DecimalLeadingZero,
    LowerAlpha,
    UpperAlpha,
    LowerGreek,
    LowerRoman,
    UpperRoman,
    None,
};

inline constexpr std::size_t bullet_style_count = 14;

namespace bullet_style {
// The style's text name: "asterisk" ... "decimal-leading-zero" ... "none".
std::string_view text(BulletStyle style) noexcept;
// The enumerator's own name, for debug texts: "DecimalLeadingZero".
std::string_view variant_name(BulletStyle style) noexcept;
}  // namespace bullet_style

void write_debug(std::string& out, BulletStyle style);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::BulletStyle);
