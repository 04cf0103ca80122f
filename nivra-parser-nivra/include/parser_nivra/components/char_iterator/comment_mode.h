#pragma once

#include <cstdint>

namespace nivra {

// How the markup parser treats "<<comments>>"; the value is the parser's second option byte.
enum class CommentMode : std::uint8_t {
    // No comment layer: "<<" has no meaning of its own.
    Keep = 0,
    // Comments vanish.
    Strip = 1,
    // A non-empty comment hides everything up to its matching empty comment "<<>>".
    HideMarked = 2,
    // Only the markers "<<p>>", "<<priv>>" and "<<private>>" open a hidden region, whose byte
    // span is recorded; other comments vanish.
    HidePrivate = 3,
};

}  // namespace nivra
