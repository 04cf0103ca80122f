#pragma once

// Tree builders and GoogleTest printing for the tests of the parser interface, its layers,
// the plain-text parser and parser construction.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "content/data/types.h"

namespace nivra {

template <typename T>
requires requires(std::string& out, const T& value) {
    write_debug(out, value);
}
void PrintTo(const T& value, std::ostream* os) {
    std::string text;
    write_debug(text, value);
    *os << text;
}

namespace test_tree {

inline Node text(std::string value) {
    return Content{Text{std::move(value)}};
}
inline Node fixed() {
    return Property{PropertyElement{property_id::fixed, std::nullopt, false}};
}
inline Node terminator() {
    return PropertyTerminator{};
}
inline Node section(std::uint64_t id, std::vector<Node> children) {
    return Container{Section{id, 0, std::nullopt, std::nullopt, std::move(children)}};
}

}  // namespace test_tree
}  // namespace nivra
