#pragma once

// A block renderer whose operations receive only the output text: it holds what it needs of
// its block, or nothing when its output is the same for every block. Render targets with a
// walk of their own (the plain-text writer) take one for each block they meet; the slots
// follow the core's `BlockRenderer` order.

#include <string>

namespace nivra {

class ElementBlockRenderer {
  public:
    virtual ~ElementBlockRenderer() = default;

    // The renderer's debug form: its type name and its fields.
    virtual void fmt(std::string& out) const = 0;
    // Written before the block's children.
    virtual void start(std::string& out) const = 0;
    // Written after the block's children.
    virtual void end(std::string& out) const = 0;
    // Written ahead of a block that is not the first node of its list.
    virtual void separator_start(std::string& out) const = 0;
    // Written behind a block that is not the last node of its list.
    virtual void separator_end(std::string& out) const = 0;
};

}  // namespace nivra
