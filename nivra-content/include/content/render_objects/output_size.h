#pragma once

// How much room a written form of a document needs, roughly: every text form of the
// document is about as long as its texts plus a few characters per node. Writers reserve
// their output ahead with it instead of letting it double its way up.

#include <cstddef>
#include <vector>

#include "content/data/types/node.h"

namespace nivra::render_objects {

// The bytes of all Text and Html content below the nodes plus eight per node. Walks without
// recursion, so any depth is safe.
std::size_t output_size_hint(const NodeList& nodes);

}  // namespace nivra::render_objects
