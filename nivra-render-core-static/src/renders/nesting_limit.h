#pragma once

// The walk's limit on nested containers, shared by the walk and by the collection of enclosed
// texts (whose plain text of a container recurses as deep as the container nests).

#include <cstddef>

#include "content/data/types/node.h"

namespace nivra::nesting_limit {

// Throws the `RenderError` of nesting beyond `renderer::max_nesting_depth`.
[[noreturn]] void throw_too_deep();

// Throws when the container nests more than `allowed` containers below itself. The check
// stops at that depth, so it never recurses deeper than the walk itself is allowed to.
void check(const Container& container, std::size_t allowed);

}  // namespace nivra::nesting_limit
