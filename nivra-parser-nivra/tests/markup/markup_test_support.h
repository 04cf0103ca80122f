/*
 * Builds expected parse trees from short calls and prints values in readable form when an
 * assertion fails. Each node builder wraps its arguments in the content types, so a test can nest
 * calls in the shape of the document and compare the result with parsed content. The printer sits
 * in nivra, beside those types, where GoogleTest finds it by argument-dependent lookup.
 */
#pragma once

// Tree builders and GoogleTest printing for the markup parser's tests.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/data/types.h"

namespace nivra {

// The constraint limits this to types that have a write_debug overload; others fall back to
// GoogleTest's own printing.
template <typename T>
requires requires(std::string& out, const T& value) {
    write_debug(out, value);
}
void PrintTo(const T& value, std::ostream* os) {
    std::string text;
    write_debug(text, value);
    *os << text;
}

namespace markup_tree {

using Attributes = std::optional<std::vector<Value>>;

inline Node text(std::string value) {
    return Content{Text{std::move(value)}};
}
inline Node html(std::string value) {
    return Content{Html{std::move(value)}};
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
inline Node property(std::uint16_t id, Attributes attributes = std::nullopt,
                     bool needs_content = false) {
    return Property{PropertyElement{id, std::move(attributes), needs_content}};
}
inline Node invalid(std::string name, Attributes attributes = std::nullopt) {
    return Property{InvalidElement{std::move(name), std::move(attributes)}};
}
inline Node terminator() {
    return PropertyTerminator{};
}
inline Node block(std::uint16_t id, std::vector<Node> children,
                  Attributes attributes = std::nullopt) {
    return Container{Block{id, std::move(attributes), std::move(children)}};
}
// The children come second here but last in Section, so a plain section can be written with just
// an id and its nodes.
inline Node section(std::uint64_t id, std::vector<Node> children, std::uint8_t level = 0,
                    std::optional<std::string> name = std::nullopt,
                    std::optional<Metadata> metadata = std::nullopt) {
    return Container{Section{id, level, std::move(name), std::move(metadata), std::move(children)}};
}
inline Value string(std::string text) {
    return Value::string(std::move(text));
}
inline Value invalid_value(std::string text) {
    return Value::invalid(std::move(text));
}

inline Metadata metadata(std::vector<std::pair<std::string, std::string>> entries) {
    Metadata result;
    for (const auto& [key, value] : entries) {
        result.insert(key, value);
    }
    return result;
}

// The children of the section or block behind a container node.
inline const std::vector<Node>& children_of(const Node& node) {
    // std::get throws std::bad_variant_access when the node is not a container. The reference
    // points into the node and is valid only as long as the node is.
    return std::get<Container>(node).children();
}

}  // namespace markup_tree
}  // namespace nivra
