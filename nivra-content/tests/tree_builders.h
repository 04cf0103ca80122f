/*
 * Wraps each piece of test content in the nested variant types that make up a `Node`, so that a
 * test can write a whole tree as one nested expression. Properties and blocks built here carry no
 * attributes.
 */
#pragma once

// Short names for building trees in tests.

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
inline Node line_break(bool carriage_return = false) {
    return LineBreak{carriage_return};
}
inline Node heading(std::uint8_t level) {
    return LineProperty{Heading{level}};
}
inline Node tagline() {
    return LineProperty{Tagline{}};
}
inline Node property(std::uint16_t id) {
    return Property{PropertyElement{id, std::nullopt, false}};
}
inline Node invalid_property(std::string name) {
    return Property{InvalidElement{std::move(name), std::nullopt}};
}
inline Node terminator() {
    return PropertyTerminator{};
}
// Children come as finished nodes in document order, so calls nest directly.
inline Node block(std::uint16_t id, std::vector<Node> children) {
    return Container{Block{id, std::nullopt, std::move(children)}};
}

}  // namespace nivra::tree
