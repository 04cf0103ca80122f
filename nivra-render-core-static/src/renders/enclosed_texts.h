#pragma once

// The texts that the properties of one node list enclose, exactly as
// `renderer::collect_property_text` gives them, read off one plain text of the list that is
// built as far as the answers need and never twice: the text of a property is a slice of it.
// Collecting each property's text on its own costs, for properties nested in one another,
// their number times what they enclose; this costs what the outermost one encloses.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/types/node.h"

namespace nivra {

class EnclosedTexts {
  public:
    explicit EnclosedTexts(const NodeList& nodes) noexcept : nodes_(&nodes) {}

    // The text that the property node at `position` encloses. Positions must be property
    // nodes of the list, asked in increasing order, as the walk meets them. The view holds
    // until the next call.
    std::string_view of(std::size_t position);

  private:
    static constexpr std::size_t open = static_cast<std::size_t>(-1);

    // A property met on the way, with where its text begins and ends in `text_`.
    struct Enclosing {
        std::size_t position;
        std::size_t begin;
        std::size_t end = open;
    };

    void restart_at(std::size_t position);
    void read_next();

    const NodeList* nodes_;
    // The plain text of the nodes read so far, from the node where reading last restarted.
    std::string text_;
    std::vector<Enclosing> properties_;
    // Indexes into `properties_` of the properties not yet terminated, innermost last.
    std::vector<std::size_t> unterminated_;
    std::size_t next_ = 0;
};

}  // namespace nivra
