#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/data/types/element_attributes.h"

namespace nivra::attribute_text {

// True when the element has a first attribute text (present list, not empty, first value
// not `Invalid`).
bool has_first(const ElementAttributes& attributes) noexcept;

// Appends the first attribute text attribute-escaped; false, appending nothing, when there is
// none.
bool append_first_escaped(const ElementAttributes& attributes, std::string& out);

}  // namespace nivra::attribute_text
