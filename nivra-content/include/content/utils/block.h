#pragma once

// Helpers over blocks.

#include <cstdint>
#include <optional>

#include "content/data/types/block.h"

namespace nivra::block {

// The start number of an ordered list, from the block's second attribute: an `Integer` as it
// is; a text trimmed of white space that is empty (1), a decimal integer, ASCII letters
// ("a" = 1, "z" = 26, "aa" = 27, bijective base 26) or Greek letters ("α" = 1, weight 23
// per place); any other text gives 1. None for fewer than two attributes or a second value
// of another kind. Long letter texts wrap around in 64 bits.
std::optional<std::int64_t> list_start(const Block& block);

}  // namespace nivra::block
