/*
 * Factories that build document trees for tests, from single leaves up to whole documents. A node
 * factory wraps its value in the alternatives that Node nests, so a text goes through Content and
 * a block through Container. Child lists are taken by value and moved into the new parent, so a
 * caller hands its nodes over. nested_blocks and dismantle serve very deep trees and work in loops
 * instead of recursing.
 */
#include "testing/content/tree.h"

#include <variant>

namespace nivra::tree {

Node text(std::string value) {
    return Content{Text{std::move(value)}};
}
Node html(std::string value) {
    return Content{Html{std::move(value)}};
}
Node check(bool checked) {
    return Content{Check{checked}};
}
Node divider() {
    return Content{DividerLine{}};
}
Node image(Source source) {
    return Content{Image{std::move(source)}};
}
Node image(std::string location) {
    return image(Source{source::File{std::move(location)}});
}
Node line_break(bool carriage_return) {
    return LineBreak{carriage_return};
}
Node heading(std::uint8_t level) {
    return LineProperty{Heading{level}};
}
Node tagline() {
    return LineProperty{Tagline{}};
}
Node property(std::uint16_t id, Attributes attributes, bool needs_content) {
    return Property{PropertyElement{id, std::move(attributes), needs_content}};
}
Node content_property(std::uint16_t id) {
    return property(id, std::nullopt, true);
}
Node invalid_property(std::string name, Attributes attributes) {
    return Property{InvalidElement{std::move(name), std::move(attributes)}};
}
Node terminator() {
    return PropertyTerminator{};
}
Node block(std::uint16_t id, NodeList children, Attributes attributes) {
    return Container{Block{id, std::move(attributes), std::move(children)}};
}
Node section(std::uint64_t id, NodeList children, std::uint8_t level,
             std::optional<std::string> name, OptionalBox<Metadata> metadata) {
    return Container{Section{id, level, std::move(name), std::move(metadata), std::move(children)}};
}

Value str(std::string text) {
    return Value::string(std::move(text));
}
Value invalid_value(std::string text) {
    return Value::invalid(std::move(text));
}
Metadata metadata(const std::vector<std::pair<std::string, std::string>>& entries) {
    Metadata result;
    for (const auto& [key, value] : entries) {
        result.insert(key, value);
    }
    return result;
}

Document document(NodeList children) {
    Document result;
    // Moved in rather than assigned from the literal: GCC 12 at -O2 takes the assignment for
    // an overlapping copy (-Wrestrict).
    result.name = std::string("D");
    result.children = std::move(children);
    return result;
}
Document in_section(NodeList nodes) {
    NodeList sections;
    // Pushed rather than listed in braces, because an initializer list would copy the section with
    // its whole subtree.
    sections.push_back(section(0, std::move(nodes)));
    return document(std::move(sections));
}

const NodeList& children_of(const Node& node) {
    return get<Container>(node).children();
}

// Wraps from the inside out: depth 0 gives the bare text, depth 2 a block in a block around it,
// both with the same id.
Node nested_blocks(std::uint16_t id, std::size_t depth, std::string inner) {
    Node node = text(std::move(inner));
    for (std::size_t i = 0; i < depth; ++i) {
        NodeList children;
        children.push_back(std::move(node));
        node = block(id, std::move(children));
    }
    return node;
}

// Takes a tree apart level by level, so that a parent is already childless when it is destroyed.
// Plain destruction would recurse once per level and could exhaust the stack on a deep tree.
void dismantle(NodeList nodes) {
    while (!nodes.empty()) {
        NodeList next;
        for (Node& node : nodes) {
            if (auto* container = get_if<Container>(&node)) {
                auto& children = container->children();
                for (Node& child : children) {
                    next.push_back(std::move(child));
                }
                // Moving from the children leaves their husks in the list; this drops them.
                children.clear();
            }
        }
        // Destroys the emptied level; a level without children ends the loop.
        nodes = std::move(next);
    }
}

}  // namespace nivra::tree
