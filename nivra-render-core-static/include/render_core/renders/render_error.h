#pragma once

// The one failure of a render walk: a broken invariant of the tree or of a lookup (an element
// identifier without a renderer, a nested lookup that does not exist, a tree nested deeper
// than any parser builds). Input that a parser produced never raises it.

#include <cstddef>
#include <stdexcept>

namespace nivra {

class RenderError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

namespace renderer {

// How many containers a walk enters inside one another before it gives up. The parsers cap
// nesting at 256 blocks, so only a hand-built tree comes near it; the limit keeps such a
// tree from exhausting the stack.
inline constexpr std::size_t max_nesting_depth = 1024;

}  // namespace renderer

}  // namespace nivra
