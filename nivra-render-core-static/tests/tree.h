/*
 * Builds content nodes with one call each: a helper fills the innermost struct and wraps it in the
 * variant types up to Node, so that calls nest into trees. Arguments are taken by value and moved
 * in. Very deep trees are built from the inside out and taken apart level by level, both with
 * loops.
 */
#pragma once

// Short names for building content trees in tests.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/data/types.h"

namespace nivra::tree {

inline Node text(std::string value) {
    return Content{Text{std::move(value)}};
}
inline Node html(std::string value) {
    return Content{Html{std::move(value)}};
}
inline Node check(bool checked) {
    return Content{Check{checked}};
}
inline Node divider() {
    return Content{DividerLine{}};
}
inline Node image(Source source) {
    return Content{Image{std::move(source)}};
}
inline Node image(std::string location) {
    return image(Source{source::File{std::move(location)}});
}
inline Node line_break(bool carriage_return = false) {
    return LineBreak{carriage_return};
}
inline Node heading(std::uint8_t level) {
    return LineProperty{Heading{level}};
}
inline Node tagline() {
    return LineProperty{Tagline{}};
}
// Without attributes the element has no list at all, which differs from an empty one. The matching
// terminator is a separate node that the caller adds.
inline Node property(std::uint16_t id, std::optional<std::vector<Value>> attributes = std::nullopt,
                     bool needs_content = false) {
    return Property{PropertyElement{id, std::move(attributes), needs_content}};
}
inline Node content_property(std::uint16_t id) {
    return property(id, std::nullopt, true);
}
// An invalid element carries a name instead of an id, but is closed by a terminator like other
// properties.
inline Node invalid_property(std::string name) {
    return Property{InvalidElement{std::move(name), std::nullopt}};
}
inline Node terminator() {
    return PropertyTerminator{};
}
inline Node block(std::uint16_t id, std::vector<Node> children = {},
                  std::optional<std::vector<Value>> attributes = std::nullopt) {
    return Container{Block{id, std::move(attributes), std::move(children)}};
}
inline Node section(std::uint64_t id, std::vector<Node> children = {}, std::uint8_t level = 0) {
    Section section;
    section.id = id;
    section.level = level;
    section.children = std::move(children);
    return Container{std::move(section)};
}
inline Value str(std::string text) {
    return Value::string(std::move(text));
}

// `depth` blocks of the given id inside one another around one text, built without
// recursion.
inline Node nested_blocks(std::uint16_t id, std::size_t depth, std::string inner = "x") {
    Node node = text(std::move(inner));
    for (std::size_t i = 0; i < depth; ++i) {
        // The tree so far becomes the only child of a new block, so depth 2 gives a block in a
        // block around the text, and depth 0 the bare text.
        std::vector<Node> children;
        children.push_back(std::move(node));
        node = block(id, std::move(children));
    }
    return node;
}

// Frees a tree level by level, so that a tree nested deeper than any parser builds does not
// exhaust the stack in its destructor.
inline void dismantle(std::vector<Node> nodes) {
    while (!nodes.empty()) {
        std::vector<Node> next;
        for (Node& node : nodes) {
            if (auto* container = std::get_if<Container>(&node)) {
                auto& children = container->children();
                for (Node& child : children) {
                    // Children move up into the next level before their parent is destroyed, so no
                    // destructor has a subtree left to descend into.
                    next.push_back(std::move(child));
                }
                children.clear();
            }
        }
        // Frees the level just emptied and goes on with its children; the loop ends when a level
        // has none.
        nodes = std::move(next);
    }
}

}  // namespace nivra::tree
