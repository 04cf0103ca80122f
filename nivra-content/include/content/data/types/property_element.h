#pragma once

// Inline elements: a recognised one with its element identifier (0 "bold" to 30 "fixed"),
// and one whose name was not recognised, kept so that its content survives.

#include <cstdint>
#include <string>
#include <vector>

#include "content/data/types/debug_format.h"
#include "content/data/types/element_attributes.h"
#include "content/data/types/element_ids.h"

namespace nivra {

struct PropertyElement {
    std::uint16_t id = 0;
    ElementAttributes attributes;
    // The renderer receives the text up to the element's terminator in place of an
    // attribute.
    bool needs_content = false;

    bool operator==(const PropertyElement&) const = default;
};

struct InvalidElement {
    // As written.
    std::string name;
    ElementAttributes attributes;

    bool operator==(const InvalidElement&) const = default;
};

// Every bold, italic or coloured run is an element, so its size multiplies into a large
// document's memory: the rarely present attributes sit out of line.
static_assert(sizeof(PropertyElement) <= 24);
static_assert(sizeof(InvalidElement) <= 40);

void write_debug(std::string& out, const PropertyElement& element);
void write_debug(std::string& out, const InvalidElement& element);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::PropertyElement);
NIVRA_DEBUG_FORMATTER(nivra::InvalidElement);
