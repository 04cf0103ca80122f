/*
 * Gives failed assertions readable output and offers short builders for expected trees. PrintTo
 * sits in nivra so that GoogleTest finds it by argument-dependent lookup for that namespace's
 * types. The builders nest by value: leaves such as txt or br go into blk, and blocks go into sec
 * or sec0.
 */
#pragma once

// Tree builders and GoogleTest printing for the markdown import's tests.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/data/types.h"

namespace nivra {

// The constraint admits just those types for which a write_debug call compiles. Other types drop
// out of overload resolution and keep GoogleTest's own printing.
template <typename T>
requires requires(std::string& out, const T& value) {
    write_debug(out, value);
}
void PrintTo(const T& value, std::ostream* os) {
    std::string text;
    write_debug(text, value);
    *os << text;
}

namespace md {

inline Node txt(std::string value) {
    return Content{Text{std::move(value)}};
}
inline Node html(std::string value) {
    return Content{Html{std::move(value)}};
}
inline Node br() {
    return LineBreak{false};
}
inline Node heading(std::uint8_t level) {
    return LineProperty{Heading{level}};
}
inline Node prop(std::uint16_t id) {
    return Property{PropertyElement{id, std::nullopt, false}};
}
inline Node link(std::string destination) {
    return Property{
        PropertyElement{property_id::link, std::vector<Value>{Value::string(destination)}, false}};
}
inline Node term() {
    return PropertyTerminator{};
}
inline Node check(bool checked) {
    return Content{Check{checked}};
}
inline Node rule() {
    return Content{DividerLine{}};
}
inline Node image(std::string path) {
    return Content{Image{Source{source::File{std::filesystem::path(path)}}}};
}
inline Node blk(std::uint16_t id, std::vector<Node> children,
                std::optional<std::vector<Value>> attributes = std::nullopt) {
    // Leaving the attributes out passes an absent list, which is not the same as passing an empty
    // one.
    return Container{Block{id, std::move(attributes), std::move(children)}};
}
inline Node sec(std::uint64_t id, std::uint8_t level, std::optional<std::string> name,
                std::vector<Node> children) {
    return Container{Section{id, level, std::move(name), std::nullopt, std::move(children)}};
}
// The implicit section that holds content before the first heading.
inline Node sec0(std::vector<Node> children) {
    return sec(0, 0, std::nullopt, std::move(children));
}

inline std::vector<Value> attrs(std::vector<Value> values) {
    // Gives a braced list of values a definite type, which then converts to the optional
    // attributes that blk takes.
    return values;
}
inline Value integer(std::int64_t value) {
    return Value(value);
}
inline Value decimal() {
    return Value(BulletStyle::Decimal);
}
inline Value str(std::string value) {
    return Value::string(std::move(value));
}

}  // namespace md
}  // namespace nivra
