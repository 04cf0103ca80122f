#pragma once

// One error of a markup parse: its kind, the 1-based line where it was seen and up to two
// texts. Its display text is fixed per kind.

#include <cstddef>
#include <cstdint>
#include <string>

namespace nivra {

enum class MarkupErrorKind : std::uint8_t {
    InvalidAttribute = 0,
    InvalidElement = 1,
    MissingAttribute = 2,
    ElementNameTooLong = 3,
    UnexpectedAttribute = 4,
    UnexpectedElement = 5,
    UnexpectedEndOfInput = 6,
    UnexpectedToken = 7,
    UnexpectedElementOpenChar = 8,
    UnexpectedState = 9,
    UnexpectedTerminator = 10,
    UnexpectedWhitespace = 11,
    // More blocks open at once than a document may nest; the deeper ones were flattened.
    NestingTooDeep = 12,
};

// The most blocks that may be open at once below a section.
inline constexpr std::size_t kMaxOpenBlocks = 256;

struct MarkupError {
    MarkupErrorKind kind = MarkupErrorKind::UnexpectedToken;
    std::uint64_t line = 0;
    std::string first;
    std::string second;

    // "Line 3: Invalid element: 'Foo'." and the like.
    std::string display_text() const;

    bool operator==(const MarkupError&) const = default;
};

}  // namespace nivra
