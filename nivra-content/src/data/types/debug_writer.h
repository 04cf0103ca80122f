/*
 * Appends debug texts to a caller's string through one overloaded `write`, picked by the value's
 * type. Wrappers such as lists and optionals add their own punctuation and call `write` again for
 * what they hold, so nested values need no code of their own. A type without an overload here goes
 * to its own `write_debug`, which usually builds its text with `Struct` and so comes back here for
 * each field.
 */
#pragma once

// Building blocks of the structured debug texts: optional values as "Some(..)" or "None",
// lists in brackets, texts in double quotes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "content/data/types/box.h"
#include "content/utils/text.h"

namespace nivra::debug {

inline void write(std::string& out, const std::string& text) {
    text::debug_quote(out, text);
}
inline void write(std::string& out, bool value) {
    out += value ? "true" : "false";
}
inline void write(std::string& out, std::uint8_t value) {
    fmt::format_to(std::back_inserter(out), "{}", value);
}
inline void write(std::string& out, std::uint16_t value) {
    fmt::format_to(std::back_inserter(out), "{}", value);
}
inline void write(std::string& out, std::uint64_t value) {
    fmt::format_to(std::back_inserter(out), "{}", value);
}
inline void write(std::string& out, std::int64_t value) {
    fmt::format_to(std::back_inserter(out), "{}", value);
}

// The fallback for types of the library: `write_debug` is looked up in the value's own namespace
// when the template is instantiated, so its declaration may come after this header.
template <typename T>
void write(std::string& out, const T& value) {
    write_debug(out, value);
}

template <typename T>
void write(std::string& out, std::span<const T> values) {
    out += '[';
    bool first = true;
    for (const T& value : values) {
        if (!first) {
            out += ", ";
        }
        first = false;
        write(out, value);
    }
    out += ']';
}

template <typename T, typename Allocator>
void write(std::string& out, const std::vector<T, Allocator>& values) {
    write(out, std::span<const T>(values));
}

// "None" or "Some(..)" for anything optional, held in place or boxed.
template <typename Optional>
void write_optional(std::string& out, const Optional& value) {
    if (!value) {
        out += "None";
        return;
    }
    out += "Some(";
    write(out, *value);
    out += ')';
}

template <typename T>
void write(std::string& out, const std::optional<T>& value) {
    write_optional(out, value);
}

template <typename T>
void write(std::string& out, const OptionalBox<T>& value) {
    write_optional(out, value);
}

// "Name { a: .., b: .. }", one `field` call per field in order, then `end`.
class Struct {
  public:
    // Keeps a reference to the output, which must outlive the chain of calls. The class has to
    // stay below the `write` overloads, because for standard types such as `std::optional` the
    // lookup in `field` finds only those declared earlier.
    Struct(std::string& out, std::string_view name) : out_(out) {
        out_ += name;
        out_ += " {";
    }

    template <typename T>
    Struct& field(std::string_view name, const T& value) {
        out_ += first_ ? " " : ", ";
        first_ = false;
        out_ += name;
        out_ += ": ";
        write(out_, value);
        return *this;
    }

    // Must be called last, as no destructor closes the brace. Two fields give "P { a: 1, b: 2 }";
    // without fields the result is "P {}".
    void end() { out_ += first_ ? "}" : " }"; }

  private:
    std::string& out_;
    bool first_ = true;
};

// "Name(..)": a variant with one payload.
template <typename T>
void tuple(std::string& out, std::string_view name, const T& value) {
    out += name;
    out += '(';
    write(out, value);
    out += ')';
}

}  // namespace nivra::debug
