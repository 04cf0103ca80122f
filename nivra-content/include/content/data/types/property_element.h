#pragma once

// Inline elements: a recognised one with its element identifier (0 "bold" to 30 "fixed"),
// and one whose name was not recognised, kept so that its content survives.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/data/types/debug_format.h"
#include "content/data/types/element_ids.h"
#include "content/data/types/value.h"

namespace nivra {

struct PropertyElement {
    std::uint16_t id = 0;
    std::optional<std::vector<Value>> attributes;
    // The renderer receives the text up to the element's terminator in place of an
    // attribute.
    bool needs_content = false;

    bool operator==(const PropertyElement&) const = default;
};

struct InvalidElement {
    // As written.
    std::string name;
    std::optional<std::vector<Value>> attributes;

    bool operator==(const InvalidElement&) const = default;
};

void write_debug(std::string& out, const PropertyElement& element);
void write_debug(std::string& out, const InvalidElement& element);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::PropertyElement);
NIVRA_DEBUG_FORMATTER(nivra::InvalidElement);
