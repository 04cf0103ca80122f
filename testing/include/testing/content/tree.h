#pragma once

// Short names for building content trees in tests, as the parsers would build the nodes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/data/types.h"

namespace nivra::tree {

using Values = std::vector<Value>;
using Attributes = ElementAttributes;

Node text(std::string value);
Node html(std::string value);
Node check(bool checked);
Node divider();
Node image(Source source);
Node image(std::string location);
Node line_break(bool carriage_return = false);
Node heading(std::uint8_t level);
Node tagline();
Node property(std::uint16_t id, Attributes attributes = std::nullopt, bool needs_content = false);
// A property that takes its content: everything up to its terminator.
Node content_property(std::uint16_t id);
Node invalid_property(std::string name, Attributes attributes = std::nullopt);
Node terminator();
Node block(std::uint16_t id, NodeList children = {}, Attributes attributes = std::nullopt);
Node section(std::uint64_t id, NodeList children = {}, std::uint8_t level = 0,
             std::optional<std::string> name = std::nullopt,
             OptionalBox<Metadata> metadata = std::nullopt);

Value str(std::string text);
Value invalid_value(std::string text);
Metadata metadata(const std::vector<std::pair<std::string, std::string>>& entries);

// The nodes in a list; unlike a braced list it takes nodes that can only be moved.
template <typename... Nodes>
NodeList nodes(Nodes&&... items) {
    NodeList list;
    list.reserve(sizeof...(items));
    (list.push_back(std::forward<Nodes>(items)), ...);
    return list;
}

// A document named "D" holding the nodes.
Document document(NodeList children);
// A document named "D" whose one section holds the nodes.
Document in_section(NodeList nodes);

// The children of the section or block behind a container node.
const NodeList& children_of(const Node& node);

// `depth` blocks of the given id inside one another around one text, built without
// recursion.
Node nested_blocks(std::uint16_t id, std::size_t depth, std::string inner = "x");

// Frees a tree level by level, so that a tree nested deeper than any parser builds does not
// exhaust the stack in its destructor.
void dismantle(NodeList nodes);

}  // namespace nivra::tree
