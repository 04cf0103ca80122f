#pragma once

// A block element of the markup language: its element identifier (0 "block" to 13
// "standalone-heading"), its attribute values and its content.

#include <cstdint>
#include <string>
#include <vector>

#include "content/data/types/debug_format.h"
#include "content/data/types/element_attributes.h"
#include "content/data/types/element_ids.h"
#include "content/data/types/node.h"

namespace nivra {

struct Block {
    std::uint16_t id = 0;
    ElementAttributes attributes;
    NodeList children;

    void append_text(std::string& out) const;

    bool operator==(const Block&) const = default;
};

// Every list, entry, table row and cell is a block, so its size multiplies into a large
// document's memory: the rarely present attributes sit out of line.
static_assert(sizeof(Block) <= 40);

void write_debug(std::string& out, const Block& block);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::Block);
